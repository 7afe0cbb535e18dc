// The base of every model-tree node: name, nameplate label, flag word, 16-byte id, placement in
// the parent's frame, optional notes and a plain back pointer to the parent group; and the
// interfaces through which parametric studies, constraints, objective functions and the JSON
// form reach any node.
#pragma once

#include <cstdint>
#include <string>

#include "common/model-base/geometry.hpp"
#include "common/model-base/json_serializer.hpp"
#include "common/model-base/obj_base.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/model/context/model_document.hpp"
#include "platform/com/guid.hpp"

namespace modeller {

using common::Archive;
using common::ClassInfo;
using common::CTransform;
using common::Json;
using common::Ref;
using common::TBox3D;

// Bits of the node flag word.
namespace node_flags {
inline constexpr std::uint32_t kDisabled = 0x1;
inline constexpr std::uint32_t kHidden = 0x2;
inline constexpr std::uint32_t kCurrent = 0x4;
inline constexpr std::uint32_t kSelected = 0x8;
inline constexpr std::uint32_t kCollapsed = 0x10;
inline constexpr std::uint32_t kSizeLocked = 0x20;
inline constexpr std::uint32_t kPositionLocked = 0x40;
inline constexpr std::uint32_t kNoEnabledParam = 0x4000;
inline constexpr std::uint32_t kOwnMask = 0x7FFFF;
inline constexpr std::uint32_t kInternal = 0x100000;
inline constexpr std::uint32_t kUnlisted = 0x200000;
inline constexpr std::uint32_t kLeftOutOfPaths = kInternal | kUnlisted;
}  // namespace node_flags

class CDependentPropImpl;
class CGroupObj;
class CContainerObj;
class CParametricObj;
class CNewPcbObj;
class CNewPcbBoardGrp;
class CNodeNotes;
class CCompObj;
class IModelDocument;
class CParentWindow;
class CPropertyPanel;

class IParamProperty {
 public:
  virtual bool IsParamSupported(std::int32_t id) const = 0;
  virtual std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const = 0;
  virtual std::int32_t GetParam(std::int32_t id, double& out) const = 0;
  virtual std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) = 0;
  virtual std::int32_t SetParam(std::int32_t id, double value) = 0;

 protected:
  ~IParamProperty() = default;
};

class IConstraint {
 public:
  virtual bool IsConstraintSupported(std::int32_t kind) const = 0;
  virtual bool GetConstraintValue(std::int32_t kind, double& out) const = 0;

 protected:
  ~IConstraint() = default;
};

class IObjFunc {
 public:
  virtual bool IsObjFuncSupported(std::int32_t kind) const = 0;

 protected:
  ~IObjFunc() = default;
};

class CNodeObj : public common::CObjBase, public IParamProperty, public IConstraint, public IObjFunc,
                 public common::IJsonSerializer, public IDocumentMember {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 3;

  CNodeObj();
  CNodeObj(const CNodeObj& other);
  CNodeObj& operator=(const CNodeObj&) = delete;
  ~CNodeObj() override;

  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;
  // The node's own fields with a given schema (derived classes call it after their base tag).
  void SerializeNodePart(Archive& ar, std::uint32_t schema);

  virtual CNodeObj* Clone() const { return new CNodeObj(*this); }
  virtual CCompObj* AsCompObj() { return nullptr; }
  virtual CGroupObj* AsGroupObj() { return nullptr; }
  virtual CContainerObj* AsContainerObj() { return nullptr; }
  // Parametric objects live in a layer above; they answer themselves.
  virtual CParametricObj* AsParametric() { return nullptr; }
  // The layered circuit board and its board group (they live in a layer above).
  virtual CNewPcbObj* AsNewPcb() { return nullptr; }
  virtual CNewPcbBoardGrp* AsBoardGroup() { return nullptr; }
  virtual bool IsValidSize(const double size[3]) const;
  virtual void SetSize(const double size[3]);
  virtual void GetSize(double size[3]) const;
  virtual bool CanBeCurrent() const { return false; }
  virtual bool IsPlanar() const { return false; }
  virtual void GetBounds(TBox3D& box, const CTransform& frame) const;
  virtual void GetActiveBounds(TBox3D& box, const CTransform& frame) const;
  virtual double GetMass() const { return 0.0; }
  virtual std::int32_t GetImageIndex() const { return -1; }
  virtual std::int32_t GetTypeStringId() const { return -1; }
  virtual bool HasPropertyDialog() const { return false; }
  // Modal property dialog; true when closed with OK.
  virtual bool EditProperties(IModelDocument* document, CParentWindow* parent);
  // Modeless property dialog as a child of `parent`; null when there is none or it failed.
  // Objects whose dialog is modal only (the model's root) say so: the document runs
  // EditProperties for them where others get their modeless panel.
  virtual bool IsPropertyDialogModal() const { return false; }
  virtual CPropertyPanel* CreatePropertyPanel(IModelDocument* document, CParentWindow* parent);
  // Runs the notes dialog (notes made when missing, dropped when left empty); false only when
  // the dialog could not be created.
  virtual bool EditNotes(CParentWindow* parent);
  // Title of the settings that can be copied between selected objects; 0 when the node has none.
  virtual std::int32_t GetSelectedPropertiesTitleId() const { return 0; }
  bool HasSelectedProperties() const { return GetSelectedPropertiesTitleId() != 0; }
  virtual void SetFlags(std::uint32_t set, std::uint32_t clear) { flags_ = (flags_ | set) & ~clear; }
  // Whether the node's path name below `root` is listed by the document's report settings.
  virtual bool IsInReportList(const CNodeObj* root) const;
  // Structural equality of what is stored (name, label, flags, placement, id, notes' text).
  virtual bool IsEqual(const CNodeObj& other) const;

  // IParamProperty
  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParamDependent(std::int32_t id, CDependentPropImpl& out) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParamDependent(std::int32_t id, const CDependentPropImpl& value) override;
  std::int32_t SetParam(std::int32_t id, double value) override;
  // IConstraint
  bool IsConstraintSupported(std::int32_t kind) const override;
  bool GetConstraintValue(std::int32_t kind, double& out) const override;
  // IObjFunc
  bool IsObjFuncSupported(std::int32_t kind) const override;
  // IJsonSerializer
  void FromJson(const Json& object) override;
  void ToJson(Json& object) const override;

  const std::string& GetName() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& GetLabel() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  std::uint32_t GetFlags() const { return flags_; }
  bool HasFlags(std::uint32_t mask) const { return (flags_ & mask) != 0; }
  const GUID& GetId() const { return id_; }
  void SetId(const GUID& id) { id_ = id; }
  const CTransform& GetTransform() const { return transform_; }
  CTransform& Transform() { return transform_; }
  void SetTransform(const CTransform& t) { transform_ = t; }
  CGroupObj* GetParent() const { return parent_; }
  // The document whose tree holds the node: the top of the tree names it (the document sets it
  // on its trees' tops). A node taken out of a tree keeps the document it left until it enters
  // another tree; a node never in one has none.
  IModelDocument* GetDocument() const override;
  void SetDocument(IModelDocument* document) { document_ = document; }
  CNodeNotes* GetNotes() const { return notes_.get(); }
  void SetNotes(CNodeNotes* notes);

  CNodeObj* GetRoot();
  bool IsDescendantOf(const CNodeObj* node) const;
  // Takes the node out of its parent; the parent's reference passes to the caller (null when
  // the node had no parent).
  CNodeObj* DetachFromParent();
  CGroupObj* FindAncestorOfClass(const ClassInfo& info) const;

 protected:
  std::uint32_t flags_ = 0;

 private:
  friend class CGroupObj;
  std::string name_;
  std::string label_;
  CGroupObj* parent_ = nullptr;
  IModelDocument* document_ = nullptr;  // only on the top of a tree
  CTransform transform_;
  Ref<CNodeNotes> notes_;
  GUID id_{};
};

// Reads a reference-counted object into `out`. A new object is adopted; a reference to one read
// before is accepted only when that object is already held by someone (a reference to an object
// still being read would let a part own its own ancestor).
template <class T>
T* ReadCounted(Archive& ar, Ref<T>& out) {
  bool is_new = false;
  T* object = ar.readObjectOf<T>(&is_new);
  if (object != nullptr && !is_new && object->refCount() == 0)
    ar.fail(common::ArchiveCause::Generic, "\"" + object->runtimeClass().name + "\" refers to an object still being read");
  out.reset(object);
  return object;
}

void WriteGuid(Archive& ar, const GUID& id);
GUID ReadGuid(Archive& ar);

}  // namespace modeller
