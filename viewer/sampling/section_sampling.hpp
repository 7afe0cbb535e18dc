// Numeric routines on rectilinear blocks: interval searches, bilinear and trilinear weights, and
// the sampling of a plane through one block onto a regular raster, as floats or as 8-bit colour
// indices. The search along an axis is done once per range (as runs of samples per interval), so
// sampling touches every output sample once with no division.
#pragma once

#include <cstdint>
#include <vector>

namespace viewer {

struct AxisCoords {
  const double* c = nullptr;
  int n = 0;
  int stride = 1;
  double operator[](int i) const { return c[static_cast<long>(i) * stride]; }
};

// A first element and (count, stride) per dimension; a third pair for components.
template <typename T>
struct StridedView {
  T* data = nullptr;
  int count1 = 0, stride1 = 0, count2 = 0, stride2 = 0, components = 1, component_stride = 0;
  T& At(int i, int j, int c = 0) const {
    return data[static_cast<long>(i) * stride1 + static_cast<long>(j) * stride2 + static_cast<long>(c) * component_stride];
  }
};

struct SampleRun {
  int interval = 0;
  int count = 0;
  double offset = 0;  // of the run's first sample from the interval's lower node
};

int FindIntervalBinary(double x, int n, const double* c);
int FindCoordinateInterval(double x, const AxisCoords& axis, double& w0, double& w1);
// Upper set: a value on node k lies in interval k; clear: in interval k - 1 with weight 1.
void FindValueInterval(double x, const AxisCoords& axis, bool upper, int& index, double* weight);
// -1 below the first node, n - 1 above the last.
int FindIntervalFrom(double x, int hint, int n, const double* c);
double InterpolateBilinear(double p, double q, double r, double s, double w0, double w1, double z0, double z1);
// Corners with the first axis fastest; weights (lower, upper) per axis.
double InterpolateTrilinear(const double* corners, const double* weights);

// Cuts [a, b] sampled N times into runs, one per node interval holding samples. Nothing for an
// axis of fewer than two nodes or a = b with N >= 2.
int BuildSampleRuns(double a, double b, int n, const double* c, int N, std::vector<SampleRun>& runs);

class SectionSampler {
 public:
  // Bilinear values of the nodal source at N1 x N2 samples over [a1, b1] x [a2, b2].
  static void SampleBlockArray(const AxisCoords& c1, const AxisCoords& c2, const StridedView<const double>& source,
                               double a1, double b1, double a2, double b2, const StridedView<float>& out);
  // The same per component; `list` (optional) picks the source component of each output one.
  static void SampleBlockComponents(const AxisCoords& c1, const AxisCoords& c2,
                                    const StridedView<const double>& source, double a1, double b1, double a2,
                                    double b2, const int* list, const StridedView<float>& out);
  // Colour indices 0..255 of [vmin, vmax]; cells whose mask byte is 0 are left untouched; a cell
  // with a centre value (not -DBL_MAX) is drawn as four triangles meeting at it. A zero-width
  // value range gives every drawn sample the middle index. Where `drawn` is given (laid out as
  // `out`), each drawn sample's byte there is set to 1.
  static void RasterizeBlock(const AxisCoords& c1, const AxisCoords& c2, const StridedView<const double>& nodal,
                             const StridedView<const double>* centres, const std::uint8_t* cell_mask, double a1,
                             double b1, double a2, double b2, double vmin, double vmax, int N1, int N2, int row_gap,
                             std::uint8_t* out, std::vector<SampleRun>& runs1, std::vector<SampleRun>& runs2,
                             std::uint8_t* drawn = nullptr);

  static constexpr std::uint8_t kMiddleIndex = 128;
};

}  // namespace viewer
