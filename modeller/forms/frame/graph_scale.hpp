// The table dialog's graph without a window: the plot area inside the client, the axis ranges
// the points need, the mapping between data and pixels both ways, the point under the cursor and
// the step by which a drag beyond the plot grows an axis.
#pragma once

#include <cstdint>
#include <vector>

namespace modeller {

struct GraphRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct GraphPoint {
  double x = 0, y = 0;
};

// The plot inside the client: room for the y numbers on the left (`digit_height`, the height of
// "0" in the axis font) and for the x numbers, caption and read-out below.
GraphRect PlotArea(const GraphRect& client, int digit_height);

class GraphScale {
 public:
  // Ranges from the points (0 to 1 without any); an axis of one value is widened to include 0.
  void Fit(const std::vector<GraphPoint>& points, const GraphRect& plot);
  // Pixels per unit and the 1 % steps again, from the ranges as they stand.
  void Rescale();

  int PixelX(double x) const;
  int PixelY(double y) const;
  double DataX(int px) const;
  double DataY(int py) const;
  // The first point whose drawn centre is closer than 4 pixels to (px, py); -1 for none.
  std::int32_t HitTest(const std::vector<GraphPoint>& points, int px, int py) const;

  // A drag beyond the plot's side (`over` -1 or 1) grows that end of the range by one step;
  // the dragged point goes to the new end.
  double ExtendX(int over);
  double ExtendY(int over);  // 1 below the plot (min down), -1 above (max up)

  double minX = 0, maxX = 1, minY = 0, maxY = 1;
  double scaleX = 0, scaleY = 0, stepX = 0, stepY = 0;
  GraphRect plot;
};

// -1, 0 or 1: where a cursor coordinate lies beyond [low, high] by the drag's margin of 10 pixels.
int OverSide(int position, int low, int high);

}  // namespace modeller
