#include "modeller/ui/dialogs/tools/find_object_dlg.hpp"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "modeller/model/props/param_table.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace {

namespace f = find_controls;

std::vector<FrameItem> FindLayout() {
  return {
      {f::kNameMode, kDialogItself, "Name:"},
      {f::kText, kDialogItself, "Text:"},
      {f::kCaseSensitive, kDialogItself, "Case Sensitive"},
      {f::kTypeMode, kDialogItself, "Type:"},
      {f::kTypeList, kDialogItself, "Component Type:"},
      {f::kPowerMode, kDialogItself, "Power:"},
      {f::kPowerValue, kDialogItself, "Value (%s)", f::kPowerLabel, unit_categories::kPower},
      {f::kSelectFound, kDialogItself, "&Select Found Items"},
      {f::kFind, kDialogItself, "&Find"},
      {form_buttons::kCancel, kDialogItself, "Close"},
  };
}

}  // namespace

CFindObjectDlg::CFindObjectDlg(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, form, FindLayout(), 0, prompt), form_(static_cast<CFindObjectDlgForm&>(*form)) {
  count_ = new wxStaticText(this, f::kCount, "0");
  list_ = new wxListCtrl(this, f::kResults, wxDefaultPosition, wxSize(360, 200), wxLC_REPORT | wxLC_SINGLE_SEL);
  list_->InsertColumn(0, "Path", wxLIST_FORMAT_LEFT, 355);
  wxSizer* top = GetSizer();
  // Above the row of buttons.
  const std::size_t at = top->GetItemCount() > 0 ? top->GetItemCount() - 1 : 0;
  top->Insert(at, list_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Insert(at, count_, 0, wxLEFT | wxRIGHT, 8);
  Fit();
  // After the frame has handed the press to the form.
  for (int id : {f::kFind}) Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
      e.Skip();
      CallAfter([this] { ShowFound(); });
    }, id);
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    if (!filling_ && e.GetIndex() >= 0) form_.ChooseRow(static_cast<std::size_t>(e.GetIndex()));
  });
}

void CFindObjectDlg::ShowFound() {
  filling_ = true;
  list_->DeleteAllItems();
  int width = list_->GetColumnWidth(0);
  long row = 0;
  for (const FoundNode& found : form_.Found()) {
    list_->InsertItem(row++, gui::ToWx(found.path));
    width = std::max(width, list_->GetTextExtent(gui::ToWx(found.path)).GetWidth() + 10);
  }
  list_->SetColumnWidth(0, width);
  count_->SetLabel(wxString::Format("%d", static_cast<int>(form_.Found().size())));
  filling_ = false;
}

}  // namespace modeller
