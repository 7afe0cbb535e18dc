#include "common/ui/textures_manager_dlg.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/letter_pictures.hpp"
#include "platform/gui/wx_text.hpp"

namespace common {

namespace {

namespace tc = textures_controls;

wxImage ToImage(const RgbImage& picture) {
  wxImage image(picture.width, picture.height, false);
  if (picture.pixels.size() >= static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3)
    std::copy(picture.pixels.begin(), picture.pixels.begin() + picture.width * picture.height * 3, image.GetData());
  return image;
}

// The tree's items for the manager's depth-first list.
struct TreeItemData : wxTreeItemData {
  explicit TreeItemData(int i) : index(i) {}
  int index;
};

int IndexOf(wxTreeCtrl& tree, const wxTreeItemId& item) {
  auto* data = item.IsOk() ? dynamic_cast<TreeItemData*>(tree.GetItemData(item)) : nullptr;
  return data != nullptr ? data->index : -1;
}

}  // namespace

wxImage ThumbnailImage(const RgbImage& picture) {
  const int side = tc::kThumbnailSide;
  wxImage out(side, side, true);
  out.InitAlpha();
  std::fill(out.GetAlpha(), out.GetAlpha() + side * side, 0);
  const PictureFit fit = FitThumbnail(picture.width, picture.height);
  if (fit.width <= 0 || fit.height <= 0) return out;
  wxImage scaled = ToImage(picture).Scale(fit.width, fit.height, wxIMAGE_QUALITY_HIGH);
  for (int y = 0; y < fit.height; ++y)
    for (int x = 0; x < fit.width; ++x) {
      out.SetRGB(fit.left + x, fit.top + y, scaled.GetRed(x, y), scaled.GetGreen(x, y), scaled.GetBlue(x, y));
      out.SetAlpha(fit.left + x, fit.top + y, 255);
    }
  return out;
}

CTexturesManagerDlg::CTexturesManagerDlg(wxWindow* parent, CTexturesLibsContainer& container, TexturesTreeState& state,
                                         IUserPrompt& prompt)
    : wxDialog(parent, wxID_ANY, "Select Texture", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      manager_(container, state),
      prompt_(prompt) {
  auto* tools = new wxBoxSizer(wxHORIZONTAL);
  tools->Add(new wxButton(this, tc::kLibraryButton, "Texture &Library File >>"), 0, wxRIGHT, 8);
  const struct {
    int id;
    const char* mark;
    const char* tip;
  } icons[] = {{tc::kNewFolder, "NF", "Create new folder"},
               {tc::kImport, "IM", "Import texture from file"},
               {tc::kDelete, "DE", "Delete texture or folder"},
               {tc::kProperties, "PR", "Edit texture properties"},
               {tc::kPreview, "PV", "Texture preview"}};
  for (const auto& icon : icons) {
    auto* button = new wxBitmapButton(this, icon.id, gui::LetterPicture(icon.mark, wxColour(212, 208, 200)));
    button->SetToolTip(icon.tip);
    tools->Add(button, 0, wxRIGHT, 2);
  }
  tree_ = new wxTreeCtrl(this, tc::kTree, wxDefaultPosition, wxSize(200, 300),
                         wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_EDIT_LABELS | wxTR_SINGLE);
  list_ = new wxListCtrl(this, tc::kList, wxDefaultPosition, wxSize(360, 300), wxLC_ICON | wxLC_EDIT_LABELS | wxLC_AUTOARRANGE);
  thumbnails_ = new wxImageList(tc::kThumbnailSide, tc::kThumbnailSide, true, 10);
  list_->SetImageList(thumbnails_, wxIMAGE_LIST_NORMAL);
  auto* panes = new wxBoxSizer(wxHORIZONTAL);
  panes->Add(tree_, 0, wxEXPAND | wxRIGHT, 4);
  panes->Add(list_, 1, wxEXPAND);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, tc::kSelect, "Select"), 0, wxLEFT, 4);
  buttons->Add(new wxButton(this, tc::kClose, "Close"), 0, wxLEFT, 4);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(tools, 0, wxALL, 8);
  top->Add(panes, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  SetEscapeId(tc::kClose);
  SetAffirmativeId(tc::kSelect);

  for (int id : {tc::kSelect, tc::kClose, tc::kLibraryButton, tc::kNewFolder, tc::kImport, tc::kDelete, tc::kProperties,
                 tc::kPreview})
    Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { Command(id); }, id);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Command(tc::kClose); });
  tree_->Bind(wxEVT_TREE_SEL_CHANGED, &CTexturesManagerDlg::OnTreeSelected, this);
  for (auto [type, open] : {std::pair{wxEVT_TREE_ITEM_EXPANDED, true}, std::pair{wxEVT_TREE_ITEM_COLLAPSED, false}})
    tree_->Bind(type, [this, open = open](wxTreeEvent& e) {
      if (!filling_) manager_.SetExpanded(IndexOf(*tree_, e.GetItem()), open);
    });
  tree_->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, [this](wxTreeEvent& e) {
    if (!manager_.CanRenameTreeItem(IndexOf(*tree_, e.GetItem()))) return e.Veto();
    editing_ = true;
  });
  tree_->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
    editing_ = false;
    if (e.IsEditCancelled()) return;
    const bool renamed = manager_.RenameTreeItem(IndexOf(*tree_, e.GetItem()), gui::FromWx(e.GetLabel()));
    e.Veto();  // the refilled tree shows the name
    if (renamed) CallAfter([this] { FillTree(); });
  });
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { OnListSelection(); });
  list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { OnListSelection(); });
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Command(tc::kSelect); });
  list_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent& e) {
    filling_ = true;
    for (long i = 0; i < list_->GetItemCount(); ++i)
      list_->SetItemState(i, i == e.GetIndex() ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    filling_ = false;
    OnListSelection();
    TextureMenu(list_->ScreenToClient(wxGetMousePosition()));
  });
  list_->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& e) {
    if (!manager_.CanRenameRow(static_cast<std::size_t>(e.GetIndex()))) return e.Veto();
    editing_ = true;
  });
  list_->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& e) {
    editing_ = false;
    if (e.IsEditCancelled() || !manager_.RenameRow(static_cast<std::size_t>(e.GetIndex()), gui::FromWx(e.GetLabel())))
      e.Veto();
  });
  for (auto [window, focus] : {std::pair<wxWindow*, CTexturesManager::Focus>{tree_, CTexturesManager::Focus::kTree},
                               std::pair<wxWindow*, CTexturesManager::Focus>{list_, CTexturesManager::Focus::kList}})
    window->Bind(wxEVT_SET_FOCUS, [this, focus = focus](wxFocusEvent& e) {
      manager_.SetFocus(focus);
      UpdateButtons();
      e.Skip();
    });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() != WXK_F2) return e.Skip();
    if (FindFocus() == tree_ && tree_->GetSelection().IsOk()) tree_->EditLabel(tree_->GetSelection());
    const long focused = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (FindFocus() == list_ && focused >= 0) list_->EditLabel(focused);
  });
  FillTree();
  tree_->SetFocus();
}

CTexturesManagerDlg::~CTexturesManagerDlg() { delete thumbnails_; }

void CTexturesManagerDlg::FillTree() {
  filling_ = true;
  tree_->DeleteAllItems();
  const wxTreeItemId root = tree_->AddRoot("");
  std::vector<wxTreeItemId> parents{root};
  const auto& items = manager_.Tree();
  std::vector<wxTreeItemId> ids;
  for (std::size_t i = 0; i < items.size(); ++i) {
    parents.resize(static_cast<std::size_t>(items[i].depth) + 1);
    const wxTreeItemId id = tree_->AppendItem(parents.back(), gui::ToWx(items[i].text), -1, -1,
                                              new TreeItemData(static_cast<int>(i)));
    ids.push_back(id);
    parents.push_back(id);
  }
  // Children first, so that an expanded folder inside a collapsed one stays so.
  for (std::size_t i = items.size(); i-- > 0;)
    if (items[i].expanded && tree_->ItemHasChildren(ids[i])) tree_->Expand(ids[i]);
  if (const int selected = manager_.SelectedTreeIndex(); selected >= 0) tree_->SelectItem(ids[static_cast<std::size_t>(selected)]);
  filling_ = false;
  FillList();
}

void CTexturesManagerDlg::FillList() {
  filling_ = true;
  list_->DeleteAllItems();
  thumbnails_->RemoveAll();
  const auto& textures = manager_.List();
  const auto& selection = manager_.Selection();
  for (std::size_t i = 0; i < textures.size(); ++i) {
    int image = -1;
    if (const std::optional<RgbImage> picture = textures[i]->GetBitmap())
      image = thumbnails_->Add(wxBitmap(ThumbnailImage(*picture)));
    const long row = list_->InsertItem(static_cast<long>(i), gui::ToWx(textures[i]->name()), image);
    if (std::find(selection.begin(), selection.end(), textures[i]) != selection.end())
      list_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  filling_ = false;
  UpdateButtons();
}

void CTexturesManagerDlg::UpdateButtons() {
  for (int id : {tc::kNewFolder, tc::kImport, tc::kDelete, tc::kProperties, tc::kPreview, tc::kSelect})
    if (wxWindow* w = FindWindow(id)) w->Enable(manager_.IsEnabled(id));
}

void CTexturesManagerDlg::OnTreeSelected(wxTreeEvent& e) {
  if (filling_) return;
  manager_.SelectTreeItem(IndexOf(*tree_, e.GetItem()));
  FillList();
}

void CTexturesManagerDlg::OnListSelection() {
  if (filling_) return;
  std::vector<std::size_t> rows;
  for (long i = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
       i = list_->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    rows.push_back(static_cast<std::size_t>(i));
  manager_.SelectRows(rows);
  UpdateButtons();
}

void CTexturesManagerDlg::Command(int id) {
  if (id != tc::kClose && id != tc::kLibraryButton && !manager_.IsEnabled(id)) return;
  switch (id) {
    case tc::kSelect:
    case tc::kMenuSelect:
      chosen_ = manager_.Selection();
      return End(wxID_OK);
    case tc::kClose:
      if (!editing_) End(wxID_CANCEL);
      return;
    case tc::kLibraryButton: return LibraryMenu();
    case tc::kNewLibrary:
      if (manager_.NewLibrary()) FillTree();
      return;
    case tc::kOpenLibrary: {
      bool read_only = false;
      if (const auto path = prompt_.ChooseOpenFile({"Open Library", tc::kLibraryFilter, "txl", "", "", &read_only}))
        if (manager_.OpenLibrary(*path, read_only)) FillTree();
      return;
    }
    case tc::kCloseLibrary:
      if (manager_.CloseLibrary()) FillTree();
      return;
    case tc::kSaveLibrary: manager_.SaveLibrary(); return;
    case tc::kSaveLibraryAs:
      if (const auto path = prompt_.ChooseSaveFile(tc::kLibraryFilter))
        if (manager_.SaveLibraryAs(*path)) FillTree();
      return;
    case tc::kNewFolder:
      if (manager_.NewFolder()) FillTree();
      return;
    case tc::kImport:
      if (const auto path = prompt_.ChooseOpenFile({"Import Texture", tc::kImageFilter, "", "", ""})) {
        manager_.Import({*path});
        FillList();
      }
      return;
    case tc::kDelete:
    case tc::kMenuDelete: {
      const bool tree = manager_.GetFocus() == CTexturesManager::Focus::kTree;
      if (!manager_.Delete()) return;
      return tree ? FillTree() : FillList();
    }
    case tc::kProperties:
    case tc::kMenuProperties: return EditProperties();
    case tc::kPreview:
    case tc::kMenuPreview: return Preview();
    case tc::kMenuRename: {
      const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
      if (row >= 0) list_->EditLabel(row);
      return;
    }
    default: return;
  }
}

namespace textures_menus {

// The toolkit takes menu item ids below 32767 only: the commands' numbers (33700...) become the
// items' ids counted from its first free id, and back.
constexpr int kFirstItem = wxID_HIGHEST + 1;
int ItemOf(int command) { return command - tc::kNewLibrary + kFirstItem; }
int CommandOf(int item) { return item - kFirstItem + tc::kNewLibrary; }

}  // namespace textures_menus

void CTexturesManagerDlg::RunMenu(wxWindow* owner, const std::vector<std::pair<int, const char*>>& rows, const wxPoint& at) {
  namespace tm = textures_menus;
  wxMenu menu;
  for (const auto& [command, text] : rows) {
    if (command == 0) {
      menu.AppendSeparator();
      continue;
    }
    menu.Append(tm::ItemOf(command), text);
    menu.Enable(tm::ItemOf(command), manager_.IsEnabled(command));
  }
  const int chosen = gui::TheApp().GetPrompt().ChooseMenuItem(owner, menu, at);
  for (const auto& row : rows)
    if (row.first != 0 && chosen == tm::ItemOf(row.first)) return Command(tm::CommandOf(chosen));
}

void CTexturesManagerDlg::LibraryMenu() {
  wxWindow* button = FindWindow(tc::kLibraryButton);
  const wxPoint at = button != nullptr ? button->GetPosition() + wxPoint(0, button->GetSize().y) : wxPoint();
  RunMenu(this,
          {{tc::kNewLibrary, "New Library"}, {tc::kOpenLibrary, "Open Library..."}, {tc::kCloseLibrary, "Close Library"},
           {0, nullptr}, {tc::kSaveLibrary, "Save Library"}, {tc::kSaveLibraryAs, "Save As Library"}},
          at);
}

void CTexturesManagerDlg::TextureMenu(const wxPoint& at) {
  manager_.SetFocus(CTexturesManager::Focus::kList);
  RunMenu(list_,
          {{tc::kMenuSelect, "&Select"}, {0, nullptr}, {tc::kMenuPreview, "Pre&view"}, {0, nullptr},
           {tc::kMenuDelete, "&Delete"}, {tc::kMenuRename, "&Rename"}, {0, nullptr}, {tc::kMenuProperties, "&Properties"}},
          at);
}

void CTexturesManagerDlg::EditProperties() {
  CTexture* texture = manager_.Selection().front();
  bool stretch = texture->stretch();
  double tile = texture->tileSize();
  if (EditTextureMapping(this, prompt_, stretch, tile) && manager_.SetMapping(stretch, tile)) FillList();
}

void CTexturesManagerDlg::Preview() {
  CTexture* texture = manager_.Selection().front();
  const std::optional<RgbImage> picture = texture->GetBitmap();
  if (!picture) return;
  const PictureFit fit = FitPreview(picture->width, picture->height);
  if (fit.width <= 0 || fit.height <= 0) return;
  ShowBitmapPreview(this, wxBitmap(ToImage(*picture).Scale(fit.width, fit.height, wxIMAGE_QUALITY_HIGH)),
                    texture->name());
}

void CTexturesManagerDlg::End(int code) {
  manager_.RememberTreeState();
  if (IsModal())
    EndModal(code);
  else
    Hide();
}

bool EditTextureMapping(wxWindow* parent, IUserPrompt& prompt, bool& stretch, double& tile_size) {
  wxDialog dialog(parent, wxID_ANY, "Texture Properties");
  auto* box = new wxCheckBox(&dialog, 10821, "S&tretch to Face");
  box->SetValue(stretch);
  auto* scale = new wxTextCtrl(&dialog, 10822, gui::ToWx(FormatDouble(tile_size)));
  scale->Enable(!stretch);
  box->Bind(wxEVT_CHECKBOX, [box, scale](wxCommandEvent&) { scale->Enable(!box->GetValue()); });
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(&dialog, wxID_ANY, "&Scale:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  row->Add(scale, 1);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(box, 0, wxALL, 8);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  dialog.SetSizerAndFit(top);
  gui::FitDialogToScreen(dialog, nullptr);
  double tile = tile_size;
  dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    if (const auto refused = CheckTextureMapping(box->GetValue(), gui::FromWx(scale->GetValue()), tile)) {
      ShowWarningMessage(prompt, *refused);
      scale->SetFocus();
      scale->SelectAll();
      return;
    }
    dialog.EndModal(wxID_OK);
  }, wxID_OK);
  if (dialog.ShowModal() != wxID_OK) return false;
  stretch = box->GetValue();
  if (!stretch) tile_size = tile;
  return true;
}

void ShowBitmapPreview(wxWindow* parent, const wxBitmap& bitmap, const std::string& caption) {
  wxDialog dialog(parent, wxID_ANY, gui::ToWx(caption.empty() ? std::string("Preview") : caption));
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticBitmap(&dialog, wxID_ANY, bitmap), 0, wxALL, 8);
  top->Add(dialog.CreateButtonSizer(wxOK), 0, wxALIGN_CENTER | wxBOTTOM, 8);
  dialog.SetSizerAndFit(top);
  gui::FitDialogToScreen(dialog, nullptr);
  dialog.ShowModal();
}

}  // namespace common
