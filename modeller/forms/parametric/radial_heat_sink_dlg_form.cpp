#include "modeller/forms/parametric/radial_heat_sink_dlg_form.hpp"

#include <cmath>

#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"

namespace modeller {

namespace rs = radial_sink_controls;
namespace u = unit_categories;

namespace radial_heat_sink_dlg_form {
// What the project reader takes back: a dialog storing more would save a file it refuses.
constexpr double kMostFins = 100000, kMostCells = 1000;

// A whole number up to `most`, above 0 when `positive` (else 0 too).
Check Count(double value, double most, bool positive, int control) {
  if (std::floor(value) != value) return Refusal{0, "Please enter an integer.", control};
  if (positive && !(value > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, control);
  if (!positive && !(value >= 0)) return WarnAndFocus(form_messages::kNotNegative, control);
  return ValidateNotAbove(value, most, {nullptr, -1, control});
}
}  // namespace radial_heat_sink_dlg_form

namespace rsf = radial_heat_sink_dlg_form;

CRadialHeatSinkDlgForm::CRadialHeatSinkDlgForm(FormHost host, CRadialHeatSinkObj& object)
    : CLayoutCopyForm(std::move(host), object, CopyRevert::kWhenChanged) {
  AddNameField(rs::kName);
  AddField(rs::kFinCount, -1, &finCount_);
  AddField(rs::kHeight, u::kLength, &height_);
  AddButton(rs::kProperties).text = "Properties...";
  AddField(rs::kFinDiameter, u::kLength, &finDiameter_);
  AddField(rs::kFinThickness, u::kLength, &finThickness_);
  AddField(rs::kCentrePost, u::kLength, &centrePost_);
  AddCheck(rs::kContactPost, &contactPost_);
  AddField(rs::kPostDiameter, u::kLength, &postDiameter_);
  AddField(rs::kPostHeight, u::kLength, &postHeight_);
  AddField(rs::kCellsBetween, -1, &cellsBetween_);
  AddField(rs::kCellsAlong, -1, &cellsAlong_);
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) AddButton(id);
  SetCaption("Radial Heat Sink");
}

void CRadialHeatSinkDlgForm::OnOpen() {
  working_.Install();
  NameText() = working_.OpeningName();
  const CRadialHeatSinkLayout& w = Working();
  finCount_ = w.finCount;
  height_ = w.height;
  finDiameter_ = w.finDiameter;
  finThickness_ = w.finThickness;
  centrePost_ = w.centrePostDiameter;
  contactPost_ = w.contactPost != 0 ? 1 : 0;
  postDiameter_ = w.postDiameter;
  postHeight_ = w.postHeight;
  cellsBetween_ = w.cellsBetweenFins;
  cellsAlong_ = w.cellsAlongDiameter;
}

void CRadialHeatSinkDlgForm::AfterLoad() {
  Enable(rs::kPostDiameter, contactPost_ != 0);
  Enable(rs::kPostHeight, contactPost_ != 0);
}

PressOutcome CRadialHeatSinkDlgForm::OnControl(const ControlEvent& event) {
  if (event.id == rs::kContactPost) return Switched(contactPost_, event.id);
  if (event.id != rs::kProperties) return PressOutcome::Unknown();
  // The material's own dialog edits the working copy's set: Cancel finds the copy changed.
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  return OpenSetWindow(Working().props.get());
}

void CRadialHeatSinkDlgForm::WriteLayout() {
  CRadialHeatSinkLayout& w = Working();
  w.finCount = static_cast<std::int32_t>(finCount_);
  w.height = height_;
  w.finDiameter = finDiameter_;
  w.finThickness = finThickness_;
  w.centrePostDiameter = centrePost_;
  w.contactPost = contactPost_ != 0 ? 1 : 0;
  w.postDiameter = postDiameter_;
  w.postHeight = postHeight_;
  w.cellsBetweenFins = static_cast<std::int32_t>(cellsBetween_);
  w.cellsAlongDiameter = static_cast<std::int32_t>(cellsAlong_);
}

Check CRadialHeatSinkDlgForm::Validate() {
  namespace m = form_messages;
  const bool post = contactPost_ != 0;
  if (Check r = rsf::Count(finCount_, rsf::kMostFins, true, rs::kFinCount)) return r;
  for (const auto& [value, control] : {std::pair{height_, rs::kHeight}, {finDiameter_, rs::kFinDiameter},
                                       {finThickness_, rs::kFinThickness}, {centrePost_, rs::kCentrePost}})
    if (!(value > 0)) return WarnAndFocus(m::kGreaterThanZero, control);
  if (post) {
    if (!(postDiameter_ > 0)) return WarnAndFocus(m::kGreaterThanZero, rs::kPostDiameter);
    if (!(postHeight_ > 0)) return WarnAndFocus(m::kGreaterThanZero, rs::kPostHeight);
  }
  // The grid counts must be above 0 only with a post, yet they are stored either way.
  if (Check r = rsf::Count(cellsBetween_, rsf::kMostCells, post, rs::kCellsBetween)) return r;
  if (Check r = rsf::Count(cellsAlong_, rsf::kMostCells, post, rs::kCellsAlong)) return r;
  // The copy holds the values from here on; only a store rebuilds from it.
  WriteLayout();
  if (Working().ComputeEvenGap() < 0)
    return Refusal{rs::kNoFit,
                   "Settings don't fit specified heat sink thickness, decrease\nnumber of fins or fin thickness.",
                   rs::kName};
  if (Check r = ValidateNotAbove(centrePost_, finDiameter_, Limit(u::kLength, rs::kCentrePost))) return r;
  if (post) return ValidateNotAbove(postDiameter_, finDiameter_, Limit(u::kLength, rs::kPostDiameter));
  return std::nullopt;
}

void CRadialHeatSinkDlgForm::StoreProperties() {
  WriteLayout();
  working_.Store(NameText(), Host().doc);
}

}  // namespace modeller
