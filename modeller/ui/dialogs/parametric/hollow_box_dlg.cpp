#include "modeller/ui/dialogs/parametric/hollow_box_dlg.hpp"

#include <wx/sizer.h>

#include "modeller/forms/parametric/hollow_box_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace hollow_box_dlg {

namespace hb = hollow_box_controls;
namespace u = unit_categories;

std::vector<FrameItem> HollowBoxLayout() {
  std::vector<FrameItem> items{{kPanelSlot},
                               {hb::kName, 0, "&Name:"},
                               {hb::kSizeX, 0, "d&x : (%s)", 10463, u::kLength},
                               {hb::kSizeY, 0, "d&y : (%s)", wxID_ANY, u::kLength},
                               {hb::kSizeZ, 0, "d&z : (%s)", wxID_ANY, u::kLength}};
  for (int side = 0; side < 6; ++side)
    items.push_back({hb::kSideFirst + side, 0, CHollowBoxDlgForm::PageTitle(side + 1)});
  items.push_back({hb::kSidesMode, 0, "Si&des"});
  for (int p = 0; p < CHollowBoxDlgForm::kPages; ++p) {
    items.push_back({hb::kSideType, p, "Side &Type", 11489});
    items.push_back({.id = hb::kProperties, .panel = p, .caption = "Pr&operties...", .beside = true});
    items.push_back({hb::kThickness, p, "Side T&hickness (%s)", 10488, u::kLength});
  }
  for (int id : {form_buttons::kOk, form_buttons::kCancel, form_buttons::kApply}) items.push_back({id});
  return items;
}

}  // namespace hollow_box_dlg

CHollowBoxDlg::CHollowBoxDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CTabbedPropertyPanel(parent, std::move(form), hollow_box_dlg::HollowBoxLayout(), CHollowBoxDlgForm::kPages,
                           prompt, hollow_box_controls::kTabs, PageTitles(CHollowBoxDlgForm::kPages)) {
  SetHelpContext(kHollowBoxHelpContext);
  ShowFirst();
}

}  // namespace modeller
