#include "modeller/forms/parametric/crossflow_fan_dlg_form.hpp"

#include <algorithm>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"

namespace modeller {

namespace cf = crossflow_controls;
namespace u = unit_categories;

namespace crossflow_fan_dlg_form {
enum Length { L1, L2, L3, L4, L5, L6, L7, L8, L9 };
// A failed fan disables every control of its face but the switch itself.
constexpr int kDisabledWhenFailed[] = {cf::kFlowSpec, cf::kFlow,     cf::kFlowCurve, cf::kDerivedVelocity,
                                       cf::kVelocity, cf::kTurbulence, cf::kPower,   cf::kPowerTable};

bool OnInletsPage(int id) { return std::find(std::begin(cf::kLengths), std::end(cf::kLengths), id) != std::end(cf::kLengths); }
bool OnPropertiesPage(int id) {
  return id == cf::kFailed || std::find(std::begin(kDisabledWhenFailed), std::end(kDisabledWhenFailed), id) !=
                                  std::end(kDisabledWhenFailed);
}
}  // namespace crossflow_fan_dlg_form

namespace cfd = crossflow_fan_dlg_form;

int CCrossflowFanDlgForm::LastPage() const { return RememberedPage(kMemoryName, cf::kPageCount); }
void CCrossflowFanDlgForm::SetLastPage(int page) const { RememberPage(kMemoryName, std::clamp(page, 0, cf::kPageCount - 1)); }
const char* CCrossflowFanDlgForm::PageTitle(int page) {
  static const char* const kTitles[cf::kPageCount] = {"Inlets/Outlet", "Properties"};
  return page >= 0 && page < cf::kPageCount ? kTitles[page] : "";
}

CCrossflowFanDlgForm::CCrossflowFanDlgForm(FormHost host, CCrossflowFanObj& object)
    : CFanFaceDlgForm(std::move(host), object) {
  AddChoice(cf::kPages, &page_, {PageTitle(0), PageTitle(1)});
  for (int i = 0; i < 9; ++i) AddField(cf::kLengths[i], u::kLength, &l_[i]);
  AddFanFaceFields("Fan Curve");
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption("Crossflow Fan");
}

CCrossflowFanLayout& CCrossflowFanDlgForm::Working() const {
  return static_cast<CCrossflowFanLayout&>(working_.Copy());
}

// The dialog's own fan.
CProps_FAN* CCrossflowFanDlgForm::Fan() const { return dynamic_cast<CProps_FAN*>(Working().fanProps.get()); }

std::span<const int> CCrossflowFanDlgForm::DisabledWhenFailed() const { return cfd::kDisabledWhenFailed; }

void CCrossflowFanDlgForm::OnOpen() {
  working_.Install();
  const CCrossflowFanLayout& w = Working();
  l_[cfd::L1] = w.size[0] - w.leftPanel - w.rightPanel;
  l_[cfd::L2] = w.size[1];
  l_[cfd::L3] = w.leftPanel;
  l_[cfd::L4] = w.rightPanel;
  l_[cfd::L5] = w.outletHeight;
  l_[cfd::L6] = w.size[2];
  l_[cfd::L7] = w.backInlet;
  l_[cfd::L8] = w.frontInlet;
  l_[cfd::L9] = w.topInlet;
  LoadFanFace();
  page_ = LastPage();
}

bool CCrossflowFanDlgForm::TypedOutletArea(double& area) const {
  double l1 = 0, l5 = 0;
  const FormControl* c1 = Controls().Find(cf::kLengths[cfd::L1], kDialogItself);
  const FormControl* c5 = Controls().Find(cf::kLengths[cfd::L5], kDialogItself);
  if (c1 == nullptr || c5 == nullptr || !common::ParseDouble(c5->text.substr(0, 63).c_str(), l5) ||
      !common::ParseDouble(c1->text.substr(0, 63).c_str(), l1))
    return false;
  const common::CUnitsTable& units = *Host().units;
  area = units.ToSICurrent(u::kLength, l1, false) * units.ToSICurrent(u::kLength, l5, false);
  return true;
}

void CCrossflowFanDlgForm::ClearVelocityWithoutOutlet() {
  double area = 0;
  if (TypedOutletArea(area) && area == 0) Controls().FindIn(cf::kDerivedVelocity, kDialogItself)->text.clear();
}

void CCrossflowFanDlgForm::SelectPage(int page) {
  if (page < 0 || page >= cf::kPageCount) return;
  page_ = page;
  Controls().FindIn(cf::kPages, kDialogItself)->value = page;
  AfterLoad();
}

void CCrossflowFanDlgForm::AfterLoad() {
  for (FormControl& c : Controls().All()) {
    if (cfd::OnInletsPage(c.id)) c.shown = page_ == cf::kInletsPage;
    else if (cfd::OnPropertiesPage(c.id)) c.shown = page_ == cf::kPropertiesPage;
  }
  FanFaceAfterLoad(page_ == cf::kPropertiesPage);
  ClearVelocityWithoutOutlet();
}

PressOutcome CCrossflowFanDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    // The outlet is L1 x L5: L3 and L4 leave the velocity as it is.
    if (id == cf::kLengths[cfd::L1] || id == cf::kLengths[cfd::L5]) OutletChanged();
    else (void)CFanFaceDlgForm::OnControl(event);
    ClearVelocityWithoutOutlet();
    return std::nullopt;
  }
  if (id != cf::kPages) return CFanFaceDlgForm::OnControl(event);
  SelectPage(Control(id)->value);
  return std::nullopt;
}

Check CCrossflowFanDlgForm::ValidateInlets() const {
  namespace m = form_messages;
  const double* l = l_;
  const auto at = [](int i) { return cf::kLengths[i]; };
  if (!(l[cfd::L5] > 0)) return WarnAndFocus(m::kGreaterThanZero, at(cfd::L5));
  for (int i : {cfd::L9, cfd::L8, cfd::L7})
    if (!(l[i] >= 0)) return WarnAndFocus(m::kNotNegative, at(i));
  for (int i : {cfd::L6, cfd::L4, cfd::L3, cfd::L1, cfd::L2})
    if (!(l[i] > 0)) return WarnAndFocus(m::kGreaterThanZero, at(i));
  if (l[cfd::L5] + l[cfd::L8] > l[cfd::L2])
    return Refusal{cf::kOutletPastL2, "(L5 + L8) should not exceed L2.", at(cfd::L5)};
  if (l[cfd::L7] > l[cfd::L2]) return Refusal{cf::kL7PastL2, "L7 should not exceed L2.", at(cfd::L7)};
  if (l[cfd::L9] > l[cfd::L6]) return Refusal{cf::kL9PastL6, "L9 should not exceed L6.", at(cfd::L9)};
  if (!(l[cfd::L7] > 0 || l[cfd::L8] > 0 || l[cfd::L9] > 0))
    return Refusal{cf::kNoInlet, "At least one of the inlets (L7, L8 or L9) should be greater 0.", at(cfd::L7)};
  return std::nullopt;
}

Check CCrossflowFanDlgForm::Validate() {
  pageConfirmed_ = page_;
  if (Check r = ValidateInlets()) {
    SelectPage(cf::kInletsPage);
    return r;
  }
  if (Check r = ValidateFanFace()) {
    SelectPage(cf::kPropertiesPage);
    return r;
  }
  SelectPage(pageConfirmed_);
  return std::nullopt;
}

void CCrossflowFanDlgForm::StoreProperties() {
  SetLastPage(pageConfirmed_);
  CCrossflowFanLayout& w = Working();
  w.outletHeight = l_[cfd::L5];
  w.topInlet = l_[cfd::L9];
  w.frontInlet = l_[cfd::L8];
  w.backInlet = l_[cfd::L7];
  w.leftPanel = l_[cfd::L3];
  w.rightPanel = l_[cfd::L4];
  w.size[0] = l_[cfd::L4] + l_[cfd::L3] + l_[cfd::L1];
  w.size[1] = l_[cfd::L2];
  w.size[2] = l_[cfd::L6];
  StoreFanFace();
  working_.Store(working_.OpeningName(), Host().doc);
}

}  // namespace modeller
