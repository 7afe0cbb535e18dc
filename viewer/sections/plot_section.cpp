#include "sections/plot_section.hpp"

#include "sections/cell_values.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace viewer {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

AxisCoords CoordsOf(const CGrid& g, int axis) {
  const GridAxis& a = g.GetAxis(axis);
  return {a.nodes->data(), a.count, a.stride};
}

// First and last sample index of [a, a + (N - 1) step] inside [lo, hi]; false when none.
bool SampleSpan(double a, double step, int N, double lo, double hi, int& first, int& last) {
  if (N < 2) {
    first = last = 0;
    return a >= lo && a <= hi;
  }
  const double tol = 1e-12 * std::max({std::fabs(lo), std::fabs(hi), 1.0});
  first = std::max(0, static_cast<int>(std::ceil((lo - tol - a) / step)));
  last = std::min(N - 1, static_cast<int>(std::floor((hi + tol - a) / step)));
  return first <= last;
}

// Bilinear in one cell of a piece's node grid, over the corners that are numbers.
double CellValue(const std::vector<double>& values, int nu, int cu, int cv, double wu, double wv) {
  const double w[4] = {(1 - wu) * (1 - wv), wu * (1 - wv), (1 - wu) * wv, wu * wv};
  const double f[4] = {values[static_cast<std::size_t>(cu + nu * cv)], values[static_cast<std::size_t>(cu + 1 + nu * cv)],
                       values[static_cast<std::size_t>(cu + nu * (cv + 1))], values[static_cast<std::size_t>(cu + 1 + nu * (cv + 1))]};
  double sum = 0, weight = 0;
  for (int c = 0; c < 4; ++c) {
    if (std::isnan(f[c])) continue;
    sum += w[c] * f[c];
    weight += w[c];
  }
  return weight > 0 ? sum / weight : kNaN;
}

}  // namespace

int NormalAxis(int normal) { return 2 - normal; }

std::array<int, 2> PlaneAxes(int normal) {
  const int n = NormalAxis(normal);
  return {(n + 1) % 3, (n + 2) % 3};
}

void CPlotSection::UpdateFields(const CScalarFieldContainer* fields) {
  fields_ = fields;
  Recompute();
}

bool CPlotSection::SetNormal(int normal, bool recompute) {
  if (normal < 0 || normal > 2 || normal == normal_) return false;
  normal_ = normal;
  if (recompute) Recompute();
  return true;
}

bool CPlotSection::SetPosition(double position, bool recompute) {
  const bool changed = position != position_;
  position_ = position;
  if (recompute) Recompute();
  return changed;
}

bool CPlotSection::SetScalarVariable(const CSVarDescriptor* variable, bool recompute) {
  if (variable == scalar_) return false;
  scalar_ = variable;
  if (recompute) Recompute();
  return true;
}

bool CPlotSection::SetVectorPaintVariable(const CSVarDescriptor* variable, bool recompute) {
  if (variable == paint_) return false;
  paint_ = variable;
  if (recompute) Recompute();
  return true;
}

bool CPlotSection::SetVectorVariable(const CVVarDescriptor* variable, bool recompute) {
  if (variable == vector_) return false;
  vector_ = variable;
  if (recompute) Recompute();
  return true;
}

bool CPlotSection::Extent(double& u0, double& v0, double& u1, double& v1) const {
  if (!fields_ || !fields_->main_grid()) return false;
  const CGrid& g = *fields_->main_grid();
  const auto ax = PlaneAxes(normal_);
  u0 = g.GetMinCorner()[ax[0]];
  u1 = g.GetMaxCorner()[ax[0]];
  v0 = g.GetMinCorner()[ax[1]];
  v1 = g.GetMaxCorner()[ax[1]];
  return true;
}

void CPlotSection::Recompute() {
  pieces_.clear();
  extremes_ = SectionExtremes{};
  if (!fields_ || !fields_->main_grid()) return;
  const CGrid& main = *fields_->main_grid();
  const int n = NormalAxis(normal_);
  if (position_ < main.GetMinCorner()[n] || position_ > main.GetMaxCorner()[n]) return;
  AddPieces(main, 0);
  ComputeExtremes();
  if (rect.defined) ComputeRectangle();
}

void CPlotSection::AddPieces(const CGrid& block, int depth) {
  const int n = NormalAxis(normal_);
  const auto ax = PlaneAxes(normal_);
  SectionPiece piece;
  piece.block = &block;
  piece.depth = depth;
  FindValueInterval(position_, CoordsOf(block, n), true, piece.layer, &piece.weight);
  piece.weight = std::clamp(piece.weight, 0.0, 1.0);
  piece.nu = block.GetNodeCount(ax[0]);
  piece.nv = block.GetNodeCount(ax[1]);
  for (int q = 0; q < piece.nu; ++q) piece.u_nodes.push_back(block.Node(ax[0], q));
  for (int q = 0; q < piece.nv; ++q) piece.v_nodes.push_back(block.Node(ax[1], q));
  piece.umin = piece.u_nodes.front();
  piece.umax = piece.u_nodes.back();
  piece.vmin = piece.v_nodes.front();
  piece.vmax = piece.v_nodes.back();
  const std::size_t nodes = static_cast<std::size_t>(piece.nu) * static_cast<std::size_t>(piece.nv);
  const auto index3 = [&](int iu, int iv, int layer) {
    std::array<int, 3> at{};
    at[static_cast<std::size_t>(ax[0])] = iu;
    at[static_cast<std::size_t>(ax[1])] = iv;
    at[static_cast<std::size_t>(n)] = layer;
    return at;
  };
  // The node values blended between the two layers; a layer of no weight takes no part.
  const auto fill_at = [&](const CSVarDescriptor* var, double w, std::vector<double>& out) {
    out.assign(nodes, kNaN);
    const CScalarField* f = var ? fields_->FindField(var) : nullptr;
    const CScalarFieldBlock* fb = f ? f->FindBlock(&block) : nullptr;
    if (!fb) return;
    for (int iv = 0; iv < piece.nv; ++iv)
      for (int iu = 0; iu < piece.nu; ++iu) {
        const auto lo = index3(iu, iv, piece.layer), hi = index3(iu, iv, piece.layer + 1);
        const std::size_t a = fb->Index(lo[0], lo[1], lo[2]), b = fb->Index(hi[0], hi[1], hi[2]);
        double v = kNaN;
        if (w == 0) {
          if (fb->Valid(a)) v = fb->values[a];
        } else if (w == 1) {
          if (fb->Valid(b)) v = fb->values[b];
        } else if (fb->Valid(a) && fb->Valid(b)) {
          v = (1 - w) * fb->values[a] + w * fb->values[b];
        }
        out[static_cast<std::size_t>(iu + piece.nu * iv)] = v;
      }
  };
  const auto fill = [&](const CSVarDescriptor* var, std::vector<double>& out) { fill_at(var, piece.weight, out); };
  fill(scalar_, piece.scalar);
  fill(paint_, piece.paint);
  if (vector_)
    for (int c = 0; c < 3; ++c) fill(vector_->components[static_cast<std::size_t>(c)], piece.vector[static_cast<std::size_t>(c)]);
  // A cell's value holds through the cell: a plane inside one takes the middle of its two layers;
  // a plane on a layer (within the 4-byte reals' hair of it) takes that layer, the faces there.
  const double on_layer = 1e-5;
  const double middle = piece.weight < on_layer ? 0 : piece.weight > 1 - on_layer ? 1 : 0.5;
  fill_at(scalar_, middle, piece.cell_scalar);
  fill_at(vector_ ? vector_->components[static_cast<std::size_t>(n)] : nullptr, middle, piece.cell_normal_flow);
  for (int a = 0; a < 2; ++a) {
    piece.boundary_low[static_cast<std::size_t>(a)] = block.TouchesLowBoundary(ax[static_cast<std::size_t>(a)]);
    piece.boundary_high[static_cast<std::size_t>(a)] = block.TouchesHighBoundary(ax[static_cast<std::size_t>(a)]);
  }
  const int cu = piece.nu - 1, cv = piece.nv - 1;
  piece.cell_mask.assign(static_cast<std::size_t>(cu) * static_cast<std::size_t>(cv), 0);
  piece.covered.assign(piece.cell_mask.size(), 0);
  for (int jv = 0; jv < cv; ++jv)
    for (int ju = 0; ju < cu; ++ju) {
      const std::size_t c = static_cast<std::size_t>(ju + cu * jv);
      const auto at = index3(ju, jv, piece.layer);
      if (block.FindChildAt(at[0], at[1], at[2])) {
        piece.covered[c] = 1;
        continue;
      }
      bool valid = true;
      if (scalar_)
        for (int q = 0; q < 4; ++q)
          if (std::isnan(piece.scalar[static_cast<std::size_t>(ju + (q & 1) + piece.nu * (jv + (q >> 1)))])) valid = false;
      piece.cell_mask[c] = valid ? 1 : 0;
    }
  if (vector_) {
    // The nodes inside a nested block's cells are that block's business: walls to this piece.
    std::vector<unsigned char> stop(nodes, 0);
    for (int jv = 0; jv < cv; ++jv)
      for (int ju = 0; ju < cu; ++ju)
        if (piece.covered[static_cast<std::size_t>(ju + cu * jv)])
          for (int q = 0; q < 4; ++q) stop[static_cast<std::size_t>(ju + (q & 1) + piece.nu * (jv + (q >> 1)))] = 1;
    piece.normal_flow_cells = CellsOfFaceMeans(piece.cell_normal_flow, piece.nu, piece.nv, piece.u_nodes, piece.v_nodes, stop);
  }
  const int layer = piece.layer;
  pieces_.push_back(std::move(piece));
  for (const auto& child : block.GetChildren()) {
    const auto& r = child->GetRangeInParent();
    if (r[static_cast<std::size_t>(n)] <= layer && layer < r[static_cast<std::size_t>(n + 3)]) AddPieces(*child, depth + 1);
  }
}

void CPlotSection::ComputeExtremes() {
  for (const SectionPiece& p : pieces_) {
    const int cu = p.nu - 1, cv = p.nv - 1;
    for (int iv = 0; iv < p.nv; ++iv)
      for (int iu = 0; iu < p.nu; ++iu) {
        const double v = p.scalar[static_cast<std::size_t>(iu + p.nu * iv)];
        if (std::isnan(v)) continue;
        // A node inside a nested block's piece is that piece's.
        bool own = false;
        for (int q = 0; q < 4 && !own; ++q) {
          const int ju = iu - (q & 1), jv = iv - (q >> 1);
          if (ju >= 0 && jv >= 0 && ju < cu && jv < cv && !p.covered[static_cast<std::size_t>(ju + cu * jv)]) own = true;
        }
        if (!own) continue;
        const Point3 at = ToModelPoint(p.u_nodes[static_cast<std::size_t>(iu)], p.v_nodes[static_cast<std::size_t>(iv)]);
        if (!extremes_.valid || v < extremes_.min) {
          extremes_.min = v;
          extremes_.min_at = at;
        }
        if (!extremes_.valid || v > extremes_.max) {
          extremes_.max = v;
          extremes_.max_at = at;
        }
        extremes_.valid = true;
      }
  }
}

bool CPlotSection::PointOnPlane(const Point3& p, double& u, double& v) const {
  if (std::fabs(p[NormalAxis(normal_)] - position_) > 1e-5) return false;
  const auto ax = PlaneAxes(normal_);
  u = p[ax[0]];
  v = p[ax[1]];
  return true;
}

Point3 CPlotSection::ToModelPoint(double u, double v) const {
  Point3 p;
  const auto ax = PlaneAxes(normal_);
  p[NormalAxis(normal_)] = position_;
  p[ax[0]] = u;
  p[ax[1]] = v;
  return p;
}

const SectionPiece* CPlotSection::ProbeValue(double u, double v, double& scalar, Point3& vector) const {
  double u0, v0, u1, v1;
  if (!Extent(u0, v0, u1, v1)) return nullptr;
  u = std::clamp(u, u0, u1);
  v = std::clamp(v, v0, v1);
  for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) {
    const SectionPiece& p = *it;
    if (!p.Holds(u, v)) continue;
    double wu0, wu, wv0, wv;
    const int cu = FindCoordinateInterval(u, p.U(), wu0, wu), cv = FindCoordinateInterval(v, p.V(), wv0, wv);
    if (p.covered[static_cast<std::size_t>(cu + (p.nu - 1) * cv)]) continue;
    scalar = scalar_ ? CellValue(p.scalar, p.nu, cu, cv, wu, wv) : kNaN;
    for (int c = 0; c < 3; ++c)
      vector[c] = vector_ ? CellValue(p.vector[static_cast<std::size_t>(c)], p.nu, cu, cv, wu, wv) : kNaN;
    // No valid corner here: an enclosing block that shares the border may have one.
    if (scalar_ && std::isnan(scalar)) continue;
    return &p;
  }
  return nullptr;
}

void CPlotSection::Rasterize(double u0, double u1, double v0, double v1, int N1, int N2, double vmin, double vmax,
                             int row_gap, std::uint8_t* out, std::uint8_t* drawn) const {
  if (N1 < 1 || N2 < 1 || (N1 >= 2 && u0 == u1) || (N2 >= 2 && v0 == v1)) return;
  const double su = N1 < 2 ? 0 : (u1 - u0) / (N1 - 1), sv = N2 < 2 ? 0 : (v1 - v0) / (N2 - 1);
  std::vector<SampleRun> runs1, runs2;
  for (const SectionPiece& p : pieces_) {
    int fu, lu, fv, lv;
    if (!SampleSpan(u0, su, N1, p.umin, p.umax, fu, lu) || !SampleSpan(v0, sv, N2, p.vmin, p.vmax, fv, lv)) continue;
    const int n1 = lu - fu + 1, n2 = lv - fv + 1;
    const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(fv) * (N1 + row_gap) + fu;
    StridedView<const double> nodal{p.scalar.data(), p.nu, 1, p.nv, p.nu};
    SectionSampler::RasterizeBlock(p.U(), p.V(), nodal, nullptr, p.cell_mask.data(), u0 + fu * su, u0 + lu * su,
                                   v0 + fv * sv, v0 + lv * sv, vmin, vmax, n1, n2, row_gap + N1 - n1, out + start,
                                   runs1, runs2, drawn != nullptr ? drawn + start : nullptr);
  }
}

void CPlotSection::Sample(double u0, double u1, double v0, double v1, int N1, int N2, std::vector<float>& out) const {
  out.assign(static_cast<std::size_t>(std::max(N1, 0)) * static_cast<std::size_t>(std::max(N2, 0)),
             std::numeric_limits<float>::quiet_NaN());
  if (N1 < 1 || N2 < 1 || (N1 >= 2 && u0 == u1) || (N2 >= 2 && v0 == v1)) return;
  const double su = N1 < 2 ? 0 : (u1 - u0) / (N1 - 1), sv = N2 < 2 ? 0 : (v1 - v0) / (N2 - 1);
  // Parents first: a nested piece overwrites its part.
  for (const SectionPiece& p : pieces_) {
    int fu, lu, fv, lv;
    if (!SampleSpan(u0, su, N1, p.umin, p.umax, fu, lu) || !SampleSpan(v0, sv, N2, p.vmin, p.vmax, fv, lv)) continue;
    StridedView<const double> nodal{p.scalar.data(), p.nu, 1, p.nv, p.nu};
    StridedView<float> view{out.data() + static_cast<std::ptrdiff_t>(fv) * N1 + fu, lu - fu + 1, 1, lv - fv + 1, N1};
    SectionSampler::SampleBlockArray(p.U(), p.V(), nodal, u0 + fu * su, u0 + lu * su, v0 + fv * sv, v0 + lv * sv, view);
  }
}

void CPlotSection::SetClipRect(double u0, double v0, double u1, double v1) {
  rect.defined = true;
  rect.u0 = std::min(u0, u1);
  rect.u1 = std::max(u0, u1);
  rect.v0 = std::min(v0, v1);
  rect.v1 = std::max(v0, v1);
  ComputeRectangle();
}

void CPlotSection::ComputeRectangle() {
  rect.area = rect.average = rect.flux = rect.full_flux = 0;
  if (!rect.defined) return;
  const int n = NormalAxis(normal_);
  double sum = 0;
  // Each cell's own value over the part of it inside the rectangle: the fluxes add up to the flow
  // the solver carried through the cells, and the average is the cells' area-weighted mean.
  for (const SectionPiece& p : pieces_) {
    const int cu = p.nu - 1, cv = p.nv - 1;
    for (int jv = 0; jv < cv; ++jv) {
      const double a = std::max(rect.v0, p.v_nodes[static_cast<std::size_t>(jv)]);
      const double b = std::min(rect.v1, p.v_nodes[static_cast<std::size_t>(jv + 1)]);
      if (!(b > a)) continue;
      const CellStencil sv = CellStencilAlong(p.v_nodes, jv, p.boundary_low[1], p.boundary_high[1]);
      for (int ju = 0; ju < cu; ++ju) {
        const std::size_t c = static_cast<std::size_t>(ju + cu * jv);
        if (p.covered[c] || !p.cell_mask[c]) continue;
        const double l = std::max(rect.u0, p.u_nodes[static_cast<std::size_t>(ju)]);
        const double r = std::min(rect.u1, p.u_nodes[static_cast<std::size_t>(ju + 1)]);
        if (!(r > l)) continue;
        const double area = (r - l) * (b - a);
        const CellStencil su = CellStencilAlong(p.u_nodes, ju, p.boundary_low[0], p.boundary_high[0]);
        // A stencil reaching a node without a number falls back on the cell's valid corners, those
        // the section draws when the cell's own layers lack one.
        const auto own = [&](const std::vector<double>& values, const std::vector<double>& drawn) {
          double v = CellOwnValue(values, p.nu, su, sv);
          if (std::isnan(v)) v = CellValue(values, p.nu, ju, jv, 0.5, 0.5);
          return std::isnan(v) ? CellValue(drawn, p.nu, ju, jv, 0.5, 0.5) : v;
        };
        rect.area += area;
        if (scalar_) sum += area * own(p.cell_scalar, p.scalar);
        if (vector_ && p.normal_flow_cells.size() == p.cell_mask.size()) {
          double vn = p.normal_flow_cells[c];
          if (std::isnan(vn)) vn = own(p.cell_normal_flow, p.vector[static_cast<std::size_t>(n)]);
          if (!std::isnan(vn)) {
            rect.flux += area * vn;
            rect.full_flux += area * std::fabs(vn);
          }
        }
      }
    }
  }
  rect.average = rect.area > 0 ? sum / rect.area : 0;
}

}  // namespace viewer
