// The package layout base: what every IC package kind shares (its name, its size, the choice of
// the detailed or the compact model with the compact model's options and results), and the
// builders every kind's rebuild uses for its parts.
#pragma once

#include <cstdint>
#include <string>

#include "common/archive/record_of.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/packages/compact_model.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

class CProps_RES;

namespace package_kinds {
inline constexpr std::int32_t kResistor = 0, kDelphi = 1, kBga = 2, kDip = 3, kQfp = 4, kTO = 5;
}
// Every generated part carries this mark.
inline constexpr std::uint32_t kGeneratedPartFlag = 0x1000;

// The display-name string id of a kind; 4922 for any other value.
std::int32_t GetPackageKindNameId(std::int32_t kind);

class CChipObjLayout : public common::RecordOf<CChipObjLayout, 2, CObjLayout> {
 public:
  static const ClassInfo kClass;
  enum ModelMode : std::int32_t { kDetailed = 0, kCompact = 1 };
  enum CompactType : std::int32_t { kVornholt14R = 0, kVornholt2RPlus = 1, kJedec2R = 2, kCustom2R = 3 };

  CChipObjLayout() = default;
  CChipObjLayout(const CChipObjLayout& other);
  void serialize(Archive& ar) override;
  CObjLayout* Clone() const override { return new CChipObjLayout(*this); }
  void SetDefaults(IModelDocument* document) override;
  void SetDefaultsSized(IModelDocument* document, double x, double y, double z) override;
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int) const override { return true; }
  bool IsEqual(const CObjLayout& other) const override;

  virtual std::int32_t GetPackageKind() const { return -1; }
  // The smallest size along each axis, by the document's length tolerance.
  virtual void GetMinSize(const IModelDocument* document, double out[3]) const;
  bool IsSizeValid(int axis, const IModelDocument* document) const;
  // The set whose heat is the package's power (parameter 7); null when the kind keeps it apart.
  virtual CModelProps* PowerHolder() const { return nullptr; }

  void SetNameAndSize(const std::string& text, double size_y, double size_x, double size_z);
  bool IsEqualBase(const CChipObjLayout& other) const;

  std::string name;
  double sizeX = 0, sizeY = 0, sizeZ = 0;  // m
  std::int32_t modelMode = kDetailed;
  std::int32_t compactType = kVornholt2RPlus;
  std::int32_t freeConvection = 0;
  std::int32_t heatSink = 0;
  CCompactModel compactModel;

 protected:
  // The base part as stored under `schema`.
  void SerializeChipPart(Archive& ar, std::uint32_t schema);
  // Every kind writes the base's class tag and part first; loading reads the part under the
  // schema stored with the tag.
  void SerializeChipBase(Archive& ar);
};

// The most parts of one kind a stored package may ask for (balls, leads, rows of them): more
// would build for minutes and take gigabytes, so a file asking for it is refused.
inline constexpr std::int32_t kMostPackageParts = 100000;
void CheckPartCount(Archive& ar, std::int32_t count, const char* what);

// Reads one archived object that must be a package layout (held by the caller).
Ref<CChipObjLayout> ReadChipObjLayout(Archive& ar);

// A new set of `kind` with the document's defaults and, for a solid block or a plate, the
// conductivity (and for the block the density and heat) of material `row`.
Ref<CModelProps> CreatePackageProps(IModelDocument* document, std::int32_t kind, std::int32_t row);
// A plate's thickness, its three conductivities and the emissivity of both faces.
void SetPlateLayerProps(CModelProps* plate, double thickness, double conductivity, double emissivity);
Ref<CModelProps> NewPlateLayer(IModelDocument* document, double thickness, double conductivity);
// The x conductivity of a solid block or plate (0 for other sets).
double ConductivityX(const CModelProps* set);
// A solid block's conductivity as its dependent value gives it at argument 0.
double DependentConductivity(const CModelProps* set);
// A conducting solid block (not held at a temperature) with a conductivity.
bool IsThermallyActive(const CModelProps* set);
// A copy of `set` (a solid block) with all three conductivities `k`.
Ref<CModelProps> CloneWithConductivity(const CModelProps* set, double k);
// The kinds' shared rule for the emissivity update of small parts: the body's set radiates,
// conducts and the threshold passes the body's largest size.
bool SmallBodyRadiates(const CModelProps* body, double threshold, double largest_size);

// Older files held the die's power as a plain value (`old`); schema 1 adds an object value and
// a transient switch, read here. The die's heat source takes them.
void ReadOldDiePower(Archive& ar, std::uint32_t schema, const CDependentPropImpl& old, CModelProps* die);
// An old file's one conductivity: the x component of a solid block, or all three.
void SetOldConductivity(CModelProps* set, double k, bool all_axes);

// Where a rebuild's parts go: children in the detailed model, solids of the compact model in the
// compact one, nowhere when the user gave the resistances.
class PackagePartSink {
 public:
  PackagePartSink(CChipObjLayout& layout, CParametricObj& owner);
  bool Detailed() const { return layout_.modelMode == CChipObjLayout::kDetailed; }
  bool Listing() const { return !Detailed() && layout_.compactType != CChipObjLayout::kCustom2R; }

  // A part: a child holding `set` (into `group` when given) and a solid of conductivities `k`.
  void Add(CModelProps* set, const std::string& name, const double at[3], const double size[3], const double k[3],
           std::int32_t kind, double power_fraction, CGroupObj* group = nullptr);
  void Add(CModelProps* set, const std::string& name, const double at[3], const double size[3], double k,
           std::int32_t kind, double power_fraction, CGroupObj* group = nullptr);

 private:
  CChipObjLayout& layout_;
  CParametricObj& owner_;
};

// A generated box (a rectangle for a plate set) in the package frame, appended to the owner
// after its generated children, or to a group at its end.
void AddLayoutBox(CParametricObj* owner, CGroupObj* group, CModelProps* set, const double at[3], const double size[3],
                  const std::string& name);

// The compact model's end of a rebuild: runs the program unless the resistances are the
// user's, then the one resistor block replacing the package. `side_resistance` serves the
// 14-resistor type; the others get 1e10.
void BuildResistorBlock(CChipObjLayout& layout, CParametricObj& owner, const CModelProps* mold, const CModelProps* die,
                        double side_resistance);

// The run context of the document holding `owner` (none outside a document: no program).
TessarRunContext TessarContextFor(const CNodeObj& owner);

}  // namespace modeller
