#include "components/plot_component.hpp"

#include <cmath>
#include <numbers>

#include "components/cut_solid_tables.hpp"

namespace viewer {
namespace {

constexpr const char* kKindNames[] = {
    "Unknown", "Enclosure Wall Patch", "Enclosure Open", "Enclosure Symmetry Wall", "Fan", "Enclosure Vent",
    "Solid Block", "Porous Volume Resistance", "Plate", "Planar Porous Resistance", "Gauge", "Solid Prism",
    "Solid Tetrahedron", "Solid Rectangular Pyramid", "Solid Heptahedron", "Submodel", "Flow Source",
    "Heat Source", "Cyclic", "Thermo Electric Cooler", "Solid Cylinder", "Solid Surface", "Resistors Network"};

constexpr int kKindOfType[22] = {6, 7, 8, 9, 4, 10, 1, 5, 2, 3, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};

bool IsCutSolid(int kind) { return kind >= kPrism && kind <= kHeptahedron; }

}  // namespace

const char* ComponentKindName(int kind) { return kind >= 0 && kind <= 22 ? kKindNames[kind] : "Unknown"; }

int KindOfFileType(std::int32_t type) { return type >= 0 && type <= 21 ? kKindOfType[type] : 0; }

void FacetList::AddFacet(const float* v) {
  std::array<double, 22> f{};
  for (int n = 0; n < 9; ++n) f[static_cast<std::size_t>(n)] = v[3 + n];
  for (int n = 0; n < 3; ++n) f[static_cast<std::size_t>(9 + n)] = v[n];
  const auto corner = [&](int c, int a) { return f[static_cast<std::size_t>(3 * c + a)]; };
  double e[3][3];
  for (int a = 0; a < 3; ++a) {
    e[0][a] = corner(1, a) - corner(0, a);
    e[1][a] = corner(2, a) - corner(1, a);
    e[2][a] = corner(0, a) - corner(2, a);
  }
  const double cx = e[0][1] * (-e[2][2]) - e[0][2] * (-e[2][1]);
  const double cy = e[0][2] * (-e[2][0]) - e[0][0] * (-e[2][2]);
  const double cz = e[0][0] * (-e[2][1]) - e[0][1] * (-e[2][0]);
  f[12] = 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
  for (int k = 0; k < 3; ++k)
    for (int a = 0; a < 3; ++a) f[static_cast<std::size_t>(13 + 3 * k + a)] = e[k][a];
  facets.push_back(f);
}

void FacetList::AddEdge(const float* v) {
  std::array<double, 6> e{};
  for (int n = 0; n < 6; ++n) e[static_cast<std::size_t>(n)] = v[n];
  edges.push_back(e);
}

bool ComponentValueSet::GetFacetValues(long first, long count, double* out) const {
  const long corners = static_cast<long>(values.size());
  if (!facet_values || first < 0 || first >= corners || first + count < 0 || first + count > corners) return false;
  for (long n = 0; n < count; ++n) out[n] = values[static_cast<std::size_t>(first + n)];
  return true;
}

int CPlotComponent::Init(int kind, std::int32_t code, std::string name, const std::array<int, 6>& r,
                         const CGrid* block, CVerticeContainer* vertices) {
  kind_ = kind;
  block_ = block;
  name_ = std::move(name);
  range_ = r;
  node = nullptr;
  // Node indices come from the file: they must lie in the block, low before high.
  for (int a = 0; a < 3; ++a) {
    const int lo = r[static_cast<std::size_t>(2 * a)], hi = r[static_cast<std::size_t>(2 * a + 1)];
    if (lo < 0 || hi < lo || hi >= block->GetNodeCount(a)) return 0;
  }
  min_ = block->GetNodePoint(r[0], r[2], r[4]);
  max_ = block->GetNodePoint(r[1], r[3], r[5]);
  const double dx = max_.x - min_.x, dy = max_.y - min_.y, dz = max_.z - min_.z;
  planar_ = on_boundary_ = axis_ = orientation_ = 0;
  if (IsCutSolid(kind)) {
    if (kind == kTetrahedron || kind == kHeptahedron) {
      if (code < 1 || code > 8) return 0;
      orientation_ = code - 1;
    } else {
      if (code < 16 || code > 63) return 0;
      axis_ = code / 16 - 1;
      orientation_ = code % 16 - 1;
      if (orientation_ < 0 || orientation_ > (kind == kPrism ? 3 : 7)) return 0;
    }
    // One cell across (a prism any number along its axis): the face tables know no other shape.
    for (int a = 0; a < 3; ++a) {
      const int cells = r[static_cast<std::size_t>(2 * a + 1)] - r[static_cast<std::size_t>(2 * a)];
      if (cells < 1 || (cells > 1 && !(kind == kPrism && a == axis_))) return 0;
    }
    const double part = kind == kPrism ? 0.5 : kind == kTetrahedron ? 1.0 / 6 : kind == kPyramid ? 1.0 / 3 : 5.0 / 6;
    measure_ = dx * dy * dz * part;
  } else {
    if (kind == kCylinder) axis_ = code;
    measure_ = 1;
    for (int a = 0; a < 3; ++a) {
      const int lo = r[static_cast<std::size_t>(2 * a)], hi = r[static_cast<std::size_t>(2 * a + 1)];
      if (!planar_ && lo == hi) {
        planar_ = 1;
        axis_ = a;
        on_boundary_ = (lo == 0 && block->TouchesLowBoundary(a)) ||
                       (lo == block->GetNodeCount(a) - 1 && block->TouchesHighBoundary(a));
        continue;
      }
      measure_ *= a == 0 ? dx : a == 1 ? dy : dz;
    }
    if (kind == kCylinder) measure_ *= std::numbers::pi / 4;
  }
  BuildSurfaceNodes();
  if (vertices) {
    const auto last = name_.rfind('/');
    const std::string short_name = last == std::string::npos ? name_ : name_.substr(last + 1);
    auto corner = [&](int c) {
      return block->GetNodePoint(r[(c & 1) ? 1 : 0], r[(c & 2) ? 3 : 2], r[(c & 4) ? 5 : 4]);
    };
    std::vector<int> corners;
    if (kind == kTetrahedron) {
      corners = {orientation_};
      for (int a = 0; a < 3; ++a) corners.push_back(orientation_ ^ (1 << a));
    } else if (kind == kHeptahedron) {
      for (int c = 0; c < 8; ++c)
        if (c != orientation_) corners.push_back(c);
    } else if (kind == kPrism || kind == kPyramid) {
      // The corners the box faces and the slope touch: those of the surface node list.
      std::vector<bool> seen(8, false);
      for (const auto& n : nodes_) {
        const bool corner_node = (n[0] == r[0] || n[0] == r[1]) && (n[1] == r[2] || n[1] == r[3]) && (n[2] == r[4] || n[2] == r[5]);
        if (!corner_node) continue;
        const int c = (n[0] == r[1] ? 1 : 0) | (n[1] == r[3] ? 2 : 0) | (n[2] == r[5] ? 4 : 0);
        if (!seen[static_cast<std::size_t>(c)]) corners.push_back(c);
        seen[static_cast<std::size_t>(c)] = true;
      }
    } else if (planar_) {
      for (int c = 0; c < 8; ++c)
        if (!(c & (1 << axis_))) corners.push_back(c);
    } else {
      for (int c = 0; c < 8; ++c) corners.push_back(c);
    }
    for (int c : corners) vertices->Add(CVertex{this, corner(c), short_name, 0});
  }
  return 1;
}

void CPlotComponent::BuildSurfaceNodes() {
  nodes_.clear();
  const auto& r = range_;
  const int ni = r[1] - r[0] + 1, nj = r[3] - r[2] + 1, nk = r[5] - r[4] + 1;
  const cut::FaceCodes all{-2, -2, -2, -2, -2, -2};
  const cut::FaceCodes* codes = &all;
  switch (kind_) {
    case kPrism: codes = &cut::kPrism[axis_][orientation_]; break;
    case kPyramid: codes = &cut::kPyramid[axis_][orientation_]; break;
    case kTetrahedron: codes = &cut::kTetrahedron[orientation_]; break;
    case kHeptahedron: codes = &cut::kHeptahedron[orientation_]; break;
    default: break;
  }
  // Boxes find their nodes by arithmetic (IteratorNode): a list could be far larger than the
  // values the file really holds for them.
  if (!IsCutSolid(kind_)) return;
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const int code = (*codes)[static_cast<std::size_t>(2 * axis + side)];
      if (code == -1) continue;
      const int columns = axis == 0 ? nj : axis == 1 ? nk : ni;
      const int rows = axis == 0 ? nk : axis == 1 ? ni : nj;
      for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
          if (code >= 0 && row * 2 + col == code) continue;
          if (axis == 0)
            nodes_.push_back({side ? r[1] : r[0], r[2] + col, r[4] + row});
          else if (axis == 1)
            nodes_.push_back({r[0] + row, side ? r[3] : r[2], r[4] + col});
          else
            nodes_.push_back({r[0] + col, r[2] + row, side ? r[5] : r[4]});
        }
    }
  auto corner = [&](int c) -> std::array<int, 3> {
    return {(c & 1) ? r[1] : r[0], (c & 2) ? r[3] : r[2], (c & 4) ? r[5] : r[4]};
  };
  if (kind_ == kPrism) {
    const cut::Steps& s = cut::kPrismSlope[axis_][orientation_];
    const int n_axis = r[static_cast<std::size_t>(2 * axis_ + 1)] - r[static_cast<std::size_t>(2 * axis_)] + 1;
    const int columns = axis_ == 2 ? 2 : n_axis, rows = axis_ == 2 ? n_axis : 2;
    std::array<int, 3> start{};
    for (int a = 0; a < 3; ++a)
      start[static_cast<std::size_t>(a)] = s.column[static_cast<std::size_t>(a)] + s.row[static_cast<std::size_t>(a)] < 0
                                               ? r[static_cast<std::size_t>(2 * a + 1)]
                                               : r[static_cast<std::size_t>(2 * a)];
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < columns; ++col) {
        std::array<int, 3> n{};
        for (int a = 0; a < 3; ++a)
          n[static_cast<std::size_t>(a)] = start[static_cast<std::size_t>(a)] + col * s.column[static_cast<std::size_t>(a)] +
                                           row * s.row[static_cast<std::size_t>(a)];
        nodes_.push_back(n);
      }
  } else if (kind_ == kPyramid) {
    for (const auto& t : cut::kPyramidTriangles[axis_][orientation_])
      for (int c : t) nodes_.push_back(corner(c));
  } else if (kind_ == kTetrahedron || kind_ == kHeptahedron) {
    for (int c : cut::kCornerTriangle[orientation_]) nodes_.push_back(corner(c));
  }
}

long long CPlotComponent::GetSurfaceNodeCount() const {
  const auto& r = range_;
  const long long ni = r[1] - r[0] + 1, nj = r[3] - r[2] + 1, nk = r[5] - r[4] + 1;
  switch (kind_) {
    case kPrism: return 6 * (r[static_cast<std::size_t>(2 * axis_ + 1)] - r[static_cast<std::size_t>(2 * axis_)]) + 12;
    case kTetrahedron: return 12;
    case kPyramid: return 16;
    case kHeptahedron: return 24;
    case kSurface: return -1;
    default: return 2 * (ni * nj + nj * nk + nk * ni);
  }
}

std::size_t CPlotComponent::ValueCount() const {
  const long long n = GetSurfaceNodeCount();
  return n < 0 ? (facets_ ? facets_->GetCornerCount() : 0) : static_cast<std::size_t>(n);
}

std::array<int, 3> CPlotComponent::IteratorNode(std::size_t position) const {
  if (kind_ == kSurface || position >= ValueCount()) return {0, 0, 0};
  if (IsCutSolid(kind_)) return position < nodes_.size() ? nodes_[position] : std::array<int, 3>{0, 0, 0};
  // Box faces: normal x (columns y, rows z), normal y (columns z, rows x), normal z (columns x,
  // rows y); per axis the side at the first node, then at the last.
  const auto& r = range_;
  const std::size_t n[3] = {static_cast<std::size_t>(r[1] - r[0] + 1), static_cast<std::size_t>(r[3] - r[2] + 1),
                            static_cast<std::size_t>(r[5] - r[4] + 1)};
  std::size_t p = position;
  for (int axis = 0; axis < 3; ++axis) {
    const std::size_t columns = n[(axis + 1) % 3], rows = n[(axis + 2) % 3], face = columns * rows;
    if (p >= 2 * face) {
      p -= 2 * face;
      continue;
    }
    const int side = static_cast<int>(p / face);
    const int row = static_cast<int>(p % face / columns), col = static_cast<int>(p % face % columns);
    if (axis == 0) return {side ? r[1] : r[0], r[2] + col, r[4] + row};
    if (axis == 1) return {r[0] + row, side ? r[3] : r[2], r[4] + col};
    return {r[0] + col, r[2] + row, side ? r[5] : r[4]};
  }
  return {0, 0, 0};
}

Point3 CPlotComponent::PositionPoint(std::size_t position) const {
  if (kind_ == kSurface) {
    const auto* f = facets_ ? facets_->GetFacet(position / 3) : nullptr;
    if (!f) return {};
    const std::size_t c = 3 * (position % 3);
    return {(*f)[c], (*f)[c + 1], (*f)[c + 2]};
  }
  const auto n = IteratorNode(position);
  return block_->GetNodePoint(n[0], n[1], n[2]);
}

void CPlotComponent::SetFrameCount(std::size_t frames) { frames_.resize(frames); }

void CPlotComponent::KeepOnlyFrame(std::size_t frame) {
  QuantityValueList kept = frame < frames_.size() ? frames_[frame] : QuantityValueList{};
  frames_.assign(1, kept);
}

void CPlotComponent::PrepareFrame(std::size_t frame, std::size_t value_sets, std::size_t quantities) {
  if (frame >= frames_.size()) frames_.resize(frame + 1);
  QuantityValueList& q = frames_[frame];
  q.Clear();
  q.Reserve(quantities);
  q.volume = planar_ ? 0 : measure_;
  q.measure = measure_;
  sets_.clear();
  sets_.reserve(value_sets + 2);
  summaries_.clear();
}

ComponentValueSet* CPlotComponent::CreateValueSet(const CSVarDescriptor* variable) {
  for (auto& s : sets_)
    if (s->variable == variable) return s.get();
  auto set = std::make_unique<ComponentValueSet>();
  set->variable = variable;
  set->values.assign(ValueCount(), 0.0);
  set->facet_values = kind_ == kSurface;
  sets_.push_back(std::move(set));
  return sets_.back().get();
}

const ComponentValueSet* CPlotComponent::FindFieldValues(const CSVarDescriptor* variable) const {
  for (const auto& s : sets_)
    if (s->variable == variable) return s.get();
  return nullptr;
}

const ComponentSummary* CPlotComponent::FindSummary(const CSVarDescriptor* variable) const {
  for (const auto& s : summaries_)
    if (s.variable == variable) return &s;
  return nullptr;
}

FacetList* CPlotComponent::GetOrCreateFacets() {
  if (!facets_) facets_ = std::make_unique<FacetList>();
  return facets_.get();
}

Extremes CPlotComponent::FindExtremes(const CSVarDescriptor* variable) const {
  Extremes e;
  const ComponentValueSet* set = FindFieldValues(variable);
  if (!set) return e;
  for (std::size_t n = 0; n < set->values.size(); ++n) {
    const double v = set->values[n];
    if (std::isnan(v)) continue;
    if (v > e.max) {
      e.max = v;
      e.max_pos = n;
    }
    if (v < e.min) {
      e.min = v;
      e.min_pos = n;
    }
  }
  return e;
}

const ComponentSummary* CPlotComponent::ComputeSummary(const CSVarDescriptor* variable, const CScalarFieldContainer* fields) {
  ComponentSummary* s = nullptr;
  for (auto& x : summaries_)
    if (x.variable == variable) s = &x;
  if (!s) {
    ComponentSummary fresh;
    fresh.variable = variable;
    summaries_.push_back(fresh);
    s = &summaries_.back();
  }
  s->min = DBL_MAX;
  s->max = -DBL_MAX;
  if (!FindFieldValues(variable)) return s;
  const Extremes e = FindExtremes(variable);
  s->min = e.min;
  s->max = e.max;
  if (e.min != DBL_MAX) s->min_at = PositionPoint(e.min_pos);
  if (e.max != -DBL_MAX) s->max_at = PositionPoint(e.max_pos);
  const CScalarField* field = fields ? fields->FindField(variable) : nullptr;
  const auto& r = range_;
  if (!field || !variable->IsDefinedOn(kind_) || r[1] - r[0] < 2 || r[3] - r[2] < 2 || r[5] - r[4] < 2) return s;
  // The inner nodes of the range (a deferred magnitude keeps its values unmade).
  CScalarField::BoxExtremes inner;
  if (!field->FindBoxExtremes(block_, {r[0] + 1, r[2] + 1, r[4] + 1}, {r[1] - 1, r[3] - 1, r[5] - 1}, inner)) return s;
  if (inner.min < s->min) {
    s->min = inner.min;
    s->min_at = block_->GetNodePoint(inner.min_at[0], inner.min_at[1], inner.min_at[2]);
  }
  if (inner.max > s->max) {
    s->max = inner.max;
    s->max_at = block_->GetNodePoint(inner.max_at[0], inner.max_at[1], inner.max_at[2]);
  }
  return s;
}

void CPlotComponent::AddMagnitudeValues(const CVVarDescriptor& vector, const CSVarDescriptor* magnitude) {
  std::array<const ComponentValueSet*, 3> c{};
  for (int a = 0; a < 3; ++a)
    if (!(c[static_cast<std::size_t>(a)] = FindFieldValues(vector.components[static_cast<std::size_t>(a)]))) return;
  ComponentValueSet* m = CreateValueSet(magnitude);
  for (std::size_t n = 0; n < m->values.size(); ++n) {
    const double x = c[0]->values[n], y = c[1]->values[n], z = c[2]->values[n];
    m->values[n] = std::isnan(x) ? x : std::isnan(y) ? y : std::isnan(z) ? z : std::sqrt(x * x + y * y + z * z);
  }
}

void CPlotComponent::DerivePressureGradient(std::size_t frame, const QuantityTable& table) {
  QuantityValueList* q = GetFrameData(frame);
  double drop = 0;
  if (!planar_ || !block_ || !q || !q->Find(11, drop)) return;
  const int b = range_[static_cast<std::size_t>(2 * axis_)], last = block_->GetNodeCount(axis_) - 1;
  if (last < 1) return;
  const double length = b == 0      ? block_->Node(axis_, 1) - block_->Node(axis_, 0)
                        : b == last ? block_->Node(axis_, b) - block_->Node(axis_, b - 1)
                                    : block_->Node(axis_, b + 1) - block_->Node(axis_, b - 1);
  if (length / 2 != 0) q->SetByCode(table, 12, drop / (length / 2), true);
}

void CPlotComponent::DeriveSurfaceTemperatures(std::size_t frame, const CSVarDescriptor* temperature,
                                               const QuantityTable& table) {
  QuantityValueList* q = GetFrameData(frame);
  if (!q || !temperature || !block_ || IsCutSolid(kind_) || kind_ == kSurface) return;
  const ComponentValueSet* set = FindFieldValues(temperature);
  if (!set || set->values.size() != ValueCount()) return;
  const auto& r = range_;
  double min = DBL_MAX, max = -DBL_MAX, sum = 0, area = 0;
  std::size_t at = 0;
  for (int normal = 0; normal < 3; ++normal) {
    // The file's face order: normal x has columns y and rows z, y has z and x, z has x and y.
    const int col_axis = (normal + 1) % 3, row_axis = (normal + 2) % 3;
    const int c0 = r[static_cast<std::size_t>(2 * col_axis)], r0 = r[static_cast<std::size_t>(2 * row_axis)];
    const int nc = r[static_cast<std::size_t>(2 * col_axis + 1)] - c0 + 1;
    const int nr = r[static_cast<std::size_t>(2 * row_axis + 1)] - r0 + 1;
    const std::size_t side_size = static_cast<std::size_t>(nc) * static_cast<std::size_t>(nr);
    for (int side = 0; side < 2; ++side, at += side_size) {
      const double* v = set->values.data() + at;
      for (std::size_t n = 0; n < side_size; ++n)
        if (!std::isnan(v[n])) {
          min = std::min(min, v[n]);
          max = std::max(max, v[n]);
        }
      if (nc < 2 || nr < 2) continue;
      for (int row = 0; row + 1 < nr; ++row)
        for (int col = 0; col + 1 < nc; ++col) {
          const auto value = [&](int dc, int dr) { return v[static_cast<std::size_t>((row + dr) * nc + col + dc)]; };
          const double corners = value(0, 0) + value(1, 0) + value(0, 1) + value(1, 1);
          if (std::isnan(corners)) continue;  // a quad with a node of no value has no share
          const double a = block_->GetCellSize(col_axis, c0 + col) * block_->GetCellSize(row_axis, r0 + row);
          sum += corners / 4 * a;
          area += a;
        }
    }
  }
  if (min != DBL_MAX) q->SetByCode(table, 15, min, false);
  if (max != -DBL_MAX) q->SetByCode(table, 16, max, false);
  if (area != 0) q->SetByCode(table, 17, sum / area, false);
}

}  // namespace viewer
