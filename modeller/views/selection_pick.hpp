// Picking by GL selection, the parts without GL: the hit records a selection pass hands back,
// read against the buffer's size; the record a point pick takes; the buffer sizes, which grow
// by doubling up to 32768 entries and stay for later picks; the regions a rubber band is cut
// into; and which objects a pick region can meet at all (the bounds of their boxes' projected
// corners), so that a pass draws only those.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "modeller/views/view_matrix.hpp"

namespace modeller {

struct SelectionHit {
  std::uint32_t zmin = 0, zmax = 0;  // window depth 0..1 scaled to 0..2^32 - 1
  std::vector<std::uint32_t> names;  // bottom of the name stack first
};

// The records of a pass that reported `count` hits into `size` entries; a record running past
// the buffer's end ends the reading (a negative count, an overflow, reads nothing).
std::vector<SelectionHit> ReadSelectionHits(const std::uint32_t* buffer, std::size_t size, int count);

// The record a point pick takes: the first, replaced by each later one nearer to the viewer
// that has at least one name (more than two while measuring, which needs a face); -1 for none.
int ChoosePointHit(const std::vector<SelectionHit>& hits, bool measuring);

inline constexpr int kPointPickBuffer = 64, kRectPickBuffer = 1024, kLargestPickBuffer = 32768;

// Runs `pass` (it fills `size` entries and answers the hit count, negative on overflow) until
// its hits fit, doubling `size` up to kLargestPickBuffer; none when they never fit.
std::vector<SelectionHit> RunSelectionPass(int& size, const std::function<int(std::uint32_t*, int)>& pass);

// A pick region: centre and size in client pixels (rows downwards).
struct PickRegion {
  int x = 0, y = 0, width = 0, height = 0;
};
// One region for a rectangle up to 40 pixels each way, else tiles 40 pixels apart from its
// top-left corner, the last column and row as wide as what remains; together they cover it.
std::vector<PickRegion> RectPickRegions(int left, int top, int right, int bottom);

// Which boxes a pick region's frustum can meet: those whose projected corners' bounds overlap
// the region, and every box with a corner behind the eye.
class PickRegionFilter {
 public:
  // `model_view_projection`: projection x model-view; `viewport`: GL's (rows upwards),
  // `client_height`: the client's rows.
  PickRegionFilter(const Matrix4& model_view_projection, const GLViewRect& viewport, int client_height,
                   const PickRegion& region);
  bool MayMeet(const common::TBox3D& box) const;

 private:
  Matrix4 m_;
  GLViewRect viewport_;
  double left_, right_, top_, bottom_;  // the region, GL window coordinates
};

}  // namespace modeller
