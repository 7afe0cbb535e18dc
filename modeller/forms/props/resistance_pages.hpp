// The five flow-resistance kinds of a vent and of a planar resistance, as one family of pages
// over one place: a filter medium of the built-in table, a custom filter (flow or velocity
// against pressure drop), a grille of slats, a perforated plate, given coefficients. Both sets
// hold the same values under their own names (`ResistanceSet` maps them), so one template
// serves both dialogs: the pages' members, their checks, what each stores, and the kind
// selection that refuses to leave a page with a bad value.
//
// Panels are the radio index: 0 library, 1 custom filter, 2 grille, 3 perforated plate, 4
// custom coefficients (the stored type numbers 2 and 3 are the other way round).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/forms/props/power_kinds_form.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

class IMaterialSelector;

namespace resistance_controls {
inline constexpr int kKind = 10706;  // the kind's radio group (its first button)
inline constexpr int kMaterial = 10506, kConductivity = 10469;  // the hosting dialog's
inline constexpr int kFilter = 10721;                            // library page
inline constexpr int kMode = 11249, kFlow = 10716, kCurve = 11247, kVelocity = 10711, kPressureDrop = 10713;
inline constexpr int kPercentOpen = 10446;                        // custom filter, plate, custom coefficients
inline constexpr int kSlatThickness = 10724, kSlatPitch = 10725, kSlatAngle = 10711;  // grille
inline constexpr int kHoleDiameter = 10718;                                            // plate
inline constexpr int kInertial = 10405, kPermeability = 10424;                         // custom coefficients
inline constexpr int kLibraryPage = 0, kCustomFilterPage = 1, kGrillePage = 2, kPlatePage = 3, kExpertPage = 4;
inline constexpr int kSlatPitchMessage = 988;
}  // namespace resistance_controls

// The filter media's rated face velocity and conductivity, the same for every row.
inline constexpr double kFilterRatedVelocity = 1.524, kFilterConductivity = 0.026;
// The slat angle's upper limit, 60 degrees.
inline constexpr double kMaxSlatAngle = 1.0471975511965976;

// The radio index of a stored type and back; a type outside 0-4 opens as the library filter.
int ResistanceKindIndex(std::int32_t type);
std::int32_t ResistanceKindType(int index);
// The radio captions in index order.
std::vector<std::string> ResistanceKindCaptions();
std::vector<std::string> FilterMediumNames();

// The kind values of a set by their role.
template <class Props>
struct ResistanceSet;

template <>
struct ResistanceSet<CProps_EVT> {
  static constexpr const char* kCurveCaption = "Enclosure Vent Curve";
  static std::int32_t& Type(CProps_EVT& s) { return s.ventType; }
  static double& FilterVelocity(CProps_EVT& s) { return s.filterVelocity; }
  static double& FilterPressureDrop(CProps_EVT& s) { return s.filterPressureDrop; }
  static double& FilterRatio(CProps_EVT& s) { return s.filterOpenRatio; }
  static std::int32_t& FilterIndex(CProps_EVT& s) { return s.catalogueIndex; }
  static std::int32_t& CustomMode(CProps_EVT& s) { return s.flowMode; }
  static CDependentPropImpl& FlowCurve(CProps_EVT& s) { return s.flowRate; }
  static double& ApproachVelocity(CProps_EVT& s) { return s.approachVelocity; }
  static double& PressureDrop(CProps_EVT& s) { return s.pressureDrop; }
  static double& CustomRatio(CProps_EVT& s) { return s.customOpenRatio; }
  static double& HoleDiameter(CProps_EVT& s) { return s.holeDiameter; }
  static double& PlateRatio(CProps_EVT& s) { return s.plateOpenRatio; }
  static double& SlatThickness(CProps_EVT& s) { return s.slatThickness; }
  static double& SlatPitch(CProps_EVT& s) { return s.slatPitch; }
  static double& SlatAngle(CProps_EVT& s) { return s.slatAngle; }
  static double& Inertial(CProps_EVT& s) { return s.inertialResistance; }
  static double& Permeability(CProps_EVT& s) { return s.permeability; }
  static double& ExpertRatio(CProps_EVT& s) { return s.porousOpenRatio; }
};

template <>
struct ResistanceSet<CProps_PPR> {
  static constexpr const char* kCurveCaption = "Planar Porous Resistance Curve";
  static std::int32_t& Type(CProps_PPR& s) { return s.objectType; }
  static double& FilterVelocity(CProps_PPR& s) { return s.filterRatedVelocity; }
  static double& FilterPressureDrop(CProps_PPR& s) { return s.filterRatedPressureDrop; }
  static double& FilterRatio(CProps_PPR& s) { return s.filterOpenRatio; }
  static std::int32_t& FilterIndex(CProps_PPR& s) { return s.libraryFilter; }
  static std::int32_t& CustomMode(CProps_PPR& s) { return s.flowSpec; }
  static CDependentPropImpl& FlowCurve(CProps_PPR& s) { return s.pressureDropTable; }
  static double& ApproachVelocity(CProps_PPR& s) { return s.customFilterVelocity; }
  static double& PressureDrop(CProps_PPR& s) { return s.customFilterPressureDrop; }
  static double& CustomRatio(CProps_PPR& s) { return s.customFilterOpenRatio; }
  static double& HoleDiameter(CProps_PPR& s) { return s.holeDiameter; }
  static double& PlateRatio(CProps_PPR& s) { return s.plateOpenRatio; }
  static double& SlatThickness(CProps_PPR& s) { return s.slatThickness; }
  static double& SlatPitch(CProps_PPR& s) { return s.slatPitch; }
  static double& SlatAngle(CProps_PPR& s) { return s.slatAngle; }
  static double& Inertial(CProps_PPR& s) { return s.inertialResistance; }
  static double& Permeability(CProps_PPR& s) { return s.permeability; }
  static double& ExpertRatio(CProps_PPR& s) { return s.customOpenRatio; }
};

// What the library page gives back to its dialog on store: the object's new thickness and
// conductivity.
struct FilterGiven {
  double thickness = 0, conductivity = 0;
};

// The pages' members in SI, loaded from the set whatever its kind, so that a kind switched to
// shows what was stored for it. Percentages are kept as shown (0-100).
template <class Props>
struct CResistancePage_LibFilters {
  explicit CResistancePage_LibFilters(Props& s) {
    const std::int32_t index = ResistanceSet<Props>::FilterIndex(s);
    // An index outside the table opens on the first row, which is then what is stored.
    row = index >= 0 && index < kFilterMediaCount ? index : 0;
  }
  double Thickness() const { return GetFilterMedium(row).thickness; }
  double GetConductivity() const { return kFilterConductivity; }
  FilterGiven StoreToProps(Props& s) const {
    using S = ResistanceSet<Props>;
    const TFilterMedium& medium = GetFilterMedium(row);
    S::Type(s) = 0;
    S::FilterVelocity(s) = kFilterRatedVelocity;
    S::FilterPressureDrop(s) = medium.pressure_drop;
    S::FilterRatio(s) = medium.open_ratio;
    S::FilterIndex(s) = row;
    return {medium.thickness, kFilterConductivity};
  }
  std::int32_t row = 0;
};

template <class Props>
struct CResistancePage_CustFilters {
  explicit CResistancePage_CustFilters(Props& s) {
    using S = ResistanceSet<Props>;
    mode = S::CustomMode(s) == 1 ? 1 : 0;
    curve = S::FlowCurve(s);
    flow = curve.GetIndependentValue();
    velocity = S::ApproachVelocity(s);
    pressureDrop = S::PressureDrop(s);
    percentOpen = S::CustomRatio(s) * 100.0;
  }
  void StoreToProps(Props& s) {
    using S = ResistanceSet<Props>;
    S::Type(s) = 1;
    S::CustomMode(s) = mode;
    curve.SetIndependentValue(flow);
    S::FlowCurve(s) = curve;
    S::ApproachVelocity(s) = velocity;
    S::PressureDrop(s) = pressureDrop;
    S::CustomRatio(s) = percentOpen * 0.01;
  }
  std::int32_t mode = 0;
  CDependentPropImpl curve;  // the flow rate against the pressure drop, edited on this copy
  double flow = 0, velocity = 0, pressureDrop = 0, percentOpen = 0;
};

template <class Props>
struct CResistancePage_Grilles {
  explicit CResistancePage_Grilles(Props& s) {
    using S = ResistanceSet<Props>;
    thickness = S::SlatThickness(s);
    pitch = S::SlatPitch(s);
    angle = S::SlatAngle(s);
  }
  void StoreToProps(Props& s) const {
    using S = ResistanceSet<Props>;
    S::Type(s) = 3;
    S::SlatThickness(s) = thickness;
    S::SlatPitch(s) = pitch;
    S::SlatAngle(s) = angle;
  }
  double thickness = 0, pitch = 0, angle = 0;
};

template <class Props>
struct CResistancePage_Plates {
  explicit CResistancePage_Plates(Props& s) {
    using S = ResistanceSet<Props>;
    holeDiameter = S::HoleDiameter(s);
    percentOpen = S::PlateRatio(s) * 100.0;
  }
  void StoreToProps(Props& s) const {
    using S = ResistanceSet<Props>;
    S::Type(s) = 2;
    S::HoleDiameter(s) = holeDiameter;
    S::PlateRatio(s) = percentOpen * 0.01;
  }
  double holeDiameter = 0, percentOpen = 0;
};

template <class Props>
struct CResistancePage_Expert {
  explicit CResistancePage_Expert(Props& s) {
    using S = ResistanceSet<Props>;
    inertial = S::Inertial(s);
    permeability = S::Permeability(s);
    percentOpen = S::ExpertRatio(s) * 100.0;
  }
  void StoreToProps(Props& s) const {
    using S = ResistanceSet<Props>;
    S::Type(s) = 4;
    S::Inertial(s) = inertial;
    S::Permeability(s) = permeability;
    S::ExpertRatio(s) = percentOpen * 0.01;
  }
  double inertial = 0, permeability = 0, percentOpen = 0;
};

using CEVTPage_LibFilters = CResistancePage_LibFilters<CProps_EVT>;
using CEVTPage_CustFilters = CResistancePage_CustFilters<CProps_EVT>;
using CEVTPage_Grilles = CResistancePage_Grilles<CProps_EVT>;
using CEVTPage_Plates = CResistancePage_Plates<CProps_EVT>;
using CEVTPage_Expert = CResistancePage_Expert<CProps_EVT>;
using CPPRPage_LibFilters = CResistancePage_LibFilters<CProps_PPR>;
using CPPRPage_CustFilters = CResistancePage_CustFilters<CProps_PPR>;
using CPPRPage_Grilles = CResistancePage_Grilles<CProps_PPR>;
using CPPRPage_Plates = CResistancePage_Plates<CProps_PPR>;
using CPPRPage_Expert = CResistancePage_Expert<CProps_PPR>;

// The checks of the pages, shared by both families (none on the library page). A custom
// filter's curve needs a flow and a pressure drop above 0 at every point: the solver refuses a
// zero in either, for vents and planar resistances alike.
Check ValidateCustomFilter(int mode, const CDependentPropImpl& curve, double flow, double velocity,
                           double pressure_drop, double percent_open, const common::CUnitsTable* units);
Check ValidateGrille(double thickness, double pitch, double angle, const common::CUnitsTable* units);
Check ValidatePlate(double hole_diameter, double percent_open, const common::CUnitsTable* units);
Check ValidateExpert(double inertial, double permeability, double percent_open, const common::CUnitsTable* units);

// "Material...": the conductivity from the solid chosen, the emissivity and solar absorptivity
// from the surface chosen (the closest to the values typed preselected, conductivity,
// emissivity and absorptivity compared); false when nothing was chosen.
bool PickResistanceMaterial(IMaterialSelector* materials, double& conductivity, double& emissivity, double& absorptivity);

// The dialog part both hosting dialogs share: the kind radio, the five pages' fields on their
// panels, the selection, the pages' checks and stores, the linked flow and velocity of the
// custom filter (the velocity is the flow over the object's area).
// What each hosting dialog stands on: the vent's on the frame's form, the planar resistance's on
// the power kinds' form (its power is a heat source's).
template <class Props>
struct ResistanceFormBase {
  using type = CPropDlgBaseForm;
};
template <>
struct ResistanceFormBase<CProps_PPR> {
  using type = CPowerKindsForm;
};

template <class Props>
class CResistanceKindForm : public ResistanceFormBase<Props>::type {
 public:
  using Base = typename ResistanceFormBase<Props>::type;
  int KindIndex() const { return kindIndex_; }
  double Conductivity() const { return conductivity_; }
  // The stored values of the current kind failed their check as the dialog opened (its page
  // is shown with the message).
  Check OpeningRefusal() const override { return openingRefusal_; }

 protected:
  // `base` are the arguments of the form it stands on.
  template <class... BaseArgs>
  CResistanceKindForm(Props& set, double area, BaseArgs&&... base)
      : Base(std::forward<BaseArgs>(base)...),
        set_(set),
        area_(area > 0 ? area : 1.0),
        kindIndex_(ResistanceKindIndex(ResistanceSet<Props>::Type(set))),
        lib_(set),
        cust_(set),
        grille_(set),
        plate_(set),
        expert_(set) {
    shownKind_ = kindIndex_;
  }

  // The kind selection's fields, after the dialog's own.
  void AddKindFields();
  // The opening check of the stored kind; run once the dialog's own fields stand.
  void CheckOpeningKind() { openingRefusal_ = ValidatePage(kindIndex_); }
  Check ValidatePage(int index) const;
  // The current page into the set; the library page's thickness and conductivity when it stored.
  std::optional<FilterGiven> StorePage();
  // The enabling and showing of the selection and the pages (from AfterLoad).
  void ShowKindControls();
  // The selection's and the pages' controls; any other goes to the form below.
  PressOutcome OnControl(const ControlEvent& event) override;
  std::optional<ValueTable> TableOf(int id) override;

  Props& set_;
  double conductivity_ = 0;

 private:
  void FollowLinked(int from);

  double area_;
  std::int32_t kindIndex_ = 0;
  std::int32_t shownKind_ = 0;
  Check openingRefusal_;
  CResistancePage_LibFilters<Props> lib_;
  CResistancePage_CustFilters<Props> cust_;
  CResistancePage_Grilles<Props> grille_;
  CResistancePage_Plates<Props> plate_;
  CResistancePage_Expert<Props> expert_;
};

extern template class CResistanceKindForm<CProps_EVT>;
extern template class CResistanceKindForm<CProps_PPR>;

}  // namespace modeller
