#include "modeller/views/selection_pick.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace modeller {

std::vector<SelectionHit> ReadSelectionHits(const std::uint32_t* buffer, std::size_t size, int count) {
  std::vector<SelectionHit> hits;
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) {
    if (size - at < 3) break;
    const std::uint32_t names = buffer[at];
    if (names > size - at - 3) break;
    SelectionHit hit;
    hit.zmin = buffer[at + 1];
    hit.zmax = buffer[at + 2];
    hit.names.assign(buffer + at + 3, buffer + at + 3 + names);
    hits.push_back(std::move(hit));
    at += 3 + names;
  }
  return hits;
}

int ChoosePointHit(const std::vector<SelectionHit>& hits, bool measuring) {
  if (hits.empty()) return -1;
  int chosen = 0;
  const std::size_t fewest = measuring ? 3 : 1;
  for (std::size_t i = 1; i < hits.size(); ++i)
    if (hits[i].zmin < hits[static_cast<std::size_t>(chosen)].zmin && hits[i].names.size() >= fewest)
      chosen = static_cast<int>(i);
  return chosen;
}

std::vector<SelectionHit> RunSelectionPass(int& size, const std::function<int(std::uint32_t*, int)>& pass) {
  size = std::clamp(size, 1, kLargestPickBuffer);
  std::vector<std::uint32_t> buffer;
  for (;;) {
    buffer.assign(static_cast<std::size_t>(size), 0);
    const int count = pass(buffer.data(), size);
    if (count >= 0) return ReadSelectionHits(buffer.data(), buffer.size(), count);
    if (size >= kLargestPickBuffer) return {};
    size = std::min(2 * size, kLargestPickBuffer);
  }
}

std::vector<PickRegion> RectPickRegions(int left, int top, int right, int bottom) {
  const int hw = std::max(1, (right - left) / 2), hh = std::max(1, (bottom - top) / 2);
  if (hw <= 20 && hh <= 20) return {{(left + right) / 2, (top + bottom) / 2, 2 * hw, 2 * hh}};
  std::vector<PickRegion> regions;
  // A last column or row one pixel wide keeps a region of its own: one of no width would be
  // no pick region at all, and the pass would see the whole view.
  for (int x0 = left; x0 < right; x0 += 40) {
    const int f = right - x0 < 40 ? std::max(1, (right - x0) / 2) : 20;
    for (int y0 = top; y0 < bottom; y0 += 40) {
      const int g = bottom - y0 < 40 ? std::max(1, (bottom - y0) / 2) : 20;
      regions.push_back({x0 + f, y0 + g, 2 * f, 2 * g});
    }
  }
  return regions;
}

PictureBounds BoxPictureBounds(const Matrix4& m, const GLViewRect& viewport, const common::TBox3D& b) {
  PictureBounds out{1e300, 1e300, -1e300, -1e300, 1e300, -1e300, false};
  for (int k = 0; k < 8; ++k) {
    const double p[3] = {(k & 1) ? b.xmax : b.xmin, (k & 2) ? b.ymax : b.ymin, (k & 4) ? b.zmax : b.zmin};
    const double cx = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
    const double cy = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
    const double cz = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14];
    const double cw = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    if (!(cw > 0)) {
      out.unbounded = true;
      return out;
    }
    const double wx = viewport.x + (cx / cw + 1) / 2 * viewport.width;
    const double wy = viewport.y + (cy / cw + 1) / 2 * viewport.height;
    out.left = std::min(out.left, wx), out.right = std::max(out.right, wx);
    out.bottom = std::min(out.bottom, wy), out.top = std::max(out.top, wy);
    const double wz = (cz / cw + 1) / 2;
    out.near_depth = std::min(out.near_depth, wz), out.far_depth = std::max(out.far_depth, wz);
  }
  return out;
}

bool MayMeetRegion(const PictureBounds& b, double x, double y, double width, double height) {
  if (b.unbounded) return true;
  const double hw = width / 2 + 0.5, hh = height / 2 + 0.5;
  return b.right >= x - hw && b.left <= x + hw && b.top >= y - hh && b.bottom <= y + hh;
}

PictureBounds CubePictureBounds(const Matrix4& m, const GLViewRect& viewport, const common::TPoint3D& p, double half) {
  const double cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  const double cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  const double cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // How far the corners' clip coordinates can lie from the centre's.
  const double sx = half * (std::abs(m[0]) + std::abs(m[4]) + std::abs(m[8]));
  const double sy = half * (std::abs(m[1]) + std::abs(m[5]) + std::abs(m[9]));
  const double sw = half * (std::abs(m[3]) + std::abs(m[7]) + std::abs(m[11]));
  PictureBounds out;
  if (!(cw - sw > 0)) {
    out.unbounded = true;
    return out;
  }
  const auto range = [&](double c, double s, double origin, double extent) {
    const double lo = std::min((c - s) / (cw - sw), (c - s) / (cw + sw));
    const double hi = std::max((c + s) / (cw - sw), (c + s) / (cw + sw));
    return std::pair{origin + (lo + 1) / 2 * extent, origin + (hi + 1) / 2 * extent};
  };
  std::tie(out.left, out.right) = range(cx, sx, viewport.x, viewport.width);
  std::tie(out.bottom, out.top) = range(cy, sy, viewport.y, viewport.height);
  return out;
}

bool PictureInside(const PictureBounds& b, double left, double bottom, double right, double top) {
  return !b.unbounded && b.left >= left && b.right <= right && b.bottom >= bottom && b.top <= top &&
         b.near_depth >= 0 && b.far_depth <= 1;
}

}  // namespace modeller
