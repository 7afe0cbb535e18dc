#include "modeller/forms/frame/graph_scale.hpp"

#include <algorithm>
#include <cmath>

namespace modeller {

GraphRect PlotArea(const GraphRect& client, int digit_height) {
  return {client.left + digit_height + 20, client.top + 15, client.right - 15, client.bottom - 3 * digit_height - 15};
}

namespace {

void Widen(double& low, double& high) {
  if (low != high) return;
  if (low > 0) {
    high = 2 * low;
    low = 0;
  } else if (low < 0) {
    low = 2 * low;
    high = 0;
  } else {
    high = 1;
  }
}

}  // namespace

void GraphScale::Fit(const std::vector<GraphPoint>& points, const GraphRect& area) {
  plot = area;
  if (points.empty()) {
    minX = minY = 0;
    maxX = maxY = 1;
  } else {
    minX = maxX = points[0].x;
    minY = maxY = points[0].y;
    for (const GraphPoint& p : points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    Widen(minX, maxX);
    Widen(minY, maxY);
  }
  Rescale();
}

void GraphScale::Rescale() {
  scaleX = (plot.right - plot.left - 1) / (maxX - minX);
  scaleY = (plot.bottom - plot.top - 1) / (maxY - minY);
  stepX = 0.01 * (maxX - minX);
  stepY = 0.01 * (maxY - minY);
}

int GraphScale::PixelX(double x) const { return static_cast<int>(std::floor((x - minX) * scaleX + plot.left + 0.5)); }

int GraphScale::PixelY(double y) const {
  return static_cast<int>(std::floor(plot.bottom - 1 - (y - minY) * scaleY + 0.5));
}

double GraphScale::DataX(int px) const { return (px - plot.left) / scaleX + minX; }
double GraphScale::DataY(int py) const { return (plot.bottom - py - 1) / scaleY + minY; }

std::int32_t GraphScale::HitTest(const std::vector<GraphPoint>& points, int px, int py) const {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double dx = PixelX(points[i].x) - px, dy = PixelY(points[i].y) - py;
    if (dx * dx + dy * dy < 16) return static_cast<std::int32_t>(i);
  }
  return -1;
}

double GraphScale::ExtendX(int over) {
  if (over < 0) minX -= stepX;
  if (over > 0) maxX += stepX;
  const double at = over < 0 ? minX : maxX;
  Rescale();
  return at;
}

double GraphScale::ExtendY(int over) {
  if (over > 0) minY -= stepY;
  if (over < 0) maxY += stepY;
  const double at = over > 0 ? minY : maxY;
  Rescale();
  return at;
}

int OverSide(int position, int low, int high) {
  if (position < low - 10) return -1;
  if (position >= high + 10) return 1;
  return 0;
}

}  // namespace modeller
