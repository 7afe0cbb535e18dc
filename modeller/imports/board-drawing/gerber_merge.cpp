// Merging an image's objects in order. A run of one polarity changes only the merged polygons it
// reaches, so each run is clipped against those alone: the polygons are kept apart (an outline
// with its holes each) and found through a grid of their bounds. Merging every run into the whole
// image instead costs the image's size per run, and files that switch polarity per pad (a pad and
// its clear relief) took minutes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "modeller/imports/board-drawing/gerber_state.hpp"

namespace Gerber {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

namespace {

struct Box {
  cInt left = 0, bottom = 0, right = -1, top = -1;  // empty while right < left
  bool Empty() const { return right < left; }
  void Include(IntPoint p) {
    if (Empty()) {
      left = right = p.X, bottom = top = p.Y;
      return;
    }
    left = std::min(left, p.X), right = std::max(right, p.X);
    bottom = std::min(bottom, p.Y), top = std::max(top, p.Y);
  }
  void Include(const Paths& paths) {
    for (const Path& path : paths)
      for (const IntPoint& p : path) Include(p);
  }
  bool Meets(const Box& o) const {
    return !Empty() && !o.Empty() && left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
  }
};

struct Piece {
  Paths paths;  // an outline and its holes
  Box box;
  bool alive = true;
  std::uint32_t seen = 0;  // the query that last took it
};

// Pieces by the grid cells their bounds cover; a piece covering many cells is listed apart and
// tried by every query, so no cell list grows with a large piece's area.
class PieceIndex {
 public:
  PieceIndex(const Box& extent, cInt cell) : extent_(extent), cell_(std::max<cInt>(cell, 1)) {}

  void Add(Piece piece) {
    const int id = static_cast<int>(pieces_.size());
    const Box& b = piece.box;
    pieces_.push_back(std::move(piece));
    const cInt x0 = Cell(b.left, extent_.left), x1 = Cell(b.right, extent_.left);
    const cInt y0 = Cell(b.bottom, extent_.bottom), y1 = Cell(b.top, extent_.bottom);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kLargeCells) {
      large_.push_back(id);
      return;
    }
    for (cInt y = y0; y <= y1; ++y)
      for (cInt x = x0; x <= x1; ++x) cells_[Key(x, y)].push_back(id);
  }

  // The live pieces whose bounds meet one of the boxes, each once, taken out of the index.
  std::vector<int> TakeMeeting(const std::vector<Box>& boxes) {
    ++query_;
    std::vector<int> found;
    auto consider = [&](int id) {
      Piece& p = pieces_[id];
      if (!p.alive || p.seen == query_) return;
      for (const Box& b : boxes)
        if (p.box.Meets(b)) {
          p.seen = query_;
          found.push_back(id);
          return;
        }
    };
    for (const Box& b : boxes) {
      const cInt x0 = Cell(b.left, extent_.left), x1 = Cell(b.right, extent_.left);
      const cInt y0 = Cell(b.bottom, extent_.bottom), y1 = Cell(b.top, extent_.bottom);
      for (cInt y = y0; y <= y1; ++y)
        for (cInt x = x0; x <= x1; ++x) {
          auto it = cells_.find(Key(x, y));
          if (it == cells_.end()) continue;
          std::vector<int>& ids = it->second;
          // Dead pieces leave the lists as they are met, so the lists stay as long as what lives.
          ids.erase(std::remove_if(ids.begin(), ids.end(), [&](int id) { return !pieces_[id].alive; }), ids.end());
          for (int id : ids) consider(id);
        }
    }
    large_.erase(std::remove_if(large_.begin(), large_.end(), [&](int id) { return !pieces_[id].alive; }),
                 large_.end());
    for (int id : large_) consider(id);
    for (int id : found) pieces_[id].alive = false;
    return found;
  }

  Paths& PathsOf(int id) { return pieces_[id].paths; }

  Paths All() {
    Paths result;
    for (Piece& p : pieces_)
      if (p.alive)
        for (Path& path : p.paths) result.push_back(std::move(path));
    return result;
  }

 private:
  static constexpr cInt kLargeCells = 64;
  static constexpr cInt kMaxCells = 1 << 12;  // per side
  cInt Cell(cInt v, cInt origin) const { return std::clamp<cInt>((v - origin) / cell_, 0, kMaxCells - 1); }
  static std::int64_t Key(cInt x, cInt y) { return static_cast<std::int64_t>(y) * kMaxCells + x; }

  Box extent_;
  cInt cell_;
  std::vector<Piece> pieces_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
  std::vector<int> large_;
  std::uint32_t query_ = 0;
};

// A cell a few objects wide: twice the median object's larger side, and no finer than the grid's
// side allows over the whole image.
cInt CellSize(const std::vector<Box>& boxes, const Box& extent) {
  std::vector<cInt> sides;
  sides.reserve(boxes.size());
  for (const Box& b : boxes)
    if (!b.Empty()) sides.push_back(std::max(b.right - b.left, b.top - b.bottom));
  if (sides.empty()) return 1;
  std::nth_element(sides.begin(), sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2), sides.end());
  const cInt span = std::max(extent.right - extent.left, extent.top - extent.bottom);
  return std::max({sides[sides.size() / 2] * 2, span / 4000 + 1, cInt{1}});
}

void AddPieces(const ClipperLib::PolyNode& node, PieceIndex& index) {
  for (const ClipperLib::PolyNode* child : node.Childs) {
    if (!child->IsHole()) {
      Piece piece;
      piece.paths.push_back(child->Contour);
      for (const ClipperLib::PolyNode* hole : child->Childs) piece.paths.push_back(hole->Contour);
      piece.box.Include(piece.paths);
      index.Add(std::move(piece));
    }
    AddPieces(*child, index);
  }
}

}  // namespace

Paths MergeShapes(const std::vector<ImageObject>& objects) {
  std::vector<Box> boxes(objects.size());
  Box extent;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    boxes[i].Include(objects[i].shape);
    if (!boxes[i].Empty()) {
      extent.Include(IntPoint(boxes[i].left, boxes[i].bottom));
      extent.Include(IntPoint(boxes[i].right, boxes[i].top));
    }
  }
  if (extent.Empty()) return {};
  PieceIndex index(extent, CellSize(boxes, extent));
  for (std::size_t i = 0; i < objects.size();) {
    const std::int32_t polarity = objects[i].state.polarity;
    const std::size_t first = i;
    for (; i < objects.size() && objects[i].state.polarity == polarity; ++i) {
    }
    const std::vector<Box> run(boxes.begin() + static_cast<std::ptrdiff_t>(first),
                               boxes.begin() + static_cast<std::ptrdiff_t>(i));
    const std::vector<int> reached = index.TakeMeeting(run);
    if (polarity != 0 && reached.empty()) continue;  // clearing nothing
    ClipperLib::Clipper c;
    for (int id : reached) {
      c.AddPaths(index.PathsOf(id), ClipperLib::ptSubject, true);
      Paths().swap(index.PathsOf(id));  // the merged piece replaces it
    }
    for (std::size_t k = first; k < i; ++k) c.AddPaths(objects[k].shape, ClipperLib::ptClip, true);
    ClipperLib::PolyTree merged;
    if (polarity == 0)
      c.Execute(ClipperLib::ctUnion, merged, ClipperLib::pftPositive, ClipperLib::pftPositive);
    else
      c.Execute(ClipperLib::ctDifference, merged, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    AddPieces(merged, index);
  }
  return index.All();
}

}  // namespace Gerber
