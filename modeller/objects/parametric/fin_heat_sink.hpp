// The plate-fin and pin-fin heat sink: a base plate with a regular array of plates or pins on
// top (extruded or bonded, optionally tapered), or in place of the fins a compact model of a
// porous block and plates. One layout serves both sink types.
#pragma once

#include <cstdint>

#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CModelProps;

class CHeatSinkPinsLayout : public CLayoutKind<CHeatSinkPinsLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 7;
  enum SinkType : std::int32_t { kPlateFin = 0, kPinFin = 1 };
  // More fins than this make no sink an engineer builds; a file or an entry asking for them is refused.
  static constexpr std::int64_t kMaxFinCount = 100000;

  CHeatSinkPinsLayout() = default;
  CHeatSinkPinsLayout(const CHeatSinkPinsLayout& other);
  void serialize(Archive& ar) override;
  void SetDefaults(IModelDocument* document) override;
  void SetDefaultsSized(IModelDocument* document, double x, double y, double z) override;
  void BuildChildren(CParametricObj& owner) override;
  bool GetInitialTemperatureProp(ScalarView& out) override {
    return InitialTemperaturesOf({baseMaterial.get(), finMaterial.get()}, out);
  }
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int) const override { return true; }
  bool IsEqual(const CObjLayout& other) const override;
  bool IsSameGeometry(const CHeatSinkPinsLayout& other) const;

  void ApplyDerivedDefaults();
  // The centre-to-centre spacing the base leaves (0 with a single column or row).
  double ComputePitchAcross() const;
  double ComputePitchAlong() const;
  bool UpdatePitchAcross();
  bool UpdatePitchAlong();
  bool UpdateFinLength();
  // The fit tests of the sink's dialogs: the fins stand apart by at least 1.01 times their width
  // across (their length along; plates have no pitch along), and plates are no longer than the
  // base leaves between the margins. Each stores the pitch or plate length only when it holds.
  bool FitsWidthwise() { return UpdatePitchAcross(); }
  bool FitsLengthwise() { return UpdatePitchAlong(); }
  bool FitPlateLength() { return UpdateFinLength(); }
  // The width of one fin as built (a tapered cylinder: the mean of base and tip widths).
  double BuiltFinWidth() const;
  bool IsPlate() const { return sinkType == kPlateFin; }

  Ref<CModelProps> baseMaterial, finMaterial, contactProps;
  double baseThickness = 0.0;
  double finSize[3] = {0.0, 0.0, 0.0};  // width (x), length (y), height (z)
  std::int32_t pinShape = -1;
  std::int32_t countAcross = 0, countAlong = 0;
  double marginLeft = 0.0, marginRight = 0.0, marginFront = 0.0, marginBack = 0.0;
  double offsetAcross = 0.0, offsetAlong = 0.0;
  std::int32_t sinkType = kPinFin;
  double baseWidth = 0.0, baseLength = 0.0;
  std::int32_t tapered = 0;
  double tipWidth = 0.0;
  std::int32_t fabrication = 0;  // 0 extruded or cast, 1 bonded
  double grooveWidth = 0.0, grooveDepth = 0.0;
  std::int32_t minCellsBetween = 0, minCellsHeight = 0, minCellsLength = 0;
  std::int32_t converted = 0;
  double pitchAcross = 0.0, pitchAlong = 0.0;
  std::int32_t invalid = 0;  // a converted layout that cannot be rebuilt as a regular sink
  std::int32_t useCompactModel = 0;

 private:
  void ConvertOld();
  CModelProps* FinSet() const { return fabrication == 1 ? finMaterial.get() : baseMaterial.get(); }
};

class CHeatSinkPinsObj : public CParametricKind<CHeatSinkPinsObj, CHeatSinkPinsLayout>,
                         public IOriginPlacedRole,
                         public IHeatSinkPinsRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 4;
  static constexpr std::int32_t kTypeStringId = 671;  // "Heat Sink"; a pin-fin sink's title is 1321

  CHeatSinkPinsObj() = default;
  CHeatSinkPinsObj(const CHeatSinkPinsObj& other) = default;
  void serialize(Archive& ar) override;
  std::int32_t GetImageIndex() const override { return 22; }
  std::int32_t GetTypeStringId() const override;  // 671 or 1321
  void SetSize(const double size[3]) override;
  void GetSize(double size[3]) const override;

  bool IsParamSupported(std::int32_t id) const override;
  std::int32_t GetParam(std::int32_t id, double& out) const override;
  std::int32_t SetParam(std::int32_t id, double value) override;

  void SetHeatSinkType(std::int32_t type);

  // IHeatSinkPinsRole: a tapered sink of an older version is rebuilt on loading.
  bool NeedsRebuild() const override;
  bool HasCylinderPins() const override;
  bool IsInvalidConversion() const override;
  void Rebuild() override { CParametricObj::Rebuild(); }
};

}  // namespace modeller
