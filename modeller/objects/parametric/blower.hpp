// The centrifugal blower: a flat scroll housing of L by W by T with a round inlet in its top, its
// bottom or both and an outlet of height H in its side at x = L. The solver sees plain elements:
// wall and plate boxes, a gauge in each inlet and a planar fan filling the outlet; the housing
// itself is a triangle mesh the views draw and the solver cuts its cells by.
#pragma once

#include <cstdint>
#include <vector>

#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/grid/elements/body_roles.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/objects/parametric/blower_housing.hpp"
#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CBlowerObjLayout : public CLayoutKind<CBlowerObjLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;

  CBlowerObjLayout();
  // The copy owns a copy of the fan set: sharing one let Cancel keep fan edits and a copied
  // blower change the original's fan.
  CBlowerObjLayout(const CBlowerObjLayout& other);
  void serialize(Archive& ar) override;
  void BuildChildren(CParametricObj& owner) override;
  bool IsEqual(const CObjLayout& other) const override;

  // The housing's faces and edges made anew from the lengths; none when the inlet does not lie
  // inside the outline.
  void RebuildHousing();
  // t, the walls' and plates' thickness, and g, the side of the square of the inlet's area.
  double Wall() const { return 0.1 * shape.thickness; }
  double InletSquare() const;

  Ref<CModelProps> fanProps;  // shared with the "Fan" child
  BlowerShape shape;
  std::vector<RenderTriangle> faces;
  std::vector<RenderEdge> edges;
};

class CBlowerObj : public CParametricKind<CBlowerObj, CBlowerObjLayout>, public IRender, public ILayoutPropsRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1942;  // "Blower Fan"

  CBlowerObj() = default;
  // A copy is rebuilt at once, so that its "Fan" takes the copy's own set.
  CBlowerObj(const CBlowerObj& other);
  CNodeObj* Clone() const override { return new CBlowerObj(*this); }
  std::int32_t GetImageIndex() const override;
  // (L, W, T).
  void GetSize(double size[3]) const override;
  bool IsResizable() const override { return false; }
  void SetSize(const double[3]) override {}

  // Only the fan's power is a parameter; position and visibility are not offered.
  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  // IRender: the housing's mesh.
  std::int32_t GetTriangleCount() const override;
  void GetTriangle(std::int32_t index, RenderTriangle& out) const override;
  std::int32_t GetEdgeCount() const override;
  void GetEdge(std::int32_t index, RenderEdge& out) const override;

  // ILayoutPropsRole
  CProps_FANx* FanProps() override;

 protected:
  CModelProps* PowerSet() const override;  // the fan's
};

// The roles through which the grid's element builders reach a blower's housing.
ArbitraryBodyRoles BlowerBodyRoles(const CGroupObj* parent);

}  // namespace modeller
