#include "modeller/ui/dialogs/checks/model_errors_dlg.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/msgdlg.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include "common/ui/tree_hit_test.hpp"
#include "modeller/checks/model_checks.hpp"
#include "modeller/document/app/app_context.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "platform/gui/wx_text.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller::ui {

namespace {

// Where the last window was closed (in the program's dialog memory); the next one opens there.
struct ClosedPlace {
  wxRect rect;
};

// The tree's five 16 x 16 pictures, drawn: conflicts, warnings, a category off, on, and on but
// fixed.
wxImageList* TreeImages() {
  auto* images = new wxImageList(16, 16, true);
  for (int i = 0; i < 5; ++i) {
    wxBitmap picture(16, 16, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (i == kImageConflicts) {
      dc.SetBrush(wxBrush(wxColour(220, 0, 0)));
      dc.SetPen(wxPen(wxColour(120, 0, 0)));
      dc.DrawEllipse(1, 1, 14, 14);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.SetPen(*wxWHITE_PEN);
      dc.DrawRectangle(4, 7, 8, 2);
    } else if (i == kImageWarnings) {
      dc.SetBrush(wxBrush(wxColour(240, 200, 0)));
      dc.SetPen(wxPen(wxColour(120, 90, 0)));
      const wxPoint triangle[3] = {{8, 1}, {1, 14}, {15, 14}};
      dc.DrawPolygon(3, triangle);
    } else {
      const wxColour frame = i == kImageCategoryFixed ? wxColour(160, 160, 160) : wxColour(0, 0, 0);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.SetPen(wxPen(frame));
      dc.DrawRectangle(2, 2, 12, 12);
      if (i != kImageCategoryOff) {
        dc.SetPen(wxPen(frame, 2));
        dc.DrawLine(4, 8, 7, 11);
        dc.DrawLine(7, 11, 12, 4);
      }
    }
    dc.SelectObject(wxNullBitmap);
    images->Add(picture);
  }
  return images;
}

}  // namespace

CModelErrorsDlg::CModelErrorsDlg(wxWindow* parent, CModelChecks& checks, ModelErrorsPageHost host)
    : wxDialog(parent, 286, "Model Check", wxDefaultPosition, wxSize(900, 600),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      checks_(checks),
      host_(std::move(host)),
      form_(*host_.doc.GetModelErrors()) {
  host_.updateChecks = [this] { UpdateChecks(); };
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  tree_ = new wxTreeCtrl(this, 10754, wxDefaultPosition, wxSize(270, -1),
                         wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
  tree_->AssignImageList(TreeImages());
  body->Add(tree_, 0, wxEXPAND | wxALL, 4);
  book_ = new wxSimplebook(this, 10755);
  body->Add(book_, 1, wxEXPAND | wxALL, 4);
  top->Add(body, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto_update_ = new wxCheckBox(this, 11496, "&Automatic Update");
  buttons->Add(auto_update_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  buttons->AddStretchSpacer();
  update_ = new wxButton(this, 10645, "&Update");
  auto* help = new wxButton(this, wxID_HELP, "Help");  // the program's help command (cmd::kDialogHelp)
  auto* close = new wxButton(this, wxID_OK, "&Close");
  for (wxButton* b : {update_, help, close}) buttons->Add(b, 0, wxALL, 4);
  update_->SetDefault();
  top->Add(buttons, 0, wxEXPAND);
  SetSizer(top);
  SetMinSize(wxSize(295, 285));

  const wxTreeItemId root = tree_->AddRoot("");
  std::array<wxTreeItemId, kCheckTreeItems.size()>& ids = items_;
  for (std::size_t i = 0; i < kCheckTreeItems.size(); ++i) {
    const CheckTreeItem& item = kCheckTreeItems[i];
    ids[i] = tree_->AppendItem(item.parent < 0 ? root : ids[static_cast<std::size_t>(item.parent)], "", kImageWarnings);
    pages_[i] = CreateModelErrorsPage(book_, item.page, host_);
    book_->AddPage(pages_[i], item.name);
  }
  for (std::size_t i : {0u, 1u, 6u}) tree_->Expand(ids[i]);
  tree_->SelectItem(ids[0]);
  auto_update_->SetValue(host_.doc.GetModelErrors()->autoUpdate != 0);
  update_->Enable(form_.UpdateEnabled());

  auto_update_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    ChangeCheckSettings(host_.doc, [this] { form_.SetAutomaticUpdate(auto_update_->GetValue()); });
    update_->Enable(form_.UpdateEnabled());
  });
  update_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UpdateChecks(); });
  help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (showHelp) showHelp();
  });
  close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(true); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Close(false); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE) Close(false);
    else e.Skip();
  });
  tree_->Bind(wxEVT_LEFT_DOWN, &CModelErrorsDlg::OnTreeClick, this);
  tree_->Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& e) {
    // A page with an invalid entry keeps the selection.
    if (pages_[shown_] && !pages_[shown_]->ApplyOptions()) e.Veto();
  });
  tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) {
    for (std::size_t i = 0; i < kCheckTreeItems.size(); ++i)
      if (items_[i] == e.GetItem()) ShowPage(i);
  });
  const wxRect& place = host_.doc.App().Dialogs().Kept<ClosedPlace>().rect;
  if (place.width > 0 && place.height > 0) SetSize(place);
  host_.doc.DocListeners().Add(this);
  UpdateChecks();
}

CModelErrorsDlg::~CModelErrorsDlg() { Detach(); }

void CModelErrorsDlg::Detach() {
  if (attached_) host_.doc.DocListeners().Remove(this);
  attached_ = false;
}

void CModelErrorsDlg::DocumentClosing() { Dismiss(); }

void CModelErrorsDlg::Dismiss() {
  // Destroy waits for the next idle pass, after the document is gone: nothing may reach it then.
  Detach();
  Hide();
  if (closed) closed();
  Destroy();
}

void CModelErrorsDlg::UpdateLabels() {
  const auto labels = form_.Labels();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    tree_->SetItemText(items_[i], gui::ToWx(labels[i].text));
    tree_->SetItemImage(items_[i], labels[i].image);
    tree_->SetItemImage(items_[i], labels[i].image, wxTreeItemIcon_Selected);
  }
}

void CModelErrorsDlg::ShowPage(std::size_t item) {
  if (item >= pages_.size()) return;
  shown_ = item;
  pages_[item]->RefreshRows();
  book_->ChangeSelection(item);
}

void CModelErrorsDlg::UpdateChecks() {
  if (pages_[shown_] && !pages_[shown_]->ApplyOptions()) return;
  host_.doc.SetCurrentObject(nullptr, false, false, true);
  if (host_.doc.IsReady()) {
    wxBusyCursor wait;
    checks_.RunChecks();
  }
  UpdateLabels();
  ShowPage(shown_);
}

void CModelErrorsDlg::RefreshFindings() {
  UpdateLabels();
  ShowPage(shown_);
}

void CModelErrorsDlg::OpenPage(std::int32_t number, const std::string& search) {
  const std::int32_t item = CheckTreeForm::ItemOfPage(number);
  if (item < 0) return;
  if (kCheckTreeItems[static_cast<std::size_t>(item)].page == CheckPage::kMates)
    pages_[static_cast<std::size_t>(item)]->SetSearchText(search);
  ShowPage(static_cast<std::size_t>(item));
}

void CModelErrorsDlg::ClickIcon(std::size_t item) {
  if (item >= kCheckTreeItems.size()) return;
  if (host_.doc.GetModelErrors()->IsCategoryEnabled(kCheckTreeItems[item].mask) == 0) {
    host_.doc.App().Prompt().Ask(kCannotSwitchText, common::PromptButtons::Ok, common::PromptIcon::Warning);
    return;
  }
  std::string message;
  ChangeCheckSettings(host_.doc, [&] { form_.ClickIcon(static_cast<std::int32_t>(item), message); });
  UpdateLabels();
  UpdateChecks();
}

void CModelErrorsDlg::OnTreeClick(wxMouseEvent& e) {
  int flags = 0;
  wxPoint offset;
  const wxTreeItemId hit = common::TreeHitTestIcon(*tree_, e.GetPosition(), flags, offset);
  if (hit.IsOk() && (flags & wxTREE_HITTEST_ONITEMICON) != 0)
    for (std::size_t i = 0; i < kCheckTreeItems.size(); ++i)
      if (items_[i] == hit) ClickIcon(i);
  e.Skip();
}

void CModelErrorsDlg::OnUpdate(const void*, std::uint64_t hint, CNodeObj*) {
  if ((hint & doc_hints::kUnits) == 0) return;
  for (CModelErrorsBasePage* page : pages_) page->RefreshUnitLabels();
}

void CModelErrorsDlg::Close(bool take_entries) {
  if (take_entries && pages_[shown_] && !pages_[shown_]->ApplyOptions()) return;
  host_.doc.App().Dialogs().Kept<ClosedPlace>().rect = GetRect();
  Dismiss();
}

}  // namespace modeller::ui
