#include "modeller/views/selection_pick.hpp"

#include <algorithm>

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

PickRegionFilter::PickRegionFilter(const Matrix4& model_view_projection, const GLViewRect& viewport,
                                   int client_height, const PickRegion& region)
    : m_(model_view_projection), viewport_(viewport) {
  // Half a pixel more each way: a primitive touching the region's edge still counts.
  left_ = region.x - region.width / 2.0 - 0.5;
  right_ = region.x + region.width / 2.0 + 0.5;
  const double centre_y = client_height - region.y;
  bottom_ = centre_y - region.height / 2.0 - 0.5;
  top_ = centre_y + region.height / 2.0 + 0.5;
}

bool PickRegionFilter::MayMeet(const common::TBox3D& b) const {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (int k = 0; k < 8; ++k) {
    const double p[3] = {(k & 1) ? b.xmax : b.xmin, (k & 2) ? b.ymax : b.ymin, (k & 4) ? b.zmax : b.zmin};
    const double cx = m_[0] * p[0] + m_[4] * p[1] + m_[8] * p[2] + m_[12];
    const double cy = m_[1] * p[0] + m_[5] * p[1] + m_[9] * p[2] + m_[13];
    const double cw = m_[3] * p[0] + m_[7] * p[1] + m_[11] * p[2] + m_[15];
    if (!(cw > 0)) return true;  // behind the eye: its clipped picture is not bounded by the corners
    const double wx = viewport_.x + (cx / cw + 1) / 2 * viewport_.width;
    const double wy = viewport_.y + (cy / cw + 1) / 2 * viewport_.height;
    x0 = std::min(x0, wx), x1 = std::max(x1, wx), y0 = std::min(y0, wy), y1 = std::max(y1, wy);
  }
  return x1 >= left_ && x0 <= right_ && y1 >= bottom_ && y0 <= top_;
}

}  // namespace modeller
