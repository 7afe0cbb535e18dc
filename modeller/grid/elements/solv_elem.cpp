#include "modeller/grid/elements/solv_elem.hpp"

#include <cmath>

#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace {

constexpr std::uint32_t kHiddenFlag = 2;
constexpr std::uint32_t kWireframeFlag = 0x20000;

// Preference among equal components: x, then z, then y.
constexpr int kTieOrder[3] = {0, 2, 1};

int PickAxis(const std::array<double, 3>& o, bool largest) {
  int best = kTieOrder[0];
  for (int k = 1; k < 3; ++k) {
    const int a = kTieOrder[k];
    const double v = std::fabs(o[static_cast<std::size_t>(a)]), b = std::fabs(o[static_cast<std::size_t>(best)]);
    if (largest ? v > b : v < b) best = a;
  }
  return best;
}

int RowBits(const std::array<double, 3>& o, int principal) {
  const auto first = static_cast<std::size_t>((principal + 1) % 3), second = static_cast<std::size_t>((principal + 2) % 3);
  return (o[first] < 0 ? 1 : 0) | (o[second] < 0 ? 2 : 0);
}

}  // namespace

CSolvElem::CSolvElem(CApproxFragmentObj* o, CModelProps* p, const ElementNodes& n) : owner(o), props(p), nodes(n) {}

bool CSolvElem::HasKindFlag6() const { return PropsKindHasBit6(PropsKind()); }

bool CSolvElem::IsEnclosureSide() const { return IsEnclosureSidePropsKind(PropsKind()); }

bool CSolvElem::HasSurfaceProps() const { return props && HasSurfaceProp(props.get()); }

void CSolvElem::GetBox(TBox3D& out) const {
  out.SetCorners({nodes[0]->coord, nodes[2]->coord, nodes[4]->coord}, {nodes[1]->coord, nodes[3]->coord, nodes[5]->coord});
}

void CSolvElem::GetNodeIndices(std::int32_t out[6]) const {
  for (std::size_t i = 0; i < 6; ++i) out[i] = nodes[i] != nullptr ? nodes[i]->index : -1;
}

bool CSolvElem::FillDrawBase(CSolvElem3DDraw& out) const {
  if (needs_preparation != 0) return false;
  const CPreprocObj* object = Object();
  const CCompObj* comp = object != nullptr ? object->GetNode() : nullptr;
  if (comp == nullptr) return false;
  const std::int32_t object_kind = comp->GetProps() != nullptr ? comp->GetProps()->GetKind() : -1;
  // The heat-source companion of a powered body is not drawn; a resistor's or via's blocks are.
  if (object_kind != PropsKind() && object_kind != kPropsRES && object_kind != kPropsTHV && object_kind != kPropsNUL)
    return false;
  if ((comp->GetFlags() & kHiddenFlag) != 0) return false;
  out = CSolvElem3DDraw();
  out.wireframe = (comp->GetFlags() & kWireframeFlag) != 0;
  out.sunlit = object->GetSunExposed() != 0;
  for (std::size_t i = 0; i < 6; ++i) out.box[i] = nodes[i]->coord;
  out.props_kind = PropsKind();
  return true;
}

bool CSolvElem::GetDrawInfo(CSolvElem3DDraw& out) const {
  if (!FillDrawBase(out)) return false;
  out.shape = CSolvElem3DDraw::kBox;
  return true;
}

bool CSolvElemPlate::GetDrawInfo(CSolvElem3DDraw& out) const {
  if (!FillDrawBase(out)) return false;
  out.shape = CSolvElem3DDraw::kPlate;
  out.thin = 1;
  out.axis = normal_axis;
  return true;
}

std::int32_t CSolvElemNonRect::PrincipalAxis() const { return PickAxis(orientation, false); }

std::int32_t CSolvElemNonRect::OrientationBits() const { return RowBits(orientation, PrincipalAxis()); }

std::int32_t CSolvElemPyramid::PrincipalAxis() const { return PickAxis(orientation, true); }

std::int32_t CSolvElemPyramid::OrientationBits() const {
  const int p = PrincipalAxis();
  return RowBits(orientation, p) | (orientation[static_cast<std::size_t>(p)] < 0 ? 4 : 0);
}

std::int32_t CSolvElemTetrahedron::OrientationBits() const {
  return (orientation[0] < 0 ? 1 : 0) | (orientation[1] < 0 ? 2 : 0) | (orientation[2] < 0 ? 4 : 0);
}

std::int32_t CSolvElemHeptahedron::OrientationBits() const {
  return (orientation[0] >= 0 ? 1 : 0) | (orientation[1] >= 0 ? 2 : 0) | (orientation[2] >= 0 ? 4 : 0);
}

bool CSolvElemNonRect::GetDrawInfo(CSolvElem3DDraw& out) const {
  if (!FillDrawBase(out)) return false;
  out.shape = DrawShape();
  out.axis = PrincipalAxis();
  out.orientation = OrientationBits();
  return true;
}

bool CSolvElemNonRect::SpansOneCellWhereCut() const {
  std::int32_t n[6];
  GetNodeIndices(n);
  for (int a = 0; a < 3; ++a)
    if (orientation[static_cast<std::size_t>(a)] != 0 && n[2 * a + 1] - n[2 * a] != 1) return false;
  return true;
}

bool CSolvElemNonRect::SpansOneCell() const {
  std::int32_t n[6];
  GetNodeIndices(n);
  for (int a = 0; a < 3; ++a)
    if (n[2 * a + 1] - n[2 * a] != 1) return false;
  return true;
}

bool CSolvElemNonRect::IsSingleCell() const { return SpansOneCell(); }

void CSolvElemZone::GetNodeIndices(std::int32_t out[6]) const {
  for (std::size_t i = 0; i < 6; ++i) out[i] = nodes[i] != nullptr ? nodes[i]->index : -1;
}

}  // namespace modeller
