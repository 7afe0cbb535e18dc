#include "modeller/ui/dialogs/parametric/heat_sink_dlg.hpp"

#include <wx/sizer.h>

#include "modeller/forms/parametric/heat_sink_dlg_form.hpp"
#include "modeller/ui/dialogs/parametric/length_sketches.hpp"
#include "modeller/ui/dialogs/parametric/select_object_run.hpp"
#include "modeller/ui/dialogs/props/register_dialogs.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace heat_sink_dlg {

namespace hs = heat_sink_controls;
namespace u = unit_categories;

// The rows of one page, on its panel.
void AddPage(std::vector<FrameItem>& items, HeatSinkPage page, int p) {
  const auto add = [&](std::initializer_list<FrameItem> rows) {
    for (FrameItem row : rows) {
      row.panel = p;
      items.push_back(row);
    }
  };
  switch (page) {
    case HeatSinkPage::kBase:
      add({{hs::kName, 0, "&Name"},
           {hs::kBaseWidth, 0, "&Width (%s)", wxID_ANY, u::kLength},
           {hs::kBaseLength, 0, "&Length (%s)", wxID_ANY, u::kLength},
           {hs::kBaseThickness, 0, "&Thickness (%s)", wxID_ANY, u::kLength},
           {hs::kBaseProperties, 0, "Properties..."},
           {hs::kCompactModel, 0, "&Use Compact Model"}});
      break;
    case HeatSinkPage::kPins:
      add({{hs::kPinType, 0, "&Type"},
           {hs::kCountAcross, 0, "Number of Pins (&Widthwise)"},
           {hs::kCountAlong, 0, "Number of Pins (&Lengthwise)"},
           {hs::kFinHeight, 0, "Height (%s)", wxID_ANY, u::kLength},
           {hs::kFinLength, 0, "Length (%s)", wxID_ANY, u::kLength},
           {hs::kFinWidth, 0, "Width (%s)", wxID_ANY, u::kLength},
           {hs::kTapered, 0, "Tapered"},
           {hs::kTipWidth, 0, "Tip Width (%s)", wxID_ANY, u::kLength}});
      break;
    case HeatSinkPage::kPlateFins:
      add({{hs::kCountAcross, 0, "&Number of Plates"},
           {hs::kFinHeight, 0, "Fin &Height (%s)", wxID_ANY, u::kLength},
           {hs::kFinWidth, 0, "Fin &Width (%s)", wxID_ANY, u::kLength},
           {hs::kTapered, 0, "&Tapered"},
           {hs::kTipWidth, 0, "T&ip Width (%s)", wxID_ANY, u::kLength}});
      break;
    case HeatSinkPage::kSinkType:
      add({{hs::kFabrication, 0, "Sink Type"},
           {hs::kGrooveWidth, 0, "Groove &Width (%s)", 11038, u::kLength},
           {hs::kGrooveDepth, 0, "Groove &Depth (%s)", 11039, u::kLength},
           {hs::kAdhesive, 0, "&Adhesive (%s)", 11055, u::kThermalConductivity},
           {.id = hs::kAdhesiveMaterial, .caption = "Material...", .beside = true},
           {hs::kFinProperties, 0, "&Fin Material: Properties..."}});
      break;
    case HeatSinkPage::kPinOptions:
    case HeatSinkPage::kPlateMargins:
      add({{hs::kMarginLeft, 0, "&Left (%s)", wxID_ANY, u::kLength},
           {hs::kMarginRight, 0, "&Right (%s)", wxID_ANY, u::kLength},
           {hs::kMarginFront, 0, "&Front (%s)", wxID_ANY, u::kLength},
           {hs::kMarginBack, 0, "&Back (%s)", wxID_ANY, u::kLength}});
      if (page == HeatSinkPage::kPlateMargins) break;
      add({{hs::kOffsetAcross, 0, "Offset &Widthwise (%s)", wxID_ANY, u::kLength},
           {hs::kOffsetAlong, 0, "Offset L&engthwise (%s)", wxID_ANY, u::kLength}});
      break;
    case HeatSinkPage::kGrid:
      add({{hs::kCellsBetween, 0, "Minimum Grid Cells &Between Fins"},
           {hs::kCellsHeight, 0, "Along Fin &Height"},
           {hs::kCellsLength, 0, "Along &Plate Length"}});
      break;
  }
}

std::vector<FrameItem> HeatSinkLayout(const CHeatSinkDlgForm& form) {
  std::vector<FrameItem> items{{kPanelSlot}};
  for (std::size_t p = 0; p < form.Pages().size(); ++p) AddPage(items, form.Pages()[p], static_cast<int>(p));
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) items.push_back({id});
  if (form.IsPlateFin()) items.push_back({.id = hs::kLibrary, .caption = "Library"});
  return items;
}

CHeatSinkDlgForm& FormOf(const std::shared_ptr<CPropDlgBaseForm>& form) {
  return dynamic_cast<CHeatSinkDlgForm&>(*form);
}

std::vector<std::string> Titles(const CHeatSinkDlgForm& sheet) {
  std::vector<std::string> titles;
  for (HeatSinkPage page : sheet.Pages()) titles.emplace_back(CHeatSinkDlgForm::PageTitle(page));
  return titles;
}

}  // namespace heat_sink_dlg

CHeatSinkDlg::CHeatSinkDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, form, heat_sink_dlg::HeatSinkLayout(heat_sink_dlg::FormOf(form)),
                           static_cast<int>(heat_sink_dlg::FormOf(form).Pages().size()), prompt,
                           heat_sink_controls::kTabs, heat_sink_dlg::Titles(heat_sink_dlg::FormOf(form))) {
  const CHeatSinkDlgForm& sheet = heat_sink_dlg::FormOf(form);
  SetHelpContext(0x20000 + 346);  // one page for both fin kinds
  namespace ls = length_sketches;
  if (const int options = sheet.PanelOf(HeatSinkPage::kPinOptions); options >= 0) {
    AddSketch(options, ls::kPinMargins, ls::PinMargins(), {150, 150});
    AddSketch(options, ls::kPinOffsets, ls::PinOffsets(), {150, 150});
  }
  if (const int margins = sheet.PanelOf(HeatSinkPage::kPlateMargins); margins >= 0)
    AddSketch(margins, ls::kPlateMargins, ls::PlateMargins(), {150, 150});
  ShowFirst();
}

void CHeatSinkDlg::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (RunSelectObject(this, form)) return;
  // "Properties...": the base's or the fins' material set in its own kind's window.
  if (const auto* sink = dynamic_cast<const CHeatSinkDlgForm*>(&Form());
      sink != nullptr && sink->EditedSetKind() >= 0 && RunPropertySetDialog(this, form, sink->EditedSetKind(), Prompt()))
    return;
  CPropertyPanel::RunAbove(std::move(form));
}

}  // namespace modeller
