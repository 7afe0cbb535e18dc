// The model root: a package holding the enclosure (a box whose six walls are enclosure sides,
// each showing one side component and carrying objects mounted on it) and the interior.
#pragma once

#include <array>

#include "common/archive/record_of.hpp"
#include "common/archive/value_range.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/boundary_data.hpp"

namespace modeller {

// An enclosure's size on each axis, as the dialog takes it and the reader reads it: a box the
// grid can divide, no smaller than a micrometre and no larger than the largest model.
inline constexpr double kMinEnclosureSize = 1.0e-6;
inline constexpr common::ValueRange kEnclosureSizes[3] = {
    {"Enclosure size X", kMinEnclosureSize, common::kMaxModelLength},
    {"Enclosure size Y", kMinEnclosureSize, common::kMaxModelLength},
    {"Enclosure size Z", kMinEnclosureSize, common::kMaxModelLength}};

class CESideObj;
class CEnclosureObj;
class CInteriorObj;

class CPackageObj : public common::RecordOf<CPackageObj, 2, CGroupObj> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kFlags = 0x7FC0;

  CPackageObj();
  CPackageObj(const CPackageObj& other);
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CPackageObj(*this); }
  bool IsValidSize(const double size[3]) const override;
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  std::int32_t GetImageIndex() const override { return 15; }
  std::int32_t GetTypeStringId() const override { return 677; }
  bool IsParamSupported(std::int32_t id) const override { return id >= param_ids::kSizeX && id <= param_ids::kSizeZ; }
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;
  void FromJson(const Json& object) override;
  // The enclosure dialog, modal, set by the window layers (the program's services); none without them.
  bool HasPropertyDialog() const override;
  bool IsPropertyDialogModal() const override { return true; }
  bool EditProperties(IModelDocument* document, CParentWindow* parent) override;

  void Create(const double size[3]);
  bool FindParts();
  // The enclosure's sides take the document's settings.
  void InitForDocument(IModelDocument& doc);
  CEnclosureObj* GetEnclosure() const { return enclosure_; }
  CInteriorObj* GetInterior() const { return interior_; }
  CSmBoundaryData* GetBoundaryData() const;
  void ApplyBoundaryData(CSmBoundaryData* data);
  // The box of the objects mounted on the sides and placed in the interior (the enclosure's own
  // size does not count).
  void GetContentBounds(TBox3D& out) const;
  // Placements of every mounted and interior object, sides first, for a change of size.
  void SavePlacements(std::vector<CTransform>& out) const;
  void RestorePlacements(const std::vector<CTransform>& list);
  // Moves interior objects by the offset and slides mounted objects within their walls.
  void ShiftContents(const double offset[3]);

 private:
  CEnclosureObj* enclosure_ = nullptr;
  CInteriorObj* interior_ = nullptr;
};

class CEnclosureObj : public common::RecordOf<CEnclosureObj, 1, CGroupObj> {
 public:
  static const ClassInfo kClass;

  CEnclosureObj();
  CEnclosureObj(const CEnclosureObj& other);
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CEnclosureObj(*this); }
  bool IsValidSize(const double size[3]) const override {
    return kEnclosureSizes[0].Holds(size[0]) && kEnclosureSizes[1].Holds(size[1]) && kEnclosureSizes[2].Holds(size[2]);
  }
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  std::int32_t GetImageIndex() const override { return 16; }
  std::int32_t GetTypeStringId() const override { return 669; }
  void ClipChildBounds(TBox3D& box, const CTransform& frame) const override;
  bool IsParamSupported(std::int32_t) const override { return false; }
  bool IsEqual(const CNodeObj& other) const override;
  void FromJson(const Json& object) override;
  void ToJson(Json& object) const override;

  void Create(const double size[3]);
  bool FindSides();
  CESideObj* GetSide(int index) const { return sides_[index]; }
  CESideObj* GetSideOf(int axis, int end) const { return sides_[2 * axis + end]; }
  CSmBoundaryData* GetBoundaryData() const { return data_.get(); }
  void SetBoundaryData(CSmBoundaryData* data);

 private:
  double size_[3] = {0, 0, 0};
  std::array<CESideObj*, 6> sides_{};
  Ref<CSmBoundaryData> data_;
};

class CESideObj : public common::RecordOf<CESideObj, 2, CGroupObj> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kFlags = 0x77E0;
  static constexpr std::uint32_t kComponentFlags = 0x255E0;
  static constexpr std::array<std::int32_t, 6> kSideKinds{kPropsEWP, kPropsEVT, kPropsEFN, kPropsEOP, kPropsESW, kPropsECY};

  CESideObj();
  CESideObj(const CESideObj& other);
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CESideObj(*this); }
  bool IsValidSize(const double[3]) const override { return true; }
  void SetSize(const double size[3]) override;
  void GetSize(double[3]) const override {}
  std::int32_t GetImageIndex() const override { return 17; }
  std::int32_t GetTypeStringId() const override { return 670; }
  void ClipChildBounds(TBox3D& box, const CTransform& frame) const override;
  bool IsInReportList(const CNodeObj* root) const override;
  bool IsEqual(const CNodeObj& other) const override;
  void FromJson(const Json& object) override;

  void InitSide();
  // Every alternative set takes the document's settings (ambient temperature).
  void InitForDocument(IModelDocument& doc);
  void SetSideKind(std::int32_t kind);
  std::int32_t GetSideKind() const;
  CModelProps* FindSideProps(std::int32_t kind) const;
  CCompObj* GetSideComp() const { return comp_; }

 private:
  void NameComponent();
  CCompObj* comp_ = nullptr;
  std::array<Ref<CModelProps>, 6> alternatives_;
};

class CInteriorObj : public common::RecordOf<CInteriorObj, 1, CGroupObj> {
 public:
  static const ClassInfo kClass;

  CInteriorObj();
  CInteriorObj(const CInteriorObj& other) : Record(other) { box_.SetZero(); }
  void serialize(Archive& ar) override;
  CNodeObj* Clone() const override { return new CInteriorObj(*this); }
  bool IsValidSize(const double[3]) const override { return true; }
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;
  std::int32_t GetImageIndex() const override { return 18; }
  std::int32_t GetTypeStringId() const override { return 673; }
  void ClipChildBounds(TBox3D& box, const CTransform& frame) const override;

  void Init();

 private:
  TBox3D box_;
};

// Drops the children of a group (recursively) that do not fit into a box; false when nothing is left.
bool ClipSubtreeToBox(CNodeObj* node, const TBox3D& box, const CTransform& frame);
// One package read with the class check of the package (bad class for any other stored class).
void ReadPackageObj(Archive& ar, Ref<CPackageObj>& out);

}  // namespace modeller
