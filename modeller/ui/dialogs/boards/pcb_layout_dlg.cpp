#include "modeller/ui/dialogs/boards/pcb_layout_dlg.hpp"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "common/text/rich_text.hpp"
#include "common/text/user_prompt.hpp"
#include "common/ui/clipboard.hpp"
#include "modeller/forms/boards/pcb_layout_form.hpp"
#include "modeller/forms/boards/pcb_sheet_dialogs.hpp"
#include "modeller/forms/frame/name_conflict_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/boards/pcb_comp_lib_dlg.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace pcb_layout_dlg {

namespace c = pcb_layout_controls;
namespace u = unit_categories;

std::vector<FrameItem> SheetLayout() {
  const int geom = c::kGeomPage, props = c::kPropsPage, comps = c::kComponentsPage, report = c::kReportPage;
  return {
      {kPanelSlot},
      {c::kName, geom, "&Name"},
      {c::kXmin, geom, "&x min (%s)", wxID_ANY, u::kLength},
      {c::kXmax, geom, "x max (%s)", wxID_ANY, u::kLength},
      {c::kYmin, geom, "y min (%s)", wxID_ANY, u::kLength},
      {c::kYmax, geom, "y max (%s)", wxID_ANY, u::kLength},
      {c::kThickness, geom, "Thickness (%s)", wxID_ANY, u::kLength},
      {c::kCutouts, geom, " Cutouts "},
      {c::kAddCutout, geom, "A&dd"},
      {c::kEditCutout, geom, "&Edit"},
      {c::kRemoveCutout, geom, "&Remove"},
      {c::kRemoveAllCutouts, geom, "Remove A&ll"},
      {c::kMode, props, "&Thermal Conductivity"},
      {c::kInPlane, props, "k, in plane (%s)", 12362, u::kThermalConductivity},
      {.id = c::kInPlaneMaterial, .panel = props, .caption = "Materials...", .beside = true},
      {c::kThrough, props, "k, through plane (%s)", 12359, u::kThermalConductivity},
      {.id = c::kThroughMaterial, .panel = props, .caption = "Materials...", .beside = true},
      {c::kLayers, props, "&Layers"},
      {c::kAddLayer, props, "A&dd"},
      {c::kEditLayer, props, "&Edit"},
      {c::kRemoveLayer, props, "&Remove"},
      {c::kRemoveAllLayers, props, "Remove A&ll"},
      {c::kRemainder, props, "Remainder (%s):", 12370, u::kLength},
      {c::kPower, props, "&Power (%s)", wxID_ANY, u::kPower},
      {c::kBoardColour, props, "Color"},
      {c::kEmissivityOn, props, "Enable Emissivity"},
      {c::kEmissivity, props, "Emissivity", 12402},
      {.id = c::kPlacements, .panel = comps, .caption = "Placed components", .listBox = true},
      {c::kRefDes, comps, "&Reference Designator"},
      {c::kComponent, comps, "&Component Name"},
      {.id = c::kLibrary, .panel = comps, .caption = "Library...", .beside = true},
      {c::kX, comps, "&x (%s)", wxID_ANY, u::kLength},
      {c::kY, comps, "&y (%s)", wxID_ANY, u::kLength},
      {c::kRotation, comps, "&Rotation (°CCW)"},
      {c::kSide, comps, "&Side"},
      {c::kPower, comps, "&Power (%s)", wxID_ANY, u::kPower},
      {c::kOverride, comps, "Override"},
      {c::kPlacementColour, comps, "Color"},
      {c::kGapType, comps, "Gap Type"},
      {c::kGapHeight, comps, "Height (%s)", wxID_ANY, u::kLength},
      {c::kGapK, comps, "k, gap (%s)", 12345, u::kThermalConductivity},
      {.id = c::kGapMaterial, .panel = comps, .caption = "Materials...", .beside = true},
      {c::kAddPlacement, comps, "A&dd"},
      {c::kClone, comps, "Clone"},
      {c::kUpdate, comps, "&Update"},
      {c::kRemoveAllPlacements, comps, "Remove All"},
      {c::kRemovePlacement, comps, "Remove"},
      {.id = c::kReport, .panel = report, .caption = "Report", .readOnlyText = true},
      {c::kCopyReport, report, "&Copy"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
}

std::vector<FrameItem> CutoutLayout() {
  namespace cc = pcb_cutout_controls;
  return {{cc::kName, kDialogItself, "Name:"},
          {cc::kXmin, kDialogItself, "x min (%s)", wxID_ANY, u::kLength},
          {cc::kXmax, kDialogItself, "x max (%s)", wxID_ANY, u::kLength},
          {cc::kYmin, kDialogItself, "y min (%s)", wxID_ANY, u::kLength},
          {cc::kYmax, kDialogItself, "y max (%s)", wxID_ANY, u::kLength},
          {form_buttons::kOk},
          {form_buttons::kCancel}};
}

std::vector<FrameItem> LayerLayout() {
  namespace lc = pcb_layer_controls;
  return {{lc::kThickness, kDialogItself, "Thickness (%s)", 12368, u::kLength},
          {lc::kMode, kDialogItself, "Thermal Conductivity"},
          {lc::kLayerK, kDialogItself, "k, layer (%s)", 12349, u::kThermalConductivity},
          {.id = lc::kLayerMaterial, .caption = "Materials...", .beside = true},
          {lc::kNonMetalK, kDialogItself, "k, non-metal (%s)", 12356, u::kThermalConductivity},
          {.id = lc::kNonMetalMaterial, .caption = "Materials...", .beside = true},
          {lc::kMetalK, kDialogItself, "k, metal (%s)", 12353, u::kThermalConductivity},
          {.id = lc::kMetalMaterial, .caption = "Materials...", .beside = true},
          {lc::kPercent, kDialogItself, "% of metal"},
          {form_buttons::kOk},
          {form_buttons::kCancel}};
}

std::vector<FrameItem> CloneLayout() {
  namespace cl = pcb_clone_controls;
  return {{cl::kCountX, kDialogItself, "x: Number"},
          {cl::kPitchX, kDialogItself, "x: Pitch (%s)", wxID_ANY, u::kLength},
          {cl::kCountY, kDialogItself, "y: Number"},
          {cl::kPitchY, kDialogItself, "y: Pitch (%s)", wxID_ANY, u::kLength},
          {cl::kTotal, kDialogItself, "Total:"},
          {form_buttons::kOk},
          {form_buttons::kCancel}};
}

}  // namespace pcb_layout_dlg

CPcbLayoutDlg::CPcbLayoutDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), pcb_layout_dlg::SheetLayout(), pcb_layout_controls::kPageCount,
                           prompt, pcb_layout_controls::kPages, PageTitles(pcb_layout_controls::kPageCount)) {
  // A double click on a placement opens the components library on its type, as "Library..." does.
  Item(pcb_layout_controls::kPlacements, pcb_layout_controls::kComponentsPage)
      ->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { PressControl(pcb_layout_controls::kLibrary); });
  // Copy puts the page's document on the clipboard twice, as rich text and as the plain text shown.
  Item(pcb_layout_controls::kCopyReport, pcb_layout_controls::kReportPage)->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    if (const CPcbLayoutDlgForm* sheet = PagedForm()) {
      const std::string& rtf = sheet->ReportRtf();
      common::CopyTextAndRichTextToClipboard(common::RichTextToPlain(rtf), rtf);
    }
    e.Skip();
  });
  ShowFirst();
}

void CPcbLayoutDlg::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (auto library = std::dynamic_pointer_cast<CPcbCompLibDlgForm>(form)) {
    CPcbCompLibDlg dialog(this, std::move(library), Prompt());
    dialog.ShowModal();
    return;
  }
  std::vector<FrameItem> layout;
  std::string conflict_label;  // lives until the window is built
  if (std::dynamic_pointer_cast<CPcbCutoutDlgForm>(form)) layout = pcb_layout_dlg::CutoutLayout();
  else if (std::dynamic_pointer_cast<CPcbLayerDlgForm>(form)) layout = pcb_layout_dlg::LayerLayout();
  else if (std::dynamic_pointer_cast<CPcbCloneDlgForm>(form)) layout = pcb_layout_dlg::CloneLayout();
  else if (auto conflict = std::dynamic_pointer_cast<CRefDesConflictForm>(form)) {
    conflict_label = conflict->Label();
    layout = {{name_conflict_controls::kNewName, kDialogItself, conflict_label.c_str()}, {form_buttons::kOk},
              {form_buttons::kCancel}};
  }
  if (layout.empty()) return CPropertyPanel::RunAbove(std::move(form));
  CPropertyPanel dialog(this, std::move(form), layout, 0, Prompt());
  dialog.ShowModal();
}

}  // namespace modeller
