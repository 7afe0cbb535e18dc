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

inline constexpr int kPointPickBuffer = 64, kRectPickBuffer = 1024, kLargestPickBuffer = 1 << 15;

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

// Where a box's picture lies in GL window coordinates (rows upwards): the bounds of its
// projected corners, unbounded when a corner lies behind the eye (its clipped picture is not
// bounded by them).
struct PictureBounds {
  double left = 0, bottom = 0, right = 0, top = 0;
  double near_depth = 0, far_depth = 0;  // window depth, 0..1 between the near and far planes
  bool unbounded = false;
};
// `model_view_projection`: projection x model-view.
PictureBounds BoxPictureBounds(const Matrix4& model_view_projection, const GLViewRect& viewport,
                               const common::TBox3D& box);
// Whether such a picture can meet the pick region of that size centred at window (x, y), with
// half a pixel to spare each way.
bool MayMeetRegion(const PictureBounds& picture, double x, double y, double width, double height);
// Bounds of the picture of the cube of half side `half` about `p`, from the centre's clip
// coordinates and the spread of its corners' (never narrower than the picture; unbounded for a
// cube reaching behind the eye); cheaper than projecting its corners. No depths.
PictureBounds CubePictureBounds(const Matrix4& model_view_projection, const GLViewRect& viewport,
                                const common::TPoint3D& p, double half);
// Whether such a picture lies wholly inside the window rectangle and between the near and far
// planes: whatever is drawn inside the box is hit by a pick region of that rectangle.
bool PictureInside(const PictureBounds& picture, double left, double bottom, double right, double top);

}  // namespace modeller
