// A parametric object: a group whose first GeneratedCount children are built by its layout from
// a few parameters. Children after them belong to the object but no rebuild touches them. The
// object owns one counted reference to its layout; copies and joint edits take clones, so no two
// objects ever share one.
#pragma once

#include <cstdint>

#include "common/archive/record_of.hpp"
#include "modeller/document/core/object_roles.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/objects/parametric/obj_layout.hpp"

namespace modeller {

// The marks every generated child gets (with the owner's disabled bit).
inline constexpr std::uint32_t kGeneratedChildFlags = 0xCDE0;
// The object may not be broken up into a plain group.
inline constexpr std::uint32_t kNoDisassembleFlag = 0x200;

class CModelProps;

class CParametricObj : public common::RecordOf<CParametricObj, 5, CGroupObj>,
                       public ISelectedPropertiesRole,
                       public IEmissivityUpdateRole {
 public:
  static const ClassInfo kClass;

  CParametricObj() = default;
  // Over a layout (one reference taken); the kinds pass their constructed layout.
  explicit CParametricObj(CObjLayout* layout);
  CParametricObj(const CParametricObj& other);
  ~CParametricObj() override;

  void serialize(Archive& ar) override;
  // The parametric part with a given stored schema (kinds call it after their own tag).
  void SerializeParametricPart(Archive& ar, std::uint32_t schema);
  CNodeObj* Clone() const override { return new CParametricObj(*this); }
  CParametricObj* AsParametric() override { return this; }
  bool IsEqual(const CNodeObj& other) const override;
  void FromJson(const Json& object) override;

  CObjLayout* GetLayout() const { return layout_.get(); }
  // Takes a reference to the new layout, releases the old one; does not rebuild.
  void SetLayout(CObjLayout* layout) { layout_.reset(layout); }
  std::int32_t GetGeneratedCount() const { return GetFixedChildCount(); }

  // The kind's defaults for the document, then a rebuild.
  virtual void ResetLayout(IModelDocument* document);
  virtual void Rebuild();
  virtual bool IsResizable() const { return false; }
  // The title string id of the kind's jointly edited settings (0: none).
  virtual std::int32_t GetKindStringId() const { return 0; }
  // The dialogs the kind registered (none: no dialog, nothing opened).
  bool HasPropertyDialog() const override;
  bool EditProperties(IModelDocument* document, CParentWindow* parent) override;
  CPropertyPanel* CreatePropertyPanel(IModelDocument* document, CParentWindow* parent) override;
  std::int32_t GetSelectedPropertiesTitleId() const override { return GetKindStringId(); }

  // Generated children: appended at GeneratedCount (one reference taken), released from the front.
  void AppendChild(CNodeObj* node);
  void ReleaseChildren();
  // `all`: every child counts as generated; then each gets the marks of a rebuild.
  void MarkGeneratedChildren(bool all);
  // The user changed a generated child's appearance: the layout is told.
  void ForwardToLayout(CNodeObj* child);

  // IParamProperty: "Power" passes to the set the kind names; an accepted change rebuilds.
  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  // ISelectedPropertiesRole: a clone of another object's layout of the same kind, then a rebuild.
  bool CopySelectedPropertiesFrom(CNodeObj* source) override;
  // IEmissivityUpdateRole: the layout answers for the property sets it owns.
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;

 protected:
  // The set whose power is the object's "Power" parameter; none in the base.
  virtual CModelProps* PowerSet() const { return nullptr; }
  // A parameter of the layout changed: the children go and are built anew.
  void RebuildAfterParamChange() {
    ReleaseChildren();
    Rebuild();
  }

 private:
  Ref<CObjLayout> layout_;
};

// Writes the parametric object's class tag and part; reads them back after checking the tag, or
// (`tagged` false: files of a kind's oldest schemas) the part alone under the kind's own schema.
void SerializeTaggedParametricPart(Archive& ar, CParametricObj& object, bool tagged, std::uint32_t own_schema);

// The bounding-box size of a parametric object's children in its own frame.
void GetChildrenExtent(const CGroupObj& object, double size[3]);

}  // namespace modeller
