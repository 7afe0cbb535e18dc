// The crossflow (tangential) fan: a long box-shaped unit closed at its ends by solid side panels,
// thin plate panels on its bottom, top, front and back, air entering through open strips of the
// top (and optionally the front and back) and leaving through the outlet strip at the bottom of
// the front, a planar fan carrying the fan's set.
#pragma once

#include <cstdint>

#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/objects/parametric/parametric_kind.hpp"

namespace modeller {

class CCrossflowFanLayout : public CLayoutKind<CCrossflowFanLayout> {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;

  CCrossflowFanLayout() = default;
  CCrossflowFanLayout(const CCrossflowFanLayout& other);
  void serialize(Archive& ar) override;
  void SetDefaults(IModelDocument* document) override;
  // Panels thinner than the model's tolerance are left open; the flags below say which.
  void BuildChildren(CParametricObj& owner) override;
  bool GetInitialTemperatureProp(ScalarView& out) override { return InitialTemperatureOf(panelProps.get(), out); }
  bool IsEmissivityUpdateNeeded(double threshold) const override;
  void UpdateEmissivity(double threshold) override;
  bool GetExtent(double& x, double& y, double& z) const override;
  bool CanResizeAlong(int) const override { return true; }
  bool IsEqual(const CObjLayout& other) const override;

  // The lengths an engineer may give (the dialog's rules): a file's others build nothing.
  bool HasBuildableLengths() const;
  double InnerLength() const { return size[0] - leftPanel - rightPanel; }

  Ref<CModelProps> fanProps;         // the outlet's, shared with the "Fan" child
  Ref<CModelProps> sidePanelProps;   // template of the two side panels
  Ref<CModelProps> panelProps;       // template of the plate panels
  double size[3] = {0.3, 0.1, 0.1};  // Sx = L1 + L3 + L4, Sy = L2, Sz = L6
  double leftPanel = 0.01;           // L3
  double rightPanel = 0.05;          // L4
  double outletHeight = 0.05;        // L5
  double topInlet = 0.1;             // L9, the open strip of the top next to the back
  double frontInlet = 0.0;           // L8, open at the top of the front
  double backInlet = 0.0;            // L7, open at the top of the back
  // Set by the last build: which panels it left open.
  std::int32_t noTopPanel = 1, noFrontPanel = 0, noBackPanel = 0;
};

class CCrossflowFanObj : public CParametricKind<CCrossflowFanObj, CCrossflowFanLayout>, public ILayoutPropsRole {
 public:
  static const ClassInfo kClass;
  static constexpr std::uint32_t kSchema = 0;
  static constexpr std::int32_t kTypeStringId = 1460;  // "Crossflow Fan"

  CCrossflowFanObj() = default;
  CCrossflowFanObj(const CCrossflowFanObj& other) = default;
  std::int32_t GetImageIndex() const override;
  // Moves and resizes the panels in place; the children are not rebuilt.
  void SetSize(const double size[3]) override;

  // ILayoutPropsRole
  CProps_FANx* FanProps() override;

 protected:
  CModelProps* PowerSet() const override;  // the outlet fan's
};

}  // namespace modeller
