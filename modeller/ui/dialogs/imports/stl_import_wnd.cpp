#include "modeller/ui/dialogs/imports/stl_import_wnd.hpp"

#include <wx/choice.h>
#include <wx/app.h>
#include <wx/dnd.h>
#include <wx/utils.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include "common/text/user_prompt.hpp"
#include "common/ui/multi_tree.hpp"
#include "common/units/units_table.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/ui/dialogs/frame/parent_window.hpp"
#include "modeller/ui/dialogs/imports/stl_info_page.hpp"
#include "modeller/ui/dialogs/imports/stl_preview.hpp"
#include "modeller/ui/dialogs/imports/stl_progress_windows.hpp"
#include "modeller/ui/look/button_pictures.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

constexpr int kTreeId = 11072, kPreviewId = 11073;
constexpr int kVisibleState = CStlTreeIcons::kVisibleState, kHiddenState = CStlTreeIcons::kHiddenState;

// A button of the toolbar: its row, its text and its tip (its picture is the row's button picture).
struct ToolRow {
  int id;
  const char* label;
  const char* tip;
};
constexpr ToolRow kTools[] = {
    {cmd::kStlNewAssembly, "New", "New Assembly"},
    {cmd::kStlOpenFile, "Open", "Select and Open Files for Import"},
    {cmd::kStlImport, "Import", "Import Selected Objects"},
    {0, nullptr, nullptr},
    {cmd::kStlSelect, "Set Selection Mode", "Select"},
    {cmd::kStlPan, "Set Rotate mode", "Rotate"},
    {cmd::kStlZoom, "Set Zoom mode", "Zoom"},
    {0, nullptr, nullptr},
    {cmd::kStlWireframe, "Display components as wireframes", "Wireframe Objects"},
    {cmd::kStlSolid, "Display components as solids", "Solid Objects"},
    {0, nullptr, nullptr},
    {cmd::kStlUnhideAll, "Unhide all previously hidden objects", "Unhide All Objects"},
    {0, nullptr, nullptr},
    {cmd::kStlHelp, "Help", "Help"},
};

// Files dropped on the window, read as STL whatever the mode; each name is taken whole.
class StlDropTarget : public wxFileDropTarget {
 public:
  explicit StlDropTarget(CStlImportWnd& window) : window_(window) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    std::vector<std::string> paths;
    for (const wxString& name : names) paths.push_back(gui::FromWx(name));
    window_.AddDroppedFiles(paths);
    return true;
  }

 private:
  CStlImportWnd& window_;
};

}  // namespace

CStlImportWnd::CStlImportWnd(wxWindow* parent, CStlImportSession& session, CKelviaDoc& doc,
                             common::IUserPrompt& prompt, common::CUnitsTable& units)
    : wxDialog(parent, wxID_ANY, gui::ToWx(session.Title()), wxDefaultPosition, wxSize(780, 520),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX),
      session_(session),
      doc_(&doc),
      prompt_(prompt),
      units_(units),
      legend_state_(prompt) {
  SetMinSize(wxSize(500, 400));
  session_.ResetFileUnit();
  BuildRows();
  BuildToolbar();
  tree_ = new common::CMultiTree(this, kTreeId, wxDefaultPosition, wxSize(290, 250),
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_MULTIPLE);
  auto* images = new wxImageList(stl_tree_icons::kWidth, stl_tree_icons::kHeight, true);
  auto* states = new wxImageList(16, 15);
  icons_.Build(*images, *states);
  tree_->AssignImageList(images);
  tree_->AssignStateImageList(states);
  page_ = new CStlInfoPage(this, session_.Page(), units_);
  page_->kindHasDialog = [](std::int32_t kind) {
    const std::int32_t propsKind = kStlImportKinds[static_cast<std::size_t>(kind)].propsKind;
    return propsKind >= 0 && GetPropsKindHooks(propsKind).edit_properties != nullptr;
  };
  page_->edit = [this] { EditKindProps(); };
  page_->colourChanged = [this] {
    StorePage();
    UpdateToolbarChecks();
  };
  no_selection_ = new CStlDummyInfoPage(this);
  preview_ = new C3DViewStl(this, kPreviewId, session_);
  preview_->selectPart = [this](const CStlObject* part, bool toggle) {
    StorePage();
    session_.SelectPart(part, toggle);
    SelectInTree();
  };
  preview_->selectBand = [this](const std::vector<const CStlObject*>& parts) {
    StorePage();
    session_.SelectParts(parts);
    SelectInTree();
  };
  preview_->hidePart = [this](const CStlObject& part) {
    if (const std::optional<std::size_t> i = session_.IndexOf(&part)) session_.SetVisible(session_.Part(*i), false);
    FillTree();
  };
  preview_->deleteSelection = [this] {
    session_.DeleteSelected();
    Refill();
  };
  preview_->modeChanged = [this] { UpdateToolbarChecks(); };
  status_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);

  auto* left = new wxBoxSizer(wxVERTICAL);
  left->Add(tree_, 1, wxEXPAND | wxALL, 2);
  left->Add(page_, 0, wxEXPAND);
  left->Add(no_selection_, 0, wxEXPAND);
  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  middle->Add(left, 0, wxEXPAND);
  middle->Add(preview_, 1, wxEXPAND | wxALL, 2);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(toolbar_, 0, wxEXPAND);
  top->Add(middle, 1, wxEXPAND);
  top->Add(status_, 0, wxEXPAND | wxALL, 2);
  SetSizer(top);

  tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) {
    if (suppress_) return;
    TakeTreeSelection();
  });
  tree_->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& e) {
    const int key = e.GetKeyEvent().GetKeyCode();
    if (key == WXK_DELETE) {
      session_.DeleteSelected();
      Refill();
    } else if (key == WXK_F2 && common::GetSelectedTreeItemCount(*tree_) == 1) {
      tree_->EditLabel(common::GetFirstSelectedTreeItem(*tree_));
    } else {
      e.Skip();
    }
  });
  tree_->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
    if (e.IsEditCancelled()) return;
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == e.GetItem() && !session_.Rename(session_.Part(i), gui::FromWx(e.GetLabel()))) e.Veto();
  });
  tree_->Bind(wxEVT_LEFT_DOWN, &CStlImportWnd::OnTreeClick, this);
  // Enter closes the window as Escape does; F1 asks for the mode's help page.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    const int key = e.GetKeyCode();
    if ((key == WXK_ESCAPE || key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !tree_->GetEditControl()) {
      Close();
    } else if (key == WXK_F1 && showHelp) {
      showHelp();
    } else {
      e.Skip();
    }
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (converting_) {
      if (e.CanVeto()) {
        CancelConversionThen([this] { Close(true); });
        e.Veto();
        return;
      }
    }
    StorePage();
    TellDisplayMode();
    // Its document may go before the window does (at the next idle time).
    Detach();
    // The owner forgets the window now: it goes at the next idle time.
    if (std::function<void()> told = std::move(closed)) {
      closed = nullptr;
      told();
    }
    Destroy();
  });
  // At idle the buttons take their rows' checks (no repaint: the rows' own commands repaint).
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& e) {
        const actions::Action* row = rows_.Find(e.GetId() + kStlToolOffset);
        if (row != nullptr && row->kind == actions::ActionKind::check) e.Check(row->IsChecked());
      },
      cmd::kStlOpenFile - kStlToolOffset, cmd::kStlUnits - kStlToolOffset);
  Bind(wxEVT_ICONIZE, [this](wxIconizeEvent& e) {
    if (e.IsIconized()) TellDisplayMode();
    e.Skip();
  });
  SetDropTarget(new StlDropTarget(*this));
  legend_ = new CStlImportLegend(this, legend_state_);
  wait_ = new CStepImportLegend(this, prompt_, cancel_);
  session_.SetLegend(&legend_state_);
  TakeMode();
  Refill();
  doc_->DocListeners().Add(this);
}

CStlImportWnd::~CStlImportWnd() {
  Detach();
  session_.SetLegend(nullptr);
  if (closed) closed();
}

void CStlImportWnd::SetDocument(CKelviaDoc& doc) {
  Detach();
  doc_ = &doc;
  doc_->DocListeners().Add(this);
}

void CStlImportWnd::Detach() {
  if (doc_ != nullptr) doc_->DocListeners().Remove(this);
  doc_ = nullptr;
}

void CStlImportWnd::OnUpdate(const void* sender, std::uint64_t hint, CNodeObj*) {
  if (sender == this || (hint & doc_hints::kDisplayOptions) == 0 || preview_ == nullptr) return;
  preview_->LoadColors();
  Refresh(false);
}

void CStlImportWnd::TellDisplayMode() {
  if (doc_ != nullptr) doc_->TellDisplayMode(this);
}

void CStlImportWnd::BuildRows() {
  using actions::Action;
  const auto mode = [this](StlMouseMode m) { return [this, m] { return preview_ != nullptr && preview_->Mode() == m; }; };
  rows_.Add(Action(cmd::kStlNewAssembly, "New").Tip("New Assembly").Does([this] {
    session_.NewAssembly();
    Refill();
  }));
  rows_.Add(Action(cmd::kStlOpenFile, "Open").Tip("Select and Open Files for Import").Does([this] {
    StorePage();
    if (session_.Mode() == StlImportMode::kStl) {
      ReadWithLegend([this] { session_.Open(prompt_); });
    } else if (std::optional<std::string> path = session_.ChooseStepFile(prompt_)) {
      ConvertStep(*path);
    }
    Refill();
  }));
  rows_.Add(Action(cmd::kStlImport, "Import").Tip("Import Selected Objects").Does([this] { ImportParts(); }));
  rows_.Add(Action(cmd::kStlSelect, "Set Selection Mode").Tip("Select").CheckedWhen(mode(StlMouseMode::kSelect)).Does([this] {
    preview_->SetMode(StlMouseMode::kSelect);
  }));
  rows_.Add(Action(cmd::kStlPan, "Set Rotate mode").Tip("Rotate").CheckedWhen(mode(StlMouseMode::kRotate)).Does([this] {
    preview_->SetMode(StlMouseMode::kRotate);
  }));
  rows_.Add(Action(cmd::kStlZoom, "Set Zoom mode").Tip("Zoom").CheckedWhen(mode(StlMouseMode::kZoom)).Does([this] {
    preview_->SetMode(StlMouseMode::kZoom);
  }));
  rows_.Add(Action(cmd::kStlWireframe, "Display components as wireframes").Tip("Wireframe Objects")
                .CheckedWhen([this] { return preview_ != nullptr && preview_->Wireframe(); })
                .Does([this] { preview_->SetWireframe(true); }));
  rows_.Add(Action(cmd::kStlSolid, "Display components as solids").Tip("Solid Objects")
                .CheckedWhen([this] { return preview_ != nullptr && !preview_->Wireframe(); })
                .Does([this] { preview_->SetWireframe(false); }));
  rows_.Add(Action(cmd::kStlUnhideAll, "Unhide all previously hidden objects").Tip("Unhide All Objects").Does([this] {
    session_.UnhideAll();
    FillTree();
  }));
  rows_.Add(Action(cmd::kStlHelp, "Help").Tip("Help").Does([this] {
    if (showHelp) showHelp();
  }));
}

void CStlImportWnd::BuildToolbar() {
  toolbar_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
  toolbar_->SetToolBitmapSize(wxSize(16, 15));
  for (const ToolRow& row : kTools) {
    if (row.id == 0) {
      toolbar_->AddSeparator();
      continue;
    }
    const actions::Action* action = rows_.Find(row.id);
    const wxItemKind kind = action->kind == actions::ActionKind::check ? wxITEM_CHECK : wxITEM_NORMAL;
    toolbar_->AddTool(row.id - kStlToolOffset, gui::ToWx(row.label), ButtonPicture(row.id),
                      gui::ToWx(row.tip), kind);
  }
  toolbar_->AddSeparator();
  toolbar_->AddControl(new wxStaticText(toolbar_, wxID_ANY, "Units:"));
  units_list_ = new wxChoice(toolbar_, cmd::kStlUnits - kStlToolOffset);
  for (const common::CUnitDef& unit : units_.Category(kStlLengthCategory).units) units_list_->Append(gui::ToWx(unit.name));
  toolbar_->AddControl(units_list_);
  toolbar_->Realize();
  toolbar_->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) { RunCommand(e.GetId() + kStlToolOffset); });
  units_list_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    page_->ReadControls();
    session_.SetFileUnit(units_list_->GetSelection());
    if (session_.PageShown()) page_->ShowState();
  });
}

void CStlImportWnd::TakeMode() {
  SetTitle(gui::ToWx(session_.Title()));
  units_list_->SetSelection(session_.FileUnit());
}

int CStlImportWnd::HelpContext() const {
  return session_.Mode() == StlImportMode::kStep ? kStepImportHelpContext : kStlImportHelpContext;
}

void CStlImportWnd::RunCommand(int id) {
  const actions::Action* row = rows_.Find(id);
  if (row == nullptr || !row->run || !row->IsEnabled()) return;
  row->run();
  UpdateToolbarChecks();
}

void CStlImportWnd::UpdateToolbarChecks() {
  for (const ToolRow& row : kTools) {
    if (row.id == 0) continue;
    const actions::Action* action = rows_.Find(row.id);
    if (action->kind == actions::ActionKind::check) toolbar_->ToggleTool(row.id - kStlToolOffset, action->IsChecked());
  }
  if (preview_ != nullptr) preview_->Refresh(false);
}

wxTreeItemId CStlImportWnd::ItemOf(const CStlObject* part) const {
  const std::optional<std::size_t> i = session_.IndexOf(part);
  return i && *i < items_.size() ? items_[*i] : wxTreeItemId();
}

void CStlImportWnd::FillTree() {
  suppress_ = true;
  tree_->Freeze();
  tree_->DeleteAllItems();
  items_.clear();
  for (std::size_t i = 0; i < session_.Count(); ++i) {
    const CStlObject& part = session_.Part(i);
    const wxTreeItemId item = i == 0 ? tree_->AddRoot(gui::ToWx(part.name))
                                     : tree_->AppendItem(items_[0], gui::ToWx(part.name));
    tree_->SetItemState(item, part.visible ? kVisibleState : kHiddenState);
    items_.push_back(item);
  }
  tree_->SetItemBold(items_[0]);
  tree_->Expand(items_[0]);
  for (std::size_t i = 0; i < session_.Count(); ++i)
    if (session_.IsSelected(&session_.Part(i))) tree_->SelectItem(items_[i]);
  UpdateItemImages();
  tree_->Thaw();
  suppress_ = false;
  preview_->Refresh(false);
}

void CStlImportWnd::Refill() {
  session_.UpdateBoundsAndStatus();
  FillTree();
  UpdatePane();
  UpdateStatus();
  preview_->ShowAll();
}

void CStlImportWnd::AddDroppedFiles(const std::vector<std::string>& paths) {
  if (converting_) return;
  StorePage();
  ReadWithLegend([&] { session_.AddStlFiles(paths, &prompt_); });
  Refill();
  preview_->Update();
}

void CStlImportWnd::ReadWithLegend(const std::function<void()>& read) {
  wxBusyCursor busy;
  legend_->Show();
  legend_->Update();
  read();
  legend_->Hide();
}

void CStlImportWnd::CancelConversionThen(std::function<void()> then) {
  cancel_ = true;
  after_conversion_.push_back(std::move(then));
}

void CStlImportWnd::ConvertStep(const std::string& path) {
  if (!convertStep || converting_) return;
  const std::size_t first = session_.Count();
  cancel_ = false;
  converting_ = true;
  Disable();
  wait_->Show();
  StepConversionResult result = StepConversionResult::kNoModule;
  std::string why;
  {
    wxBusyCursor busy;
    // Each part joins the list and the tree here, on this thread, whole; meanwhile the events go
    // on (the wait window's Cancel among them) with this window disabled.
    result = convertStep(
        path, cancel_,
        [this](std::unique_ptr<CStlObject> part) {
          session_.AddPart(std::move(part));
          session_.UpdateBoundsAndStatus();
          FillTree();
          UpdateStatus();
        },
        [] {
          if (wxTheApp != nullptr) wxTheApp->Yield(true);
        },
        why);
  }
  wait_->Hide();
  Enable();
  converting_ = false;
  if (!after_conversion_.empty()) {
    // Run once this call has returned: a close that comes through them deletes the window.
    std::vector<std::function<void()>> pending = std::move(after_conversion_);
    after_conversion_.clear();
    wxTheApp->CallAfter([pending] {
      for (const std::function<void()>& f : pending) f();
    });
    return;
  }
  if (result == StepConversionResult::kUnreadable) common::ShowErrorMessage(prompt_, StepUnreadableText(path, why));
  session_.RecogniseFrom(first);
}

void CStlImportWnd::TakeTreeSelection() {
  StorePage();
  std::vector<wxTreeItemId> selected;
  common::GetSelectedTreeItems(*tree_, selected);
  std::vector<const CStlObject*> parts;
  for (const wxTreeItemId& item : selected)
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == item) parts.push_back(&session_.Part(i));
  session_.SetSelection(parts);
  UpdatePane();
  preview_->Refresh(false);
}

void CStlImportWnd::SelectInTree() {
  suppress_ = true;
  tree_->UnselectAll();
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (session_.IsSelected(&session_.Part(i))) tree_->SelectItem(items_[i]);
  suppress_ = false;
  UpdatePane();
  preview_->Refresh(false);
}

void CStlImportWnd::UpdateItemImages() {
  for (std::size_t i = 0; i < items_.size() && i < session_.Count(); ++i)
    tree_->SetItemImage(items_[i], icons_.ImageOf(i == 0, session_.IsSelected(&session_.Part(i))));
}

void CStlImportWnd::UpdatePane() {
  UpdateItemImages();
  const bool page = session_.PageShown();
  if (page) page_->ShowState();
  no_selection_->SetNoSelectionText(session_.NoSelectionText());
  page_->Show(page);
  no_selection_->Show(!page);
  Layout();
}

void CStlImportWnd::UpdateStatus() { status_->SetLabel(gui::ToWx(session_.StatusText())); }

bool CStlImportWnd::StorePage() {
  if (!session_.PageShown()) return true;
  page_->ReadControls();
  if (const Check refused = session_.StorePage()) {
    common::ShowWarningMessage(prompt_, refused->text);
    return false;
  }
  return true;
}

void CStlImportWnd::ImportParts() {
  if (doc_ == nullptr || !StorePage()) return;
  const StlImportResult result = session_.Import(*doc_);
  if (result.refused) return;
  FillTree();
}

void CStlImportWnd::EditKindProps() {
  bool sameKind = false;
  const std::vector<CStlObject*> parts = session_.SelectedParts(&sameKind);
  if (parts.empty() || !sameKind) return;
  CModelProps* props = nullptr;
  std::int32_t propsKind = 0, geometryKind = 0;
  if (!parts[0]->GetKindProps(session_.Page().Kind(), props, propsKind, geometryKind) || props == nullptr) return;
  const PropsKindHooks& hooks = GetPropsKindHooks(propsKind);
  CParentWindow parent(this, true);  // an import window: a block's dialog keeps its isotropy
  if (!hooks.edit_properties || !hooks.edit_properties(*props, nullptr, doc_, &parent)) return;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    CModelProps* other = nullptr;
    if (parts[i]->GetKindProps(session_.Page().Kind(), other, propsKind, geometryKind) && other != nullptr)
      other->CopyFrom(*props);
  }
}

void CStlImportWnd::OnTreeClick(wxMouseEvent& e) {
  int flags = 0;
  const wxTreeItemId item = tree_->HitTest(e.GetPosition(), flags);
  if (!item.IsOk() || (flags & wxTREE_HITTEST_ONITEMSTATEICON) == 0) {
    e.Skip();
    return;
  }
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == item) session_.ToggleVisibility(session_.Part(i));
  FillTree();
}

}  // namespace modeller::ui
