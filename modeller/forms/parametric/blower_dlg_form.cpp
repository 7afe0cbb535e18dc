#include "modeller/forms/parametric/blower_dlg_form.hpp"

#include "common/archive/value_range.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/parametric/blower.hpp"

namespace modeller {

namespace bc = blower_controls;
namespace u = unit_categories;

namespace blower_dlg_form {
// What a failed fan leaves usable: the restart choice and the flow edit of a given flow.
constexpr int kDisabledWhenFailed[] = {bc::kFlowSpec, bc::kTurbulence, bc::kPower, bc::kPowerTable};
}  // namespace blower_dlg_form

CBlowerObjDlgForm::CBlowerObjDlgForm(FormHost host, CBlowerObj& object) : CFanFaceDlgForm(std::move(host), object) {
  for (const auto& [id, member] : {std::pair{bc::kLength, &length_}, {bc::kWidth, &width_},
                                   {bc::kInletDiameter, &inletDiameter_}, {bc::kOutletHeight, &outletHeight_},
                                   {bc::kThickness, &thickness_}})
    AddField(id, u::kLength, member);
  AddCheck(bc::kInletZMin, &inletZMin_).text = "zMin";
  AddCheck(bc::kInletZMax, &inletZMax_).text = "zMax";
  AddFanFaceFields("Curve");
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  // Offered only when the shipped file is there (no enabling rule: loading keeps it as it is).
  FormControl& library = Controls().Add(bc::kLibrary, ControlKind::kButton);
  library.text = "&Library";
  const std::shared_ptr<CObjLib> shipped = Host().shippedLibrary ? Host().shippedLibrary("Blowers.hdb") : nullptr;
  library.enabled = shipped && shipped->GetRoot() != nullptr;
  SetCaption("Blower Fan Properties");
}

CBlowerObjLayout& CBlowerObjDlgForm::Working() const { return static_cast<CBlowerObjLayout&>(working_.Copy()); }

// The dialog's own fan.
CProps_FAN* CBlowerObjDlgForm::Fan() const { return dynamic_cast<CProps_FAN*>(Working().fanProps.get()); }

std::span<const int> CBlowerObjDlgForm::DisabledWhenFailed() const { return blower_dlg_form::kDisabledWhenFailed; }

void CBlowerObjDlgForm::OnOpen() {
  working_.Install();
  name_ = working_.OpeningName();
  const BlowerShape& s = Working().shape;
  length_ = s.length;
  width_ = s.width;
  inletDiameter_ = s.inletDiameter;
  outletHeight_ = s.outletHeight;
  thickness_ = s.thickness;
  inletZMin_ = s.inletZMin ? 1 : 0;
  inletZMax_ = s.inletZMax ? 1 : 0;
  LoadFanFace();
}

bool CBlowerObjDlgForm::TypedOutletArea(double& area) const {
  double h = 0, t = 0;
  const FormControl* height = Controls().Find(bc::kOutletHeight, kDialogItself);
  const FormControl* thickness = Controls().Find(bc::kThickness, kDialogItself);
  if (height == nullptr || thickness == nullptr || !common::ParseDouble(height->text.substr(0, 63).c_str(), h) ||
      !common::ParseDouble(thickness->text.substr(0, 63).c_str(), t))
    return false;
  const common::CUnitsTable& units = *Host().units;
  area = units.ToSICurrent(u::kLength, h, false) * units.ToSICurrent(u::kLength, t, false);
  return true;
}

PressOutcome CBlowerObjDlgForm::OnControl(const ControlEvent& event) {
  if (event.Typed() && (event.id == bc::kOutletHeight || event.id == bc::kThickness)) {
    OutletChanged();
    return std::nullopt;
  }
  if (event.id == bc::kLibrary) return OpenLibrary();
  return CFanFaceDlgForm::OnControl(event);
}

Check CBlowerObjDlgForm::Validate() {
  if (outletHeight_ > width_)
    return Refusal{bc::kHeightAboveWidth, "H should be less or equal than W", bc::kOutletHeight};
  if (inletZMin_ == 0 && inletZMax_ == 0)
    return Refusal{bc::kNoInlet, "At least one Outlet should be cheked", bc::kInletZMin};
  // The sizes the project reader takes back: more would save a file that cannot be opened.
  for (const auto& [value, id] : {std::pair{length_, bc::kLength}, {width_, bc::kWidth},
                                  {inletDiameter_, bc::kInletDiameter}, {outletHeight_, bc::kOutletHeight},
                                  {thickness_, bc::kThickness}})
    if (Check r = ValidateInRange(value, 0, common::kMaxModelLength, Limit(u::kLength, id))) return r;
  return ValidateFanFace();
}

void CBlowerObjDlgForm::StoreProperties() {
  BlowerShape& s = Working().shape;
  s.length = length_;
  s.width = width_;
  s.inletDiameter = inletDiameter_;
  s.outletHeight = outletHeight_;
  s.thickness = thickness_;
  s.inletZMin = inletZMin_ != 0;
  s.inletZMax = inletZMax_ != 0;
  StoreFanFace();
  working_.Store(name_, Host().doc);
}

PressOutcome CBlowerObjDlgForm::OpenLibrary() {
  std::shared_ptr<CObjLib> library = Host().shippedLibrary ? Host().shippedLibrary("Blowers.hdb") : nullptr;
  if (!library || library->GetRoot() == nullptr) return PressOutcome::Done(false);
  FormHost host = Host();
  host.doc = nullptr;  // choosing changes nothing of the document
  return PressOutcome::Opens(std::make_shared<CSelectObjectForm>(
      std::move(host), *library->GetRoot(), false, nullptr, [this, library](const std::vector<CNodeObj*>& chosen) {
        const auto* blower = chosen.empty() ? nullptr : dynamic_cast<const CBlowerObj*>(chosen.front());
        const auto* from = blower != nullptr ? dynamic_cast<const CBlowerObjLayout*>(blower->GetLayout()) : nullptr;
        // The library fan's values.
        const auto* fan = from != nullptr ? dynamic_cast<const CProps_FAN*>(from->fanProps.get()) : nullptr;
        if (fan == nullptr) return;
        // The inlets, the failed switch, the velocity and the turbulence keep what is typed.
        (void)Save();
        TakeFlowAndPower(*fan);
        length_ = from->shape.length;
        width_ = from->shape.width;
        outletHeight_ = from->shape.outletHeight;
        thickness_ = from->shape.thickness;
        inletDiameter_ = from->shape.inletDiameter;
        name_ = blower->GetName();
        Load();
        Apply();
      }));
}

}  // namespace modeller
