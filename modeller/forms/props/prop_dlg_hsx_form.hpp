// The heat source's property dialog without a window: its power and the way it is given (the
// power kinds 0 Constant, 1 T Curve, 2 Transient, 3 Joule Heating, chosen from the "Select Power
// Type" popup of button 11302), and the Joule dialog for the Joule parameters. Everything is
// edited on a private copy of the set, written back by OK or Apply only, so that Cancel discards
// a kind or Joule values chosen meanwhile.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/props/power_kinds_form.hpp"
#include "modeller/model/props/heat_source.hpp"

namespace modeller {

class CPropDlgHSxForm : public CPowerKindsForm {
 public:
  CPropDlgHSxForm(FormHost host, CProps_HSx& set);

 protected:
  void StoreProperties() override;

 private:
  CProps_HSx& set_;
};

// The Joule heating parameters of a heat source: current, its direction, resistivity and its
// temperature coefficient, reference and range temperatures. Always modal; stores into the set
// it was given on its own OK.
class CPropDlgJouleForm : public CPropDlgBaseForm {
 public:
  CPropDlgJouleForm(FormHost host, CProps_HSx& set);

 protected:
  void StoreProperties() override;

 private:
  CProps_HSx& set_;
  double current_ = 0, resistivity_ = 0, tempCoeff_ = 0, tref_ = 0, tlow_ = 0, thigh_ = 0;
  std::int32_t direction_ = 0;
};

}  // namespace modeller
