// The object class of every data-centre unit: a parametric object over a data-centre layout that
// tells the document where it stands in a room and gives its own outline as triangles and edges.
// The kinds derive through CCoolKind and override what differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/record_of.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/grid/elements/body_roles.hpp"
#include "modeller/objects/datacentre/cool_mdl_layout.hpp"
#include "platform/com/guid.hpp"

namespace modeller {

class CKelviaDoc;

class CCoolMdl : public common::RecordOf<CCoolMdl, 0, CParametricObj>, public IDataCentreRole, public IRender {
 public:
  static const ClassInfo kClass;

  CCoolMdl();
  // Owns one reference to `layout` (taken here).
  explicit CCoolMdl(CCoolMdlLayout* layout);
  // The layout cloned, the children built anew.
  CCoolMdl(const CCoolMdl& other);
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CCoolMdl(*this); }

  CCoolMdlLayout* CoolLayout() const { return dynamic_cast<CCoolMdlLayout*>(GetLayout()); }
  bool IsValidSize(const double size[3]) const override;
  // Each axis not below the layout's minimum is taken, then the unit is rebuilt.
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  bool IsResizable() const override { return true; }

  // 0 on the floor, 1 at the ceiling, 2 hung below it; other values keep the height.
  virtual std::int32_t GetMountKind() const { return -1; }
  // IDataCentreRole
  std::int32_t GetPlacementMode() const override { return GetMountKind(); }
  bool IsFloorTile() const override { return false; }
  // IRender: the base draws nothing.
  std::int32_t GetTriangleCount() const override { return 0; }
  void GetTriangle(std::int32_t, RenderTriangle&) const override {}
  std::int32_t GetEdgeCount() const override { return 0; }
  void GetEdge(std::int32_t, RenderEdge&) const override {}

 protected:
  // The kinds' archive form: this class's tag, then the parametric part; loading refuses a
  // layout of any class other than `layout_class` (or derived).
  void SerializeCoolPart(Archive& ar, const ClassInfo& layout_class);
};

// What the kinds declare alike: archive class, copy, type string, layout class.
template <class Self, class LayoutT>
class CCoolKind : public CCoolMdl {
 public:
  const ClassInfo& runtimeClass() const override { return Self::kClass; }
  CNodeObj* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
  void serialize(Archive& ar) override {
    if (ar.isLoading()) common::CheckObjectSchema(ar, Self::kSchema);
    SerializeCoolPart(ar, LayoutT::kClass);
  }
  std::int32_t GetTypeStringId() const override { return Self::kTypeStringId; }
  std::int32_t GetKindStringId() const override { return Self::kTypeStringId; }
  LayoutT* Layout() const { return dynamic_cast<LayoutT*>(GetLayout()); }

 protected:
  CCoolKind() : CCoolMdl(new LayoutT) {}
  CCoolKind(const CCoolKind&) = default;
};

// The box (0,0,0)-(size) as twelve triangles (two a face, outward normals) and twelve edges.
void GetBoxTriangle(const double size[3], std::int32_t index, RenderTriangle& out);
void GetBoxEdge(const double size[3], std::int32_t index, RenderEdge& out);

// The room a unit stands in: its height, the raised floor's top and the ceiling's height.
struct RoomLevels {
  double roomHeight = 0;
  double floor = 0;
  double ceiling = 0;
  bool raisedFloor = false, dropCeiling = false, returnDucts = false;
  double tileSize = 0.6096;
};
// Null document: no room (floor 0, ceiling at `fallback_height`).
RoomLevels RoomLevelsOf(const CKelviaDoc* doc, double fallback_height = 0);
const CKelviaDoc* KelviaDocOf(const CNodeObj& node);

// A flow source child of a unit (a thin rectangle of kind "Flow Source"). q < 0 extracts;
// `law` given and valid: the supply law (rise stored per K). Returns the new child's id.
struct FlowSourceRecord {
  std::string name;
  double size[3] = {0, 0, 0};
  double at[3] = {0, 0, 0};
  double flow = 0;  // m3/s, signed
  std::vector<GUID> linked;
  int axis = -1, quarterTurns = 0;
  std::uint32_t flags = 0;
  double angle = 0;
  const SupplyLaw* law = nullptr;
};
GUID AddFlowSource(IModelDocument* document, CParametricObj& owner, const FlowSourceRecord& opening);

// A generated child of `set` placed by translation then quarter turns in the unit's frame.
Ref<CCompObj> AddUnitPart(CParametricObj& owner, CModelProps* set, std::int32_t geom_kind, const std::string& name,
                          const double size[3], const double at[3], int axis, int quarter_turns, std::uint32_t flags);
// A new set of `kind` with the document's defaults (none without a document).
Ref<CModelProps> NewUnitSet(IModelDocument* document, std::int32_t kind);
// The shell's faces in the unit colour with one face textured (a path the loaded texture
// libraries lack: that face keeps the colour).
void PaintShell(CCompObj& shell, std::uint32_t colour, IModelDocument* document, const std::string& texture, int axis,
                int side);
// "Inlet-%d" and the like.
std::string NumberedName(const char* stem, std::int32_t n);

}  // namespace modeller
