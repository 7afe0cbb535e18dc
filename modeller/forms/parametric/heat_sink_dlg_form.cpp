#include "modeller/forms/parametric/heat_sink_dlg_form.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/libraries/library_choice.hpp"

namespace modeller {

namespace hs = heat_sink_controls;
namespace hm = heat_sink_messages;
namespace u = unit_categories;

namespace heat_sink_dlg_form {
// The names the program remembers each dialog's page by (the one shown when it last stored).
constexpr const char* kPinMemory = "Pin Fin Heat Sink";
constexpr const char* kPlateMemory = "Plate Fin Heat Sink";

constexpr HeatSinkPage kPinPages[] = {HeatSinkPage::kBase, HeatSinkPage::kPins, HeatSinkPage::kPinOptions,
                                      HeatSinkPage::kGrid};
constexpr HeatSinkPage kPlatePages[] = {HeatSinkPage::kBase, HeatSinkPage::kPlateFins, HeatSinkPage::kSinkType,
                                        HeatSinkPage::kPlateMargins, HeatSinkPage::kGrid};
constexpr int kMarginControls[4] = {hs::kMarginLeft, hs::kMarginRight, hs::kMarginFront, hs::kMarginBack};
constexpr int kCellControls[3] = {hs::kCellsBetween, hs::kCellsHeight, hs::kCellsLength};

Check WholeNumber(double value, int control) {
  if (std::floor(value) != value) return Refusal{0, "Please enter an integer.", control};
  return std::nullopt;
}

Check CountAboveOne(double value, int control) {
  if (Check r = WholeNumber(value, control)) return r;
  if (!(value > 1)) return Refusal{hm::kCountAboveOne, "Please enter a number greater than 1.", control};
  return std::nullopt;
}

Check TipNotWider(bool tapered, double fin_width, double tip_width) {
  if (tapered && !(fin_width >= tip_width))
    return Refusal{hm::kTipWidth, "Please specify Tip Width less than Pin/Fin Width.", hs::kTipWidth};
  return std::nullopt;
}

Check MarginsNotNegative(const double (&margins)[4]) {
  for (int side = 0; side < 4; ++side)
    if (!(margins[side] >= 0)) return WarnAndFocus(form_messages::kNotNegative, kMarginControls[side]);
  return std::nullopt;
}
}  // namespace heat_sink_dlg_form

namespace hsf = heat_sink_dlg_form;

const char* CHeatSinkDlgForm::PageTitle(HeatSinkPage page) {
  switch (page) {
    case HeatSinkPage::kBase: return "Base";
    case HeatSinkPage::kPins: return "Pins";
    case HeatSinkPage::kPlateFins: return "Plate Fins";
    case HeatSinkPage::kSinkType: return "Sink Type";
    case HeatSinkPage::kPinOptions: return "Options";
    case HeatSinkPage::kPlateMargins: return "Margins";
    case HeatSinkPage::kGrid: return "Grid";
  }
  return "";
}

CHeatSinkDlgForm::CHeatSinkDlgForm(FormHost host, CHeatSinkPinsObj& object)
    : CLayoutCopyForm(std::move(host), object, CopyRevert::kWhenChanged) {
  const auto* layout = dynamic_cast<const CHeatSinkPinsLayout*>(object.GetLayout());
  plate_ = layout != nullptr && layout->IsPlate();
  if (plate_) pages_.assign(std::begin(hsf::kPlatePages), std::end(hsf::kPlatePages));
  else pages_.assign(std::begin(hsf::kPinPages), std::end(hsf::kPinPages));

  std::vector<std::string> titles;
  for (HeatSinkPage page : pages_) titles.emplace_back(PageTitle(page));
  AddChoice(hs::kTabs, &page_, std::move(titles));
  const EnableRule all = EnableRule::kAlways;
  for (HeatSinkPage page : pages_) {
    const int p = PanelOf(page);
    switch (page) {
      case HeatSinkPage::kBase:
        AddNameField(hs::kName, p);
        AddField(hs::kBaseWidth, u::kLength, &baseWidth_, all, p);
        AddField(hs::kBaseLength, u::kLength, &baseLength_, all, p);
        AddField(hs::kBaseThickness, u::kLength, &baseThickness_, all, p);
        AddButton(hs::kBaseProperties, all, p).text = "Properties...";
        AddCheck(hs::kCompactModel, &compact_, all, p);
        break;
      case HeatSinkPage::kPins:
        AddChoice(hs::kPinType, &pinType_, {"Solid Block", "Cylinder"}, all, p);
        AddField(hs::kCountAcross, -1, &countAcross_, all, p);
        AddField(hs::kCountAlong, -1, &countAlong_, all, p);
        AddField(hs::kFinHeight, u::kLength, &finHeight_, all, p);
        AddField(hs::kFinLength, u::kLength, &finLength_, all, p);
        AddField(hs::kFinWidth, u::kLength, &finWidth_, all, p);
        AddCheck(hs::kTapered, &tapered_, all, p);
        AddField(hs::kTipWidth, u::kLength, &tipWidth_, all, p);
        break;
      case HeatSinkPage::kPlateFins:
        AddField(hs::kCountAcross, -1, &countAcross_, all, p);
        AddField(hs::kFinHeight, u::kLength, &finHeight_, all, p);
        AddField(hs::kFinWidth, u::kLength, &finWidth_, all, p);
        AddCheck(hs::kTapered, &tapered_, all, p);
        AddField(hs::kTipWidth, u::kLength, &tipWidth_, all, p);
        break;
      case HeatSinkPage::kSinkType:
        AddChoice(hs::kFabrication, &fabrication_, {"&Extruded/Cast", "&Bonded"}, all, p);
        AddField(hs::kGrooveWidth, u::kLength, &grooveWidth_, all, p);
        AddField(hs::kGrooveDepth, u::kLength, &grooveDepth_, all, p);
        AddField(hs::kAdhesive, u::kThermalConductivity, &adhesiveConductivity_, all, p);
        AddButton(hs::kAdhesiveMaterial, all, p).text = "Material...";
        AddButton(hs::kFinProperties, all, p).text = "Properties...";
        break;
      case HeatSinkPage::kPinOptions:
      case HeatSinkPage::kPlateMargins:
        for (int side = 0; side < 4; ++side) AddField(hsf::kMarginControls[side], u::kLength, &margins_[side], all, p);
        if (page == HeatSinkPage::kPlateMargins) break;
        AddField(hs::kOffsetAcross, u::kLength, &offsets_[0], all, p);
        AddField(hs::kOffsetAlong, u::kLength, &offsets_[1], all, p);
        break;
      case HeatSinkPage::kGrid:
        for (int i = 0; i < 3; ++i) AddField(hsf::kCellControls[i], -1, &cells_[i], all, p);
        break;
    }
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  if (plate_) {
    // Offered only when the shipped file is there (no enabling rule: loading keeps it as it is).
    FormControl& library = Controls().Add(hs::kLibrary, ControlKind::kButton);
    library.text = "Library";
    const std::shared_ptr<CObjLib> shipped = Host().shippedLibrary ? Host().shippedLibrary("Heatsinks.hdp") : nullptr;
    library.enabled = shipped && shipped->GetRoot() != nullptr;
  }
  SetCaption(plate_ ? "Plate Fin Heat Sink" : "Pin Fin Heat Sink");
}

int CHeatSinkDlgForm::PanelOf(HeatSinkPage page) const {
  const auto at = std::find(pages_.begin(), pages_.end(), page);
  return at != pages_.end() ? static_cast<int>(at - pages_.begin()) : -1;
}

void CHeatSinkDlgForm::OnOpen() {
  working_.Install();
  NameText() = working_.OpeningName();
  ReadWorking();
  page_ = RememberedPage(plate_ ? hsf::kPlateMemory : hsf::kPinMemory, static_cast<int>(pages_.size()));
}

void CHeatSinkDlgForm::ReadWorking() {
  const CHeatSinkPinsLayout& w = Working();
  baseWidth_ = w.baseWidth;
  baseLength_ = w.baseLength;
  baseThickness_ = w.baseThickness;
  compact_ = w.useCompactModel != 0 ? 1 : 0;
  pinType_ = w.pinShape == kGeomCylinder ? 1 : 0;
  countAcross_ = w.countAcross;
  countAlong_ = w.countAlong;
  finWidth_ = w.finSize[0];
  finLength_ = w.finSize[1];
  finHeight_ = w.finSize[2];
  tapered_ = w.tapered != 0 ? 1 : 0;
  tipWidth_ = w.tipWidth;
  fabrication_ = w.fabrication == 1 ? 1 : 0;
  grooveWidth_ = w.grooveWidth;
  grooveDepth_ = w.grooveDepth;
  const auto* adhesive = dynamic_cast<const CProps_CTR*>(w.contactProps.get());  // the sink's adhesive
  adhesiveConductivity_ = adhesive != nullptr ? adhesive->interfaceConductivity : 0.0;
  margins_[0] = w.marginLeft;
  margins_[1] = w.marginRight;
  margins_[2] = w.marginFront;
  margins_[3] = w.marginBack;
  offsets_[0] = w.offsetAcross;
  offsets_[1] = w.offsetAlong;
  cells_[0] = w.minCellsBetween;
  cells_[1] = w.minCellsHeight;
  cells_[2] = w.minCellsLength;
}

void CHeatSinkDlgForm::SelectPage(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  page_ = index;
  Controls().FindIn(hs::kTabs, kDialogItself)->value = index;
  AfterLoad();
}

void CHeatSinkDlgForm::AfterLoad() {
  ShowPanel(page_);
  const int fins = PanelOf(plate_ ? HeatSinkPage::kPlateFins : HeatSinkPage::kPins);
  Enable(hs::kTipWidth, tapered_ != 0, fins);
  if (const int type = PanelOf(HeatSinkPage::kSinkType); type >= 0) {
    // Extruded or cast fins are of the base's metal: no fin material, grooves or adhesive.
    for (int id : {hs::kGrooveWidth, hs::kGrooveDepth, hs::kFinProperties, hs::kAdhesiveMaterial, hs::kAdhesive})
      Enable(id, fabrication_ == 1, type);
  }
  // Pins have no plate length to grid along.
  Controls().FindIn(hs::kCellsLength, PanelOf(HeatSinkPage::kGrid))->shown = plate_;
}

PressOutcome CHeatSinkDlgForm::OnControl(const ControlEvent& event) {
  switch (event.id) {
    case hs::kTapered: return Switched(tapered_, hs::kTapered);
    case hs::kTabs: SelectPage(Controls().FindIn(hs::kTabs, kDialogItself)->value); return std::nullopt;
    case hs::kFabrication: return Switched(fabrication_, hs::kFabrication);
    case hs::kBaseProperties: return EditSet(Working().baseMaterial.get());
    case hs::kFinProperties: return EditSet(Working().finMaterial.get());
    case hs::kAdhesiveMaterial: return ChooseAdhesive();
    case hs::kLibrary: return plate_ ? OpenLibrary() : PressOutcome::Unknown();
    default: return PressOutcome::Unknown();
  }
}

// The set's own dialog edits the working copy's set: Cancel finds the copy changed.
PressOutcome CHeatSinkDlgForm::EditSet(CModelProps* set) {
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  PressOutcome opens = OpenSetWindow(set);
  if (opens.child) editedKind_ = set->GetKind();
  return opens;
}

// "Library": Select Object over "Heatsinks.hdp"; a heat sink chosen there (of either fin kind)
// gives the listed values to the pages, which are then applied. A missing or unreadable file, a
// cancelled choice or another kind of object change nothing and say nothing.
PressOutcome CHeatSinkDlgForm::OpenLibrary() {
  std::shared_ptr<CObjLib> library = Host().shippedLibrary ? Host().shippedLibrary("Heatsinks.hdp") : nullptr;
  if (!library || library->GetRoot() == nullptr) return PressOutcome::Done(false);
  FormHost host = Host();
  host.doc = nullptr;  // choosing changes nothing of the document
  return PressOutcome::Opens(std::make_shared<CSelectObjectForm>(
      std::move(host), *library->GetRoot(), false, nullptr, [this, library](const std::vector<CNodeObj*>& chosen) {
        if (chosen.empty()) return;
        if (Check refused = Save()) return;  // the pages' texts stay as typed
        WriteLayout();
        std::string name;
        if (!TakeLibraryHeatSink(chosen.front(), Working(), name)) return;
        ReadWorking();
        NameText() = name;
        Load();
        Apply();
      }));
}

// "Material...": a solid of the adhesive's conductivity is offered; the chosen one's is taken.
PressOutcome CHeatSinkDlgForm::ChooseAdhesive() {
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  if (Check refused = ValidatePage(HeatSinkPage::kSinkType)) return PressOutcome::Refused(*refused);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  const double k = adhesiveConductivity_;
  CMaterialSolid solid;
  solid.Init({}, k, k, k, 0, 0, kSolidOthers);
  constexpr std::uint32_t kCompared = 1 | 2 | 4;
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&solid, nullptr, kCompared, false, {&CMaterialSolid::kClass}});
  double chosen = 0;
  if (choice && choice->material != nullptr && choice->material->GetParamDouble(kMatConductivityX, chosen, nullptr))
    adhesiveConductivity_ = chosen;
  Load();
  return PressOutcome::Done(false);
}

Check CHeatSinkDlgForm::ValidatePage(HeatSinkPage page) const {
  namespace m = form_messages;
  switch (page) {
    case HeatSinkPage::kBase:
      if (Check r = ValidateAbove(baseWidth_, 0, Limit(u::kLength, hs::kBaseWidth))) return r;
      if (Check r = ValidateAbove(baseLength_, 0, Limit(u::kLength, hs::kBaseLength))) return r;
      return ValidateAbove(baseThickness_, 0, Limit(u::kLength, hs::kBaseThickness));
    case HeatSinkPage::kPins:
    case HeatSinkPage::kPlateFins: {
      const bool pins = page == HeatSinkPage::kPins;
      if (Check r = hsf::CountAboveOne(countAcross_, hs::kCountAcross)) return r;
      if (pins) {
        if (Check r = hsf::CountAboveOne(countAlong_, hs::kCountAlong)) return r;
      }
      // The project reader takes no more fins than this: more would save a file that cannot be opened.
      if ((pins ? countAcross_ * countAlong_ : countAcross_) > static_cast<double>(CHeatSinkPinsLayout::kMaxFinCount))
        return Refusal{0, "A heat sink may hold at most " + std::to_string(CHeatSinkPinsLayout::kMaxFinCount) + " fins.",
                       hs::kCountAcross};
      if (!(finWidth_ > 0)) return WarnAndFocus(m::kGreaterThanZero, hs::kFinWidth);
      if (pins && !(finLength_ > 0)) return WarnAndFocus(m::kGreaterThanZero, hs::kFinLength);
      if (!(finHeight_ > 0)) return WarnAndFocus(m::kGreaterThanZero, hs::kFinHeight);
      return hsf::TipNotWider(tapered_ != 0, finWidth_, tipWidth_);
    }
    case HeatSinkPage::kSinkType:
      if (fabrication_ != 1) return std::nullopt;
      if (!(grooveWidth_ > 0)) return WarnAndFocus(m::kGreaterThanZero, hs::kGrooveWidth);
      if (!(grooveDepth_ > 0)) return WarnAndFocus(m::kGreaterThanZero, hs::kGrooveDepth);
      if (!(adhesiveConductivity_ > 0)) return WarnAndFocus(m::kGreaterThanZero, hs::kAdhesive);
      return std::nullopt;
    case HeatSinkPage::kPinOptions:
      if (Check r = hsf::MarginsNotNegative(margins_)) return r;
      if (offsets_[0] != 0 && offsets_[1] != 0)
        return Refusal{hm::kOffsets, "At least one of the offsets must be equal to 0", hs::kOffsetAcross};
      return std::nullopt;
    case HeatSinkPage::kPlateMargins:
      return hsf::MarginsNotNegative(margins_);
    case HeatSinkPage::kGrid:
      // The length count too for pins, whose edit is hidden.
      for (int i = 0; i < 3; ++i) {
        if (Check r = hsf::WholeNumber(cells_[i], hsf::kCellControls[i])) return r;
        if (!(cells_[i] > 0)) return WarnAndFocus(m::kGreaterThanZero, hsf::kCellControls[i]);
        // A count the grid can make, and one that stays a count when stored.
        if (Check r = ValidateNotAbove(cells_[i], 1000, {nullptr, -1, hsf::kCellControls[i]})) return r;
      }
      return std::nullopt;
  }
  return std::nullopt;
}

void CHeatSinkDlgForm::WriteLayout() {
  CHeatSinkPinsLayout& w = Working();
  w.baseWidth = baseWidth_;
  w.baseLength = baseLength_;
  w.baseThickness = baseThickness_;
  w.useCompactModel = compact_ == 1 ? 1 : 0;
  w.countAcross = static_cast<std::int32_t>(countAcross_);
  w.finSize[0] = finWidth_;
  w.finSize[2] = finHeight_;
  w.tapered = tapered_ != 0 ? 1 : 0;
  w.tipWidth = tipWidth_;
  w.marginLeft = margins_[0];
  w.marginRight = margins_[1];
  w.marginFront = margins_[2];
  w.marginBack = margins_[3];
  w.minCellsBetween = static_cast<std::int32_t>(cells_[0]);
  w.minCellsHeight = static_cast<std::int32_t>(cells_[1]);
  w.minCellsLength = static_cast<std::int32_t>(cells_[2]);
  if (!plate_) {
    w.pinShape = pinType_ == 1 ? kGeomCylinder : kGeomBox;
    w.countAlong = static_cast<std::int32_t>(countAlong_);
    w.finSize[1] = finLength_;
    w.offsetAcross = offsets_[0];
    w.offsetAlong = offsets_[1];
    return;
  }
  w.fabrication = fabrication_ == 1 ? 1 : 0;
  w.grooveWidth = grooveWidth_;
  w.grooveDepth = grooveDepth_;
  // The sink's adhesive.
  if (auto* adhesive = dynamic_cast<CProps_CTR*>(w.contactProps.get())) adhesive->interfaceConductivity = adhesiveConductivity_;
}

Check CHeatSinkDlgForm::ValidateFit() {
  CHeatSinkPinsLayout& w = Working();
  const bool fits = plate_ ? w.FitsWidthwise() && w.FitPlateLength() : w.FitsWidthwise() && w.FitsLengthwise();
  if (!fits)
    return Refusal{hm::kNoFit,
                   "Settings don't fit specified base size, decrease number of pins,\nremove margins and offsets or "
                   "decrease pin size.",
                   0};
  if (plate_ && w.fabrication == 1 && w.finSize[0] >= w.grooveWidth) {
    SelectPage(PanelOf(HeatSinkPage::kSinkType));
    return Refusal{hm::kGroove, "Please specify Groove Width greater than Fin Width", hs::kGrooveWidth};
  }
  return std::nullopt;
}

Check CHeatSinkDlgForm::Validate() {
  // Page by page as the user would go through them: a refusal leaves its page shown.
  pageConfirmed_ = page_;
  for (int index = 0; index < static_cast<int>(pages_.size()); ++index) {
    if (Check r = ValidatePage(pages_[static_cast<std::size_t>(index)])) {
      SelectPage(index);
      return r;
    }
  }
  SelectPage(pageConfirmed_);
  // The fit tests run on the working copy; it holds the values from here, rebuilt only by a store.
  WriteLayout();
  return ValidateFit();
}

void CHeatSinkDlgForm::StoreProperties() {
  RememberPage(plate_ ? hsf::kPlateMemory : hsf::kPinMemory, pageConfirmed_);
  WriteLayout();
  working_.Store(NameText(), Host().doc);
}

}  // namespace modeller
