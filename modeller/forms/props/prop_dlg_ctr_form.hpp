// The contact resistance's property dialog without a window. One of four contact models shows its
// panel over one place: leads, pins or balls (an area and a conductivity), an interface material
// (a conductivity), a specified resistivity, an air gap (nothing). Switching the model converts
// the effective conductivity of the model left into the new model's value, so the contact
// behaves the same until a number is changed.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CCompObj;
class CProps_CTR;

namespace ctr_controls {
inline constexpr int kModel = 10894, kMaterial = 10506;
// Panels by model.
inline constexpr int kLeadsPanel = 0, kInterfacePanel = 1, kResistivityPanel = 2, kAirGapPanel = 3;
inline constexpr int kLeadsArea = 10900, kConductivity = 10471;  // leads (the conductivity also the interface's)
inline constexpr int kResistivity = 10909;                          // resistivity panel
}  // namespace ctr_controls

// The effective conductivity of a contact model for a face of area `face` with the fluid's
// conductivity `fluid` (W/(m K)); the contact's thickness and values as its set holds them.
struct ContactValues {
  double leadsArea = 0, leadsConductivity = 0, interfaceConductivity = 0, resistivity = 0, thickness = 0;
};
double EffectiveConductivity(std::int32_t model, const ContactValues& v, double face, double fluid);
// Gives `model` the value that yields the effective conductivity `k`; false (nothing changed)
// when that would divide by zero.
bool TakeEffectiveConductivity(std::int32_t model, double k, ContactValues& v, double face, double fluid);

class CPropDlgCTRForm : public CPropDlgBaseForm {
 public:
  // `comp` gives the face area the conversions use (none: no conversion).
  CPropDlgCTRForm(FormHost host, CProps_CTR& contact, CCompObj* comp);

  std::int32_t Model() const { return model_; }

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  void ConvertFrom(std::int32_t previous);

  CProps_CTR& contact_;
  CCompObj* comp_;
  std::int32_t model_ = 0;
  ContactValues values_;
};

}  // namespace modeller
