#include "board/convert_board.hpp"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressRange.hxx>
#include <Message_ProgressScope.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "board/board_description.hpp"
#include "board/board_outline.hpp"
#include "core/export_guard.hpp"
#include "core/stl_output.hpp"

namespace meshford {

namespace {

class BoardFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown out of the conversion when the progress callback asks to stop.
struct Stopped {};

void report_progress(BoardProgress progress) {
  if (progress != nullptr && progress(0.0) != 0) throw Stopped{};
}

// The caller's progress asked from inside the boolean cuts, which can run long (a board of many
// holes, an outline of odd geometry): its stop, a cancel or the caller's time limit, ends them.
// Asked at most every 20 ms, however often the cut looks.
class StopAsked : public Message_ProgressIndicator {
 public:
  explicit StopAsked(BoardProgress progress) : progress_(progress) {}
  Standard_Boolean UserBreak() override {
    if (stopped_ || progress_ == nullptr) return stopped_;
    const auto now = std::chrono::steady_clock::now();
    if (now - asked_ < std::chrono::milliseconds(20)) return false;
    asked_ = now;
    stopped_ = progress_(kInsideCut) != 0;
    return stopped_;
  }
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
  // After a cut: stopped ends the conversion as the progress's own stop does.
  void ThrowIfStopped() const {
    if (stopped_) throw Stopped{};
  }

 private:
  BoardProgress progress_;
  bool stopped_ = false;
  std::chrono::steady_clock::time_point asked_ = std::chrono::steady_clock::now();
};

// The loop's face extruded upwards by the thickness; nothing when the face cannot be made.
std::optional<TopoDS_Shape> extruded_loop(const TopoDS_Wire& wire, double thickness) {
  BRepBuilderAPI_MakeFace face(wire, /*OnlyPlane=*/false);
  if (!face.IsDone()) return std::nullopt;
  BRepPrimAPI_MakePrism prism(face.Face(), gp_Vec(0, 0, thickness), /*Copy=*/false, /*Canonize=*/true);
  if (!prism.IsDone()) return std::nullopt;
  return prism.Shape();
}

TopoDS_Shape cut(const TopoDS_Shape& board, const TopoDS_Shape& tool, const Handle(StopAsked) & stop) {
  BRepAlgoAPI_Cut cut(board, tool, stop->Start());
  stop->ThrowIfStopped();
  if (!cut.IsDone() || cut.HasErrors() || cut.Shape().IsNull()) throw BoardFailure("cut failed");
  return cut.Shape();
}

TopoDS_Shape cut_all(const TopoDS_Shape& board, const TopTools_ListOfShape& tools, const Handle(StopAsked) & stop) {
  TopTools_ListOfShape arguments;
  arguments.Append(board);
  BRepAlgoAPI_Cut cut;
  cut.SetArguments(arguments);
  cut.SetTools(tools);
  cut.Build(stop->Start());
  stop->ThrowIfStopped();
  if (!cut.IsDone() || cut.HasErrors() || cut.Shape().IsNull()) throw BoardFailure("cut failed");
  return cut.Shape();
}

void write_outline_size(const std::vector<OutlinePoint>& points, std::ostream& out) {
  double width = 0.0;
  double depth = 0.0;
  if (!points.empty()) {
    const auto [low_x, high_x] = std::minmax_element(points.begin(), points.end(),
                                                     [](const auto& a, const auto& b) { return a.x < b.x; });
    const auto [low_y, high_y] = std::minmax_element(points.begin(), points.end(),
                                                     [](const auto& a, const auto& b) { return a.y < b.y; });
    width = high_x->x - low_x->x;
    depth = high_y->y - low_y->y;
  }
  out << "Outline size: " << width << ", " << depth << std::endl;
}

int convert(const std::string& description_path, const std::string& stl_path, BoardProgress progress,
            std::ostream& out) {
  std::error_code ec;
  if (!std::filesystem::exists(description_path, ec)) return kBoardMissing;

  BoardDescription board;
  {
    std::ifstream in(description_path);
    if (!in) throw BoardFailure("cannot open the board description");
    if (const auto error = ReadBoardDescription(in, board)) throw BoardFailure("board description: " + *error);
  }
  write_outline_size(board.points, out);

  // The points of each loop the file holds, in index order: a loop index far above the others
  // (2147483647) costs one step like any other, not one step per index below it.
  std::map<std::int32_t, std::vector<OutlinePoint>> loops;
  for (const auto& point : board.points) loops[point.loop].push_back(point);

  const auto outline = BuildWireFromPoints(loops[0], 0, out);
  if (!outline) return kBoardNoOutline;
  if (!(board.thickness > 0.0)) throw BoardFailure("the board thickness is not positive");
  auto body = extruded_loop(*outline, board.thickness);
  if (!body) throw BoardFailure("the outline gives no board face");
  report_progress(progress);
  const Handle(StopAsked) stop = new StopAsked(progress);

  for (auto loop = loops.upper_bound(0); loop != loops.end(); ++loop) {
    // A cutout that makes no closed wire or face is skipped.
    if (const auto wire = BuildWireFromPoints(loop->second, loop->first, out)) {
      if (const auto cutout = extruded_loop(*wire, board.thickness)) body = cut(*body, *cutout, stop);
    }
    report_progress(progress);
  }

  const double half_minimum = board.min_hole_diameter * 0.5;
  out << "Holes: " << board.holes.size() << std::endl;
  // All holes go in one cut: cutting them one by one grew with the square of their count (the
  // board's faces grow with every hole), 28 s for 400 holes.
  TopTools_ListOfShape drills;
  for (std::size_t h = 0; h < board.holes.size(); ++h) {
    const auto& hole = board.holes[h];
    out << '\t' << h + 1 << ' ' << hole.x << ", " << hole.y << ", " << hole.radius << std::endl;
    if (hole.radius > half_minimum && hole.radius > 0.0) {
      const gp_Ax2 axis(gp_Pnt(hole.x, hole.y, 0.0), gp::DZ());
      drills.Append(BRepPrimAPI_MakeCylinder(axis, hole.radius, board.thickness).Shape());
    }
    report_progress(progress);
  }
  if (!drills.IsEmpty()) body = cut_all(*body, drills, stop);

  if (!MeshAndWriteStl(*body, stl_path)) throw BoardFailure("the STL file could not be written");
  return kBoardWritten;
}

}  // namespace

int ConvertBoard(const std::string& description_path, const std::string& stl_path, BoardProgress progress,
                 std::ostream& out) {
  const int result = guarded("Board conversion", kBoardFailed, [&] {
    try {
      return convert(description_path, stl_path, progress, out);
    } catch (const Stopped&) {
      return static_cast<int>(kBoardStopped);
    }
  });
  out.flush();
  return result;
}

}  // namespace meshford
