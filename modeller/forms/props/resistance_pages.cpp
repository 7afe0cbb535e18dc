#include "modeller/forms/props/resistance_pages.hpp"

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/field_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace rc = resistance_controls;
namespace u = unit_categories;

namespace {
constexpr int kInertialResistanceFactor = 8, kPermeabilityCoefficient = 13;  // the units table's categories
// The stored type of each radio index.
constexpr std::int32_t kTypeOfIndex[5] = {0, 1, 3, 2, 4};

LimitField Field(const common::CUnitsTable* units, int category, int control) { return {units, category, control}; }
}  // namespace

int ResistanceKindIndex(std::int32_t type) {
  for (int index = 0; index < 5; ++index)
    if (kTypeOfIndex[index] == type) return index;
  return rc::kLibraryPage;
}

std::int32_t ResistanceKindType(int index) { return index >= 0 && index < 5 ? kTypeOfIndex[index] : 0; }

std::vector<std::string> ResistanceKindCaptions() {
  return {"&UAF Filter", "Custom Filter/&Flow Resistance", "&Grille", "&Perforated Plate", "&Custom"};
}

std::vector<std::string> FilterMediumNames() {
  std::vector<std::string> names;
  for (int row = 0; row < kFilterMediaCount; ++row) names.emplace_back(GetFilterMedium(row).name);
  return names;
}

Check ValidateCustomFilter(int mode, const CDependentPropImpl& curve, double flow, double velocity,
                           double pressure_drop, double percent_open, const common::CUnitsTable* units) {
  if (mode == 0 && curve.IsDependent()) {
    if (Check r = ValidateAbove(GetDependentPropMin(curve, false), 0, Field(units, u::kVolumetricFlowRate, rc::kFlow)))
      return r;
    if (Check r = ValidateAbove(GetDependentPropMinArgument(curve), 0, Field(units, u::kPressure, rc::kFlow))) return r;
  } else if (mode == 0) {
    if (Check r = ValidateAbove(flow, 0, Field(units, u::kVolumetricFlowRate, rc::kFlow))) return r;
    if (Check r = ValidateAbove(pressure_drop, 0, Field(units, u::kPressure, rc::kPressureDrop))) return r;
  } else {
    if (Check r = ValidateAbove(velocity, 0, Field(units, u::kVelocity, rc::kVelocity))) return r;
    if (Check r = ValidateAbove(pressure_drop, 0, Field(units, u::kPressure, rc::kPressureDrop))) return r;
  }
  return ValidateInOpenRange(percent_open, 0, 100, Field(units, -1, rc::kPercentOpen));
}

Check ValidateGrille(double thickness, double pitch, double angle, const common::CUnitsTable* units) {
  if (Check r = ValidateInRange(angle, 0, kMaxSlatAngle, Field(units, u::kAngle, rc::kSlatAngle))) return r;
  if (Check r = ValidateAbove(thickness, 0, Field(units, u::kLength, rc::kSlatThickness))) return r;
  if (Check r = ValidateAbove(pitch, 0, Field(units, u::kLength, rc::kSlatPitch))) return r;
  if (pitch <= thickness) return Refusal{rc::kSlatPitchMessage, "Slat pitch must be greater than slat thickness.", rc::kSlatPitch};
  return std::nullopt;
}

Check ValidatePlate(double hole_diameter, double percent_open, const common::CUnitsTable* units) {
  if (Check r = ValidateAbove(hole_diameter, 0, Field(units, u::kLength, rc::kHoleDiameter))) return r;
  return ValidateInOpenRange(percent_open, 0, 100, Field(units, -1, rc::kPercentOpen));
}

Check ValidateExpert(double inertial, double permeability, double percent_open, const common::CUnitsTable* units) {
  if (Check r = ValidateNotBelow(inertial, 0, Field(units, kInertialResistanceFactor, rc::kInertial))) return r;
  if (Check r = ValidateAbove(permeability, 0, Field(units, kPermeabilityCoefficient, rc::kPermeability))) return r;
  return ValidateInOpenRange(percent_open, 0, 100, Field(units, -1, rc::kPercentOpen));
}

bool PickResistanceMaterial(IMaterialSelector* materials, double& conductivity, double& emissivity, double& absorptivity) {
  if (materials == nullptr) return false;
  CMaterialSolid solid;
  solid.Init({}, conductivity, 0, 0, 0, 0, kSolidOthers);
  CMaterialSurface surface;
  surface.Init({}, emissivity, absorptivity);
  constexpr std::uint32_t kCompared = 1 | 32 | 64;
  const std::optional<MaterialChoice> choice =
      materials->SelectMaterial({&solid, &surface, kCompared, true, {&CMaterialSolid::kClass}});
  if (!choice) return false;
  double v = 0;
  if (choice->material != nullptr && choice->material->GetParamDouble(kMatConductivityX, v, nullptr)) conductivity = v;
  choice->TakeFinish(emissivity, absorptivity);
  return true;
}

template <class Props>
void CResistanceKindForm<Props>::AddKindFields() {
  const EnableRule all = EnableRule::kAlways;
  using S = ResistanceSet<Props>;
  this->AddChoice(rc::kKind, &kindIndex_, ResistanceKindCaptions());
  this->AddChoice(rc::kFilter, &lib_.row, FilterMediumNames(), all, rc::kLibraryPage);
  const int cf = rc::kCustomFilterPage;
  this->AddChoice(rc::kMode, &cust_.mode, {"Flow Rate", "Approach Velocity"}, all, cf);
  this->AddField(rc::kFlow, u::kVolumetricFlowRate, &cust_.flow, all, cf);
  this->AddCheck(rc::kCurve, nullptr, all, cf).text = "Curve";
  this->AddField(rc::kVelocity, FieldRowAt(set_, &S::ApproachVelocity(set_)), &cust_.velocity, all, cf);
  this->AddField(rc::kPressureDrop, FieldRowAt(set_, &S::PressureDrop(set_)), &cust_.pressureDrop, all, cf);
  this->AddField(rc::kPercentOpen, -1, &cust_.percentOpen, all, cf);
  this->AddField(rc::kSlatThickness, FieldRowAt(set_, &S::SlatThickness(set_)), &grille_.thickness, all, rc::kGrillePage);
  this->AddField(rc::kSlatPitch, FieldRowAt(set_, &S::SlatPitch(set_)), &grille_.pitch, all, rc::kGrillePage);
  this->AddField(rc::kSlatAngle, FieldRowAt(set_, &S::SlatAngle(set_)), &grille_.angle, all, rc::kGrillePage);
  this->AddField(rc::kHoleDiameter, FieldRowAt(set_, &S::HoleDiameter(set_)), &plate_.holeDiameter, all, rc::kPlatePage);
  this->AddField(rc::kPercentOpen, -1, &plate_.percentOpen, all, rc::kPlatePage);
  this->AddField(rc::kInertial, FieldRowAt(set_, &S::Inertial(set_)), &expert_.inertial, all, rc::kExpertPage);
  this->AddField(rc::kPermeability, FieldRowAt(set_, &S::Permeability(set_)), &expert_.permeability, all, rc::kExpertPage);
  this->AddField(rc::kPercentOpen, -1, &expert_.percentOpen, all, rc::kExpertPage);
  // The filter brings its own conductivity.
  if (kindIndex_ == rc::kLibraryPage) conductivity_ = lib_.GetConductivity();
}

template <class Props>
Check CResistanceKindForm<Props>::ValidatePage(int index) const {
  const common::CUnitsTable* units = this->Host().units;
  switch (index) {
    case rc::kCustomFilterPage:
      return ValidateCustomFilter(cust_.mode, cust_.curve, cust_.flow, cust_.velocity, cust_.pressureDrop,
                                  cust_.percentOpen, units);
    case rc::kGrillePage: return ValidateGrille(grille_.thickness, grille_.pitch, grille_.angle, units);
    case rc::kPlatePage: return ValidatePlate(plate_.holeDiameter, plate_.percentOpen, units);
    case rc::kExpertPage: return ValidateExpert(expert_.inertial, expert_.permeability, expert_.percentOpen, units);
    default: return std::nullopt;
  }
}

template <class Props>
std::optional<FilterGiven> CResistanceKindForm<Props>::StorePage() {
  switch (kindIndex_) {
    case rc::kCustomFilterPage:
      // The two rows follow each other: the velocity is the flow over the object's area.
      if (cust_.mode == 0 && !cust_.curve.IsDependent())
        cust_.velocity = cust_.flow / area_;
      else if (cust_.mode == 1)
        cust_.flow = cust_.velocity * area_;
      cust_.StoreToProps(set_);
      return std::nullopt;
    case rc::kGrillePage: grille_.StoreToProps(set_); return std::nullopt;
    case rc::kPlatePage: plate_.StoreToProps(set_); return std::nullopt;
    case rc::kExpertPage: expert_.StoreToProps(set_); return std::nullopt;
    default: return lib_.StoreToProps(set_);
  }
}

template <class Props>
void CResistanceKindForm<Props>::ShowKindControls() {
  this->ShowPanel(kindIndex_);
  this->Enable(rc::kMaterial, kindIndex_ != rc::kLibraryPage);
  if (FormControl* lam = this->Controls().FindIn(rc::kConductivity, kDialogItself))
    lam->shown = kindIndex_ != rc::kLibraryPage;
  const int cf = rc::kCustomFilterPage;
  const bool curve = cust_.curve.IsDependent();
  this->Controls().FindIn(rc::kCurve, cf)->value = curve ? 1 : 0;
  const bool flow_row = cust_.mode == 0;
  // A curve's constant is not what the solver uses: its edit stays, not editable.
  this->Enable(rc::kFlow, flow_row && !curve, cf);
  this->Enable(rc::kCurve, flow_row, cf);
  this->Enable(rc::kVelocity, !flow_row, cf);
  this->Enable(rc::kPressureDrop, !flow_row || !curve, cf);
}

template <class Props>
PressOutcome CResistanceKindForm<Props>::OnControl(const ControlEvent& event) {
  const int id = event.id;
  const bool custom_page = this->ShownPanel() == rc::kCustomFilterPage;
  if (event.TableChanged()) {
    if (id != rc::kFlow) return Base::OnControl(event);
    // Only the enabling follows: every text stays as typed.
    this->AfterLoad();
    return std::nullopt;
  }
  if (id == rc::kKind) {
    FormControl& radio = *this->Controls().FindIn(rc::kKind, kDialogItself);
    const std::int32_t chosen = radio.value, before = kindIndex_;
    radio.value = before;
    // The shown page is left only with its values taken and passing.
    Check refused = this->Save();
    if (!refused) refused = ValidatePage(before);
    if (refused) {
      kindIndex_ = before;
      return refused;
    }
    kindIndex_ = chosen;
    if (chosen == rc::kLibraryPage) conductivity_ = lib_.GetConductivity();
    this->Load();
    return std::nullopt;
  }
  if (id == rc::kFilter) {
    (void)this->Save();
    conductivity_ = lib_.GetConductivity();
    this->Load();
    return std::nullopt;
  }
  if (id == rc::kMode) {
    cust_.mode = this->Controls().FindIn(rc::kMode, rc::kCustomFilterPage)->value;
    this->AfterLoad();
    return std::nullopt;
  }
  if (id == rc::kCurve && custom_page) {
    // A curve is made in the table dialog, not by the box; clearing the box makes the flow constant.
    const bool on = this->Controls().FindIn(rc::kCurve, rc::kCustomFilterPage)->value != 0;
    (void)this->Save();
    cust_.curve.SetDependent(on);
    this->Load();
    return std::nullopt;
  }
  if (custom_page && event.Typed() && (id == rc::kFlow || id == rc::kVelocity)) {
    FollowLinked(id);
    return std::nullopt;
  }
  return Base::OnControl(event);
}

template <class Props>
void CResistanceKindForm<Props>::FollowLinked(int from) {
  const int cf = rc::kCustomFilterPage;
  const bool flow = from == rc::kFlow;
  const FormControl* source = this->Controls().FindIn(from, cf);
  FormControl* other = this->Controls().FindIn(flow ? rc::kVelocity : rc::kFlow, cf);
  double typed = 0;
  if (!common::ParseDouble(source->text.substr(0, 63).c_str(), typed)) return;
  const common::CUnitsTable& units = *this->Host().units;
  const double si = units.ToSICurrent(flow ? u::kVolumetricFlowRate : u::kVelocity, typed, false);
  const double follows = flow ? si / area_ : si * area_;
  other->text = common::FormatDouble(units.FromSICurrent(flow ? u::kVelocity : u::kVolumetricFlowRate, follows, false));
}

template <class Props>
std::optional<ValueTable> CResistanceKindForm<Props>::TableOf(int id) {
  if (id != rc::kFlow || this->ShownPanel() != rc::kCustomFilterPage || cust_.mode != 0) return std::nullopt;
  return ValueTable{&cust_.curve, ResistanceSet<Props>::kCurveCaption, {"dP", u::kPressure},
                    {"Q", u::kVolumetricFlowRate}, true, false, {}};
}

template class CResistanceKindForm<CProps_EVT>;
template class CResistanceKindForm<CProps_PPR>;

}  // namespace modeller
