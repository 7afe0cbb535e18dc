#include "modeller/ui/dialogs/tools/tool_dialogs.hpp"

#include "modeller/forms/tools/clone_dlg_form.hpp"
#include "modeller/forms/tools/group_to_resistor_form.hpp"
#include "modeller/forms/tools/local_axes_dlg_form.hpp"
#include "modeller/forms/tools/object_rotate_dlg_form.hpp"
#include "modeller/forms/tools/object_size_dlg_form.hpp"
#include "modeller/forms/tools/selected_properties_dlg_form.hpp"
#include "modeller/forms/tools/selected_size_dlg_form.hpp"
#include "modeller/ui/dialogs/tools/find_object_dlg.hpp"
#include "modeller/ui/dialogs/tools/imported_data_dlg.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

namespace u = unit_categories;

std::vector<FrameItem> CloneLayout(const CToolDlgForm&) {
  namespace c = clone_controls;
  return {
      {c::kCount, kDialogItself, "&Number of Copies"},
      {c::kPitchX, kDialogItself, "&Pitch (%s)    X:", c::kPitchLabel, u::kLength},
      {c::kPitchY, kDialogItself, "Y:", 10066},
      {c::kPitchZ, kDialogItself, "Z:", 10068},
      {c::kAssemble, kDialogItself, "A&ssemble"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
}

// The unit label stands before the first row: its caption and the row's in one.
std::vector<FrameItem> ObjectSizeLayout(const CToolDlgForm& form) {
  namespace s = size_controls;
  const ObjectSizeModes& modes = static_cast<const CObjectSizeDlgForm&>(form).Modes();
  const auto labels = static_cast<const CObjectSizeDlgForm&>(form).Labels();
  return {
      {s::kX, kDialogItself, modes.move ? "&Shift (%s)    X:" : "&Dimensions (%s)    d&x :", s::kUnitLabel, u::kLength},
      {s::kCheckX},
      {s::kY, kDialogItself, labels[2], s::kLabelY},
      {s::kCheckY},
      {s::kZ, kDialogItself, labels[3], s::kLabelZ},
      {s::kCheckZ},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

// The axes are one radio group, each with its angle.
std::vector<FrameItem> ObjectRotateLayout(const CToolDlgForm&) {
  namespace r = rotate_controls;
  return {
      {r::kAngleX, kDialogItself, "&Rotate around (%s)     ", r::kUnitLabel, u::kAngle},
      {.id = r::kAxisX, .panel = kDialogItself, .caption = "&x Axis:", .radioGroup = 1},
      {r::kAngleY, kDialogItself, ""},
      {.id = r::kAxisY, .panel = kDialogItself, .caption = "&y Axis:", .radioGroup = 1},
      {r::kAngleZ, kDialogItself, ""},
      {.id = r::kAxisZ, .panel = kDialogItself, .caption = "&z Axis:", .radioGroup = 1},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

std::vector<FrameItem> LocalAxesLayout(const CToolDlgForm&) {
  namespace l = local_axes_controls;
  return {
      {.id = l::kNone, .panel = kDialogItself, .caption = "&None", .radioGroup = 1},
      {.id = l::kCycleZxy, .panel = kDialogItself, .caption = "(x, y, z) -> (z, x, y)", .radioGroup = 1},
      {.id = l::kCycleYzx, .panel = kDialogItself, .caption = "(x, y, z) -> (y, z, x)", .radioGroup = 1},
      {.id = l::kReverseX, .panel = kDialogItself, .caption = "Reverse &x", .radioGroup = 1},
      {.id = l::kReverseY, .panel = kDialogItself, .caption = "Reverse &y", .radioGroup = 1},
      {.id = l::kReverseZ, .panel = kDialogItself, .caption = "Reverse &z", .radioGroup = 1},
      {l::kPreview, kDialogItself, " &Preview"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

std::vector<FrameItem> SelectedSizeLayout(const CToolDlgForm&) {
  namespace ss = selected_size_controls;
  return {
      {ss::kList, kDialogItself, "Component Geometry"},
      {ss::kEdit, kDialogItself, "&Size..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

std::vector<FrameItem> SelectedPropertiesLayout(const CToolDlgForm&) {
  namespace sp = selected_properties_controls;
  return {
      {sp::kList, kDialogItself, "Component Types"},
      {sp::kEdit, kDialogItself, "&Properties..."},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

// A tool window whose buttons may open another tool dialog, modal over it.
class CToolDialogWindow : public CPropertyPanel {
 public:
  CToolDialogWindow(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, const std::vector<FrameItem>& layout,
                    common::IUserPrompt& prompt)
      : CPropertyPanel(parent, std::move(form), layout, 0, prompt), prompt_(prompt) {}

 protected:
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override {
    auto tool = std::dynamic_pointer_cast<CToolDlgForm>(form);
    if (!tool) return;
    std::unique_ptr<CPropertyPanel> above(MakeToolDialog(this, tool, prompt_));
    if (above) above->ShowModal();
  }

 private:
  common::IUserPrompt& prompt_;
};

std::vector<FrameItem> GroupToResistorLayout(const CToolDlgForm&) {
  namespace rc = resistor_controls;
  return {
      {rc::kTopFirst, kDialogItself, "+ &x"},
      {rc::kTopFirst + 1, kDialogItself, "- x"},
      {rc::kTopFirst + 2, kDialogItself, "+ &y"},
      {rc::kTopFirst + 3, kDialogItself, "- y"},
      {rc::kTopFirst + 4, kDialogItself, "+ &z"},
      {rc::kTopFirst + 5, kDialogItself, "- z"},
      {rc::kTypeFirst, kDialogItself, "&Vornholt 2R+"},
      {rc::kTypeFirst + 1, kDialogItself, "&JEDEC 2R"},
      {rc::kTypeFirst + 2, kDialogItself, "&Custom 2R"},
      {rc::kForced, kDialogItself, "&Forced Convection"},
      {rc::kFree, kDialogItself, "Fr&ee Convection"},
      {rc::kHeatSink, kDialogItself, "Heat Sink"},
      {rc::kRjb, kDialogItself, "R junction-board (%s)", rc::kRjbLabel, u::kThermalResistance},
      {rc::kRjc, kDialogItself, "R junction-case (%s)", rc::kRjcLabel, u::kThermalResistance},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

struct ToolLayout {
  int dialog;
  std::vector<FrameItem> (*layout)(const CToolDlgForm& form);
};
constexpr ToolLayout kLayouts[] = {{clone_controls::kDialog, &CloneLayout}, {size_controls::kDialog, &ObjectSizeLayout},
                                   {rotate_controls::kDialog, &ObjectRotateLayout},
                                   {local_axes_controls::kDialog, &LocalAxesLayout},
                                   {selected_size_controls::kDialog, &SelectedSizeLayout},
                                   {selected_properties_controls::kDialog, &SelectedPropertiesLayout},
                                   {resistor_controls::kDialog, &GroupToResistorLayout}};

}  // namespace

CPropertyPanel* MakeToolDialog(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, common::IUserPrompt& prompt) {
  if (form->DialogId() == find_controls::kDialog) return new CFindObjectDlg(parent, std::move(form), prompt);
  if (form->DialogId() == imported_data_controls::kDialog) return new CImportedDataDlg(parent, std::move(form), prompt);
  for (const ToolLayout& row : kLayouts)
    if (row.dialog == form->DialogId()) {
      const std::vector<FrameItem> layout = row.layout(*form);
      return new CToolDialogWindow(parent, std::move(form), layout, prompt);
    }
  return nullptr;
}

bool RunToolDialog(wxWindow* parent, std::unique_ptr<CToolDlgForm> form, common::IUserPrompt& prompt) {
  std::unique_ptr<CPropertyPanel> dialog(MakeToolDialog(parent, std::shared_ptr<CToolDlgForm>(std::move(form)), prompt));
  if (!dialog) return false;
  dialog->ShowModal();
  return true;
}

}  // namespace modeller
