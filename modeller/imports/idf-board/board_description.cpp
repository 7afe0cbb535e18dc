#include "modeller/imports/idf-board/board_description.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace modeller {
namespace {

// Ten digits: six lost sub-millimetre detail on boards of a metre and more.
std::string Number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

std::string PointLine(double x, double y, double third) {
  return Number(x) + "\t" + Number(y) + "\t" + Number(third) + "\n";
}

struct Loop {
  std::vector<std::string> lines;
  bool closedByCircle = false;
  int segments = 0;
};

Loop LoopOf(IIdfOutline& outline, bool inOutline) {
  IEnumIdfOutlineSegment* raw = nullptr;
  const HRESULT hr = outline.GetSegments(&raw);
  Loop loop;
  bool first = true;
  for (auto& segment : IdfList(hr, raw)) {
    ++loop.segments;
    IDFPOINT2 a{}, b{};
    if (auto line = QueryIdf<IIdfLineSegment>(segment.Get())) {
      CheckIdf(line->GetStart(&a));
      CheckIdf(line->GetEnd(&b));
      if (first) loop.lines.push_back(PointLine(a.X, a.Y, 0));
      loop.lines.push_back(PointLine(b.X, b.Y, 0));
    } else if (auto arc = QueryIdf<IIdfArcSegment>(segment.Get())) {
      double angle = 0;
      CheckIdf(arc->GetStart(&a));
      CheckIdf(arc->GetEnd(&b));
      CheckIdf(arc->GetIncludeAngle(&angle));
      if (first) loop.lines.push_back(PointLine(a.X, a.Y, 0));
      loop.lines.push_back(PointLine(b.X, b.Y, angle));
    } else if (auto circle = QueryIdf<IIdfCircleSegment>(segment.Get())) {
      IDFPOINT2 c{};
      double r = 0;
      CheckIdf(circle->GetCenter(&c));
      CheckIdf(circle->GetRadius(&r));
      if (inOutline) {
        // The reader takes a 360 line as a circle in cutouts only: the outline gets two halves.
        loop.lines.push_back(PointLine(c.X - r, c.Y, 0));
        loop.lines.push_back(PointLine(c.X + r, c.Y, 180));
        loop.lines.push_back(PointLine(c.X - r, c.Y, 180));
      } else {
        loop.lines.push_back(PointLine(c.X, c.Y, 0));
        loop.lines.push_back(PointLine(c.X + r, c.Y, 360));
        loop.closedByCircle = true;
      }
    } else {
      continue;
    }
    first = false;
  }
  return loop;
}

void AppendSection(std::string& text, int index, const std::vector<std::string>& lines) {
  text += std::to_string(index) + "\t" + std::to_string(lines.size()) + "\n";
  for (const std::string& line : lines) text += line;
}

}  // namespace

std::string BoardDescriptionText(IIdfBoard& board, IIdfExtrusion& extrusion, double thickness,
                                 const BoardDescriptionOptions& options, int& sections) {
  std::string text = Number(options.holesPrecision) + "\n" + Number(thickness) + "\n";
  IIdfOutline* rawOutline = nullptr;
  const HRESULT ho = extrusion.GetOutline(&rawOutline);
  auto outline = NeedIdf(ho, rawOutline);
  AppendSection(text, 0, LoopOf(*outline, true).lines);
  sections = 1;
  if (options.cutouts) {
    try {
      IEnumIdfOutline* raw = nullptr;
      const HRESULT hr = extrusion.GetCutouts(&raw);
      int index = 0;
      for (auto& cutout : IdfList(hr, raw)) {
        const Loop loop = LoopOf(*cutout, false);
        // One open line or arc encloses nothing; the reader would file its points under the outline.
        if (loop.segments == 1 && !loop.closedByCircle) continue;
        AppendSection(text, ++index, loop.lines);
        ++sections;
      }
    } catch (const IdfCallError&) {
      // The cutouts end here; the holes still follow.
    }
  }
  if (options.holes) {
    std::vector<std::string> lines;
    try {
      IEnumIdfDrilledHole* raw = nullptr;
      const HRESULT hr = board.GetDrilledHoles(&raw);
      for (auto& hole : IdfList(hr, raw)) {
        IDFPOINT2 c{};
        double d = 0;
        CheckIdf(hole->GetCenter(&c));
        CheckIdf(hole->GetDiameter(&d));
        lines.push_back(PointLine(c.X, c.Y, d));
      }
    } catch (const IdfCallError&) {
      // The holes end here.
    }
    AppendSection(text, -1, lines);
    sections += static_cast<int>(lines.size());
  }
  return text;
}

BoardDescriptionResult WriteBoardDescription(IIdfBoard& board, IIdfExtrusion& extrusion, double thickness,
                                             const BoardDescriptionOptions& options, const std::string& path) {
  BoardDescriptionResult result;
  const std::string text = BoardDescriptionText(board, extrusion, thickness, options, result.sections);
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return result;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return result;
  }
  result.written = true;
  return result;
}

}  // namespace modeller
