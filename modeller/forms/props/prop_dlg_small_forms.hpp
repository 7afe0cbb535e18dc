// Three small property dialogs without a window: the heat pipe (its thermal resistance and wall
// material), the submodel (the file its boundary conditions are written to, shown absolute and
// stored relative to the project file) and the monitor probe (the colour and line style of its
// curves and the variables it records).
#pragma once

#include <string>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CKelviaDoc;
class CProps_HPP;
class CProps_MPO;
class CProps_SMO;

namespace hpp_controls {
inline constexpr int kResistance = 11345, kMaterial = 11346;
}
namespace smo_controls {
inline constexpr int kFile = 10504, kBrowse = 10503;
// Our own message: a file the solver could not be given (outside the project's folder, or none).
inline constexpr int kFileOutsideProject = 20504;
inline constexpr const char* kFilter = "Boardwise project files (*.hcb)|*.hcb|All files (*.*)|*.*|";
}  // namespace smo_controls
namespace mpo_controls {
inline constexpr int kColor = 10660, kStyle = 10661;
// The rows of the variables list, by their texts' numbers; each sets its bit.
inline constexpr int kTemperature = 949, kPressure = 950, kVelocity = 951;
inline constexpr int kNoVariable = 948;
}  // namespace mpo_controls

class CPropDlgHPPForm : public CPropDlgBaseForm {
 public:
  CPropDlgHPPForm(FormHost host, CProps_HPP& pipe);

 protected:
  Check Validate() override;
  void StoreProperties() override;

 private:
  CProps_HPP& pipe_;
  double resistance_ = 0;
  std::int32_t material_ = 0;
};

class CPropDlgSMOForm : public CPropDlgBaseForm {
 public:
  CPropDlgSMOForm(FormHost host, CProps_SMO& submodel);

 protected:
  Check Validate() override;
  void StoreProperties() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  std::string ProjectPath() const;
  // The typed path as the set stores it; none when the solver could not be given it.
  std::optional<std::string> Stored() const;

  CProps_SMO& submodel_;
};

class CPropDlgMPOForm : public CPropDlgBaseForm {
 public:
  CPropDlgMPOForm(FormHost host, CProps_MPO& probe);

  std::int32_t Color() const { return color_; }
  // The colour button's choice (0x00BBGGRR).
  void SetColor(std::int32_t color) { color_ = color; }

 protected:
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;

 private:
  CProps_MPO& probe_;
  std::int32_t color_ = 0, style_ = 0;
  std::int32_t variables_[3] = {0, 0, 0};
};

}  // namespace modeller
