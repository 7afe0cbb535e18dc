#include "modeller/ui/dialogs/parametric/laid_out_dialogs.hpp"

#include "modeller/forms/parametric/comp_array_dlg_form.hpp"
#include "modeller/forms/parametric/import_obj_dlg_form.hpp"
#include "modeller/forms/parametric/led_dlg_form.hpp"
#include "modeller/forms/parametric/radial_heat_sink_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/frame/colour_button.hpp"
#include "modeller/ui/dialogs/props/register_dialogs.hpp"

namespace modeller {

namespace {

namespace u = unit_categories;

std::vector<FrameItem> LedLayout() {
  namespace c = led_controls;
  return {
      {c::kName, kDialogItself, "&Name:"},
      {c::kWidth, kDialogItself, "&Width (%s)", 11330, u::kLength},
      {c::kLength, kDialogItself, "&Length (%s)", 11325, u::kLength},
      {c::kThickness, kDialogItself, "&Thickness (%s)", 11331, u::kLength},
      {c::kRjb, kDialogItself, "R &junction-board (%s)", 11335, u::kThermalResistance},
      {c::kRjc, kDialogItself, "R junction-&case (%s)", 11336, u::kThermalResistance},
      {c::kRjs, kDialogItself, "R junction-&side (%s)", 11412, u::kThermalResistance},
      {c::kCurrent, kDialogItself, "&Forward Current (%s)", 11341, u::kCurrent},
      {c::kVoltage, kDialogItself, "Forward &Voltage (%s)", 11342, u::kVoltage},
      {.id = c::kVoltageCurve, .caption = "T Curve", .toggle = true, .beside = true},
      {c::kEfficiency, kDialogItself, "Wall &Plug Efficiency (%)"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
}

// The rows both arrays end with: the outer dimensions, the pitch and the buttons.
std::vector<FrameItem> WithArrayExtentRows(std::vector<FrameItem> rows) {
  namespace c = comp_array_controls;
  rows.insert(rows.end(), {
                              {c::kOuter[0], kDialogItself, " Outer &Dimensions (%s) dx :", 10365, u::kLength},
                              {c::kOuter[1], kDialogItself, "dy :"},
                              {c::kOuter[2], kDialogItself, "dz :"},
                              {c::kPitch[0], kDialogItself, " &Pitch (%s) x:", 10437, u::kLength},
                              {c::kPitch[1], kDialogItself, "y :"},
                              {c::kPitch[2], kDialogItself, "z :"},
                              {form_buttons::kOk},
                              {form_buttons::kCancel},
                              {form_buttons::kApply},
                          });
  return rows;
}

std::vector<FrameItem> ObjArrayLayout() {
  namespace c = comp_array_controls;
  return WithArrayExtentRows({
      {c::kName, kDialogItself, "&Name"},
      {c::kSize[0], kDialogItself, " Object Size (%s) dx :", 10463, u::kLength},
      {c::kSize[1], kDialogItself, "dy :"},
      {c::kSize[2], kDialogItself, "dz :"},
      {c::kCount[0], kDialogItself, "Number of &Objects x:"},
      {c::kCount[1], kDialogItself, "y :"},
      {c::kCount[2], kDialogItself, "z :"},
  });
}

std::vector<FrameItem> RadialSinkLayout() {
  namespace c = radial_sink_controls;
  return {
      {c::kName, kDialogItself, "&Name"},
      {c::kFinCount, kDialogItself, "Number of &Fins"},
      {c::kHeight, kDialogItself, "Heat &Sink Height (%s)", 11044, u::kLength},
      {c::kProperties, kDialogItself, "Properties..."},
      {c::kFinDiameter, kDialogItself, "Fin &Diameter (%s)", 11023, u::kLength},
      {c::kFinThickness, kDialogItself, "Fin &Thickness (%s)", 11024, u::kLength},
      {c::kCentrePost, kDialogItself, "&Center Post Diameter (%s)", 11046, u::kLength},
      {c::kContactPost, kDialogItself, "Contact &Post"},
      {c::kPostDiameter, kDialogItself, "Post D&iameter (%s)", 11018, u::kLength},
      {c::kPostHeight, kDialogItself, "Post &Height (%s)", 11019, u::kLength},
      {c::kCellsBetween, kDialogItself, "Minimum Grid Cells Bet&ween Fins", 11272},
      {c::kCellsAlong, kDialogItself, "Alon&g Fin Diameter", 11273},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
}

std::vector<FrameItem> CompArrayLayout() {
  namespace c = comp_array_controls;
  return WithArrayExtentRows({
      {c::kName, kDialogItself, "&Name"},
      {c::kType, kDialogItself, "&Component Type"},
      {.id = c::kProperties, .caption = "Properties...", .beside = true},
      {c::kSize[0], kDialogItself, " Component &Size (%s) dx :", 10463, u::kLength},
      {c::kSize[1], kDialogItself, "dy :"},
      {c::kSize[2], kDialogItself, "dz / Thickness :", 10371},
      {c::kCount[0], kDialogItself, "Number of &Components x:"},
      {c::kCount[1], kDialogItself, "y :"},
      {c::kCount[2], kDialogItself, "z :"},
  });
}

// "Properties..." runs the element type's own dialog over the array's.
bool RunElementSetAbove(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form, common::IUserPrompt& prompt) {
  auto* panel = dynamic_cast<CPropertyPanel*>(parent);
  auto* array = panel != nullptr ? dynamic_cast<CCompArrayDlgForm*>(&panel->Form()) : nullptr;
  const std::int32_t kind = array != nullptr ? GetArrayElementType(array->ComponentType()).propsKind : -1;
  return RunPropertySetDialog(parent, form, kind, prompt);
}

std::vector<FrameItem> ImportObjLayout() {
  namespace c = import_obj_controls;
  return {
      {c::kName, kDialogItself, "&Name"},
      {c::kEditProps, kDialogItself, "&Properties: Edit..."},
      {c::kColor, kDialogItself, "&Color"},
      {c::kStepX, kDialogItself, "dx (%s)", 11538, u::kLength},
      {c::kAutoX, kDialogItself, "Automatic"},
      {c::kStepX + 1, kDialogItself, "dy (%s)", 11539, u::kLength},
      {c::kAutoX + 1, kDialogItself, "Automatic"},
      {c::kStepX + 2, kDialogItself, "dz (%s)", 11540, u::kLength},
      {c::kAutoX + 2, kDialogItself, "Automatic"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

void BindImportedColour(CPropertyPanel& dialog) {
  auto* imported = dynamic_cast<CImportObjDlgForm*>(&dialog.Form());
  if (imported == nullptr) return;
  BindColourButton(dialog, import_obj_controls::kColor, kDialogItself,
                   [imported] { return static_cast<std::uint32_t>(imported->Color()); },
                   [imported](std::uint32_t colour) { imported->SetColor(static_cast<std::int32_t>(colour)); });
}

}  // namespace

constexpr int kHelp = 0x20000;
const LaidOutWindow kLedWindow{&LedLayout, 0, kHelp + 1691}, kObjArrayWindow{&ObjArrayLayout, 0, kHelp + 355},
    kRadialSinkWindow{&RadialSinkLayout, 0, kHelp + 345},
    kCompArrayWindow{&CompArrayLayout, 0, kHelp + 217, &RunElementSetAbove},
    kImportedObjectWindow{&ImportObjLayout, 0, kHelp + 1690, nullptr, &BindImportedColour};

}  // namespace modeller
