// What every parametric kind declares alike, said once: its archive class, its copy, its type
// string, the size lock and the class of its layout. A kind derives as
//   class CLedObj : public CParametricKind<CLedObj, CLedLayout>
// and its layout as
//   class CLedLayout : public CLayoutKind<CLedLayout>
// and overrides only what differs.
#pragma once

#include "common/archive/archive_helpers.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

template <class Self>
class CLayoutKind : public CObjLayout {
 public:
  const ClassInfo& runtimeClass() const override { return Self::kClass; }
  CObjLayout* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
};

template <class Self, class LayoutT>
class CParametricKind : public CParametricObj {
 public:
  const ClassInfo& runtimeClass() const override { return Self::kClass; }
  CNodeObj* Clone() const override { return new Self(static_cast<const Self&>(*this)); }
  // The parametric object's tagged part; kinds with older schemas of their own override it.
  void serialize(Archive& ar) override {
    if (ar.isLoading()) common::CheckObjectSchema(ar, Self::kSchema);
    SerializeTaggedParametricPart(ar, *this, true, 0);
  }
  std::int32_t GetTypeStringId() const override { return Self::kTypeStringId; }
  std::int32_t GetKindStringId() const override { return Self::kTypeStringId; }
  bool IsValidSize(const double[3]) const override { return true; }
  void GetSize(double size[3]) const override { GetChildrenExtent(*this, size); }
  bool IsResizable() const override { return !HasFlags(node_flags::kSizeLocked); }

  LayoutT* Layout() const { return dynamic_cast<LayoutT*>(GetLayout()); }

 protected:
  // Over a new layout of the kind, its size free to be edited.
  CParametricKind() : CParametricKind(new LayoutT) {}
  explicit CParametricKind(LayoutT* layout) : CParametricObj(layout) { SetFlags(0, node_flags::kSizeLocked); }
  CParametricKind(const CParametricKind&) = default;
};

}  // namespace modeller
