#include "modeller/ui/dialogs/parametric/crossflow_fan_dlg.hpp"

#include <wx/sizer.h>

#include "modeller/forms/parametric/crossflow_fan_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/parametric/length_sketches.hpp"

namespace modeller {

namespace crossflow_fan_dlg {

namespace c = crossflow_controls;
namespace u = unit_categories;

// The lengths' labels, then those of the fan face, each hidden with its control.
struct PageLabel {
  int control, label;
  const char* caption;
};
constexpr PageLabel kLengthLabels[9] = {
    {c::kLengths[0], 11191, "L&1 (%s)"}, {c::kLengths[1], 11192, "L&2 (%s)"}, {c::kLengths[2], 11175, "L&3 (%s)"},
    {c::kLengths[3], 11176, "L&4 (%s)"}, {c::kLengths[4], 11177, "L&5 (%s)"}, {c::kLengths[5], 11195, "L&6 (%s)"},
    {c::kLengths[6], 11184, "L&7 (%s)"}, {c::kLengths[7], 11183, "L&8 (%s)"}, {c::kLengths[8], 11178, "L&9 (%s)"}};
constexpr PageLabel kFaceLabels[] = {{c::kFlow, 10397, ""},
                                     {c::kDerivedVelocity, 10495, ""},
                                     {c::kTurbulence, 10490, ""},
                                     {c::kPower, 10451, ""},
                                     {c::kFlowSpec, 10950, ""},
                                     {c::kVelocity, 10739, ""}};

std::vector<FrameItem> CrossflowLayout() {
  const int own = kDialogItself;
  std::vector<FrameItem> items;
  for (const PageLabel& row : kLengthLabels) items.push_back({row.control, own, row.caption, row.label, u::kLength});
  const std::vector<FrameItem> face = {
      {c::kFailed, own, "Failed Fan"},
      {c::kFlowSpec, own, "Given", 10950},
      {c::kFlow, own, "&Flow Rate (%s)", 10397, u::kVolumetricFlowRate},
      {.id = c::kFlowCurve, .caption = "Fan Curve", .toggle = true, .beside = true},
      {c::kDerivedVelocity, own, "&Velocity (%s)", 10495, u::kVelocity},
      {c::kVelocity, own, "Velocity (%s)", 10739, u::kVelocity},
      {c::kTurbulence, own, "Turbulence Level", 10490},
      {c::kPower, own, "Power (%s)", 10451, u::kPower},
      {.id = c::kPowerTable, .caption = "Transient", .toggle = true, .beside = true},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
  items.insert(items.end(), face.begin(), face.end());
  return items;
}

}  // namespace crossflow_fan_dlg

CCrossflowFanDlg::CCrossflowFanDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form,
                                   common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), crossflow_fan_dlg::CrossflowLayout(), 0,
                           prompt, crossflow_controls::kPages, PageTitles(crossflow_controls::kPageCount)) {
  SetHelpContext(0x20000 + 459);
  AddSketch(kDialogItself, length_sketches::kCrossflowFan, length_sketches::CrossflowFan(), {280, 160});
  ShowFirst();
}

void CCrossflowFanDlg::AfterShowForm() {
  auto* form = PagedForm();
  if (form == nullptr) return;
  const auto follow = [&](const crossflow_fan_dlg::PageLabel& row) {
    const FormControl* control = form->Controls().FindIn(row.control, kDialogItself);
    if (wxWindow* label = FindWindow(row.label); label != nullptr && control != nullptr) label->Show(control->shown);
  };
  for (const auto& row : crossflow_fan_dlg::kLengthLabels) follow(row);
  for (const auto& row : crossflow_fan_dlg::kFaceLabels) follow(row);
  // The lengths' picture belongs to their page.
  if (wxWindow* picture = FindWindow(length_sketches::kCrossflowFan))
    picture->Show(form->Page() == crossflow_controls::kInletsPage);
  CTabbedPropertyPanel::AfterShowForm();
}

}  // namespace modeller
