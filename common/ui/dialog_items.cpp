#include "common/ui/dialog_items.hpp"

#include <wx/control.h>
#include <wx/ctrlsub.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/window.h>

#include "platform/gui/strings.hpp"
#include "platform/gui/wx_text.hpp"

namespace common {

namespace {
wxWindow* Item(wxWindow* parent, int id) { return parent == nullptr ? nullptr : parent->FindWindow(id); }
}  // namespace

bool EnableDlgItem(wxWindow* parent, int id, bool enable) {
  wxWindow* w = Item(parent, id);
  if (w == nullptr) return false;
  bool was_disabled = !w->IsThisEnabled();
  w->Enable(enable);
  return was_disabled;
}

void EnableDlgItems(wxWindow* parent, std::initializer_list<int> ids, bool enable, bool clear) {
  for (int id : ids) {
    wxWindow* w = Item(parent, id);
    if (w == nullptr) continue;
    w->Enable(enable);
    if (clear) {
      if (auto* text = dynamic_cast<wxTextEntry*>(w)) {
        text->ChangeValue(wxString());
      } else {
        w->SetLabel(wxString());
      }
    }
  }
}

bool IsDlgItemEnabled(wxWindow* parent, int id) {
  wxWindow* w = Item(parent, id);
  return w != nullptr && w->IsThisEnabled();
}

bool IsDlgItemVisible(wxWindow* parent, int id) {
  wxWindow* w = Item(parent, id);
  return w != nullptr && w->IsShown();
}

void ShowDlgItem(wxWindow* parent, int id, bool show) {
  if (wxWindow* w = Item(parent, id)) w->Show(show);
}

void CopyDlgItemPlacement(wxWindow* parent, int source, int target) {
  wxWindow* from = Item(parent, source);
  wxWindow* to = Item(parent, target);
  if (from != nullptr && to != nullptr) to->SetSize(from->GetRect());
}

void ShowDlgItems(wxWindow* parent, std::initializer_list<int> ids, bool show) {
  for (int id : ids) ShowDlgItem(parent, id, show);
}

wxWindow* FocusDlgItem(wxWindow* parent, int id) {
  wxWindow* before = wxWindow::FindFocus();
  if (wxWindow* w = Item(parent, id)) w->SetFocus();
  return before;
}

bool HasFocus(wxWindow* parent, int id) {
  wxWindow* focus = wxWindow::FindFocus();
  return focus != nullptr && focus->GetId() == id && parent != nullptr && parent->IsDescendant(focus);
}

namespace {
// The radio buttons of the group that starts at `first`, in sibling order.
std::vector<wxRadioButton*> Group(wxWindow* parent, int first_id) {
  std::vector<wxRadioButton*> buttons;
  auto* first = dynamic_cast<wxRadioButton*>(Item(parent, first_id));
  if (first == nullptr) return buttons;
  const wxWindowList& siblings = first->GetParent()->GetChildren();
  bool inside = false;
  for (wxWindow* w : siblings) {
    auto* radio = dynamic_cast<wxRadioButton*>(w);
    if (w == first) {
      inside = true;
    } else if (inside && radio != nullptr && radio->HasFlag(wxRB_GROUP)) {
      break;
    }
    if (inside && radio != nullptr) buttons.push_back(radio);
  }
  return buttons;
}
}  // namespace

int GetRadioIndex(wxWindow* parent, int first_id) {
  std::vector<wxRadioButton*> group = Group(parent, first_id);
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (group[i]->GetValue()) return static_cast<int>(i);
  }
  return -1;
}

void SetRadioIndex(wxWindow* parent, int first_id, int index) {
  std::vector<wxRadioButton*> group = Group(parent, first_id);
  if (index < 0 || static_cast<std::size_t>(index) >= group.size()) return;
  group[static_cast<std::size_t>(index)]->SetValue(true);
}

bool ComboAddItem(wxItemContainer* list, const std::string& text, std::intptr_t data) {
  if (list == nullptr) return false;
  int index = list->Append(gui::ToWx(text), reinterpret_cast<void*>(data));
  return index != wxNOT_FOUND;
}

std::intptr_t ComboGetSelData(const wxItemContainer* list) {
  if (list == nullptr) return 0;
  int sel = list->GetSelection();
  if (sel == wxNOT_FOUND || !list->HasClientUntypedData()) return 0;
  return reinterpret_cast<std::intptr_t>(list->GetClientData(static_cast<unsigned>(sel)));
}

int ComboSelectByData(wxItemContainer* list, std::intptr_t data) {
  if (list == nullptr || !list->HasClientUntypedData()) return -1;
  for (unsigned i = 0; i < list->GetCount(); ++i) {
    if (reinterpret_cast<std::intptr_t>(list->GetClientData(i)) == data) {
      list->SetSelection(static_cast<int>(i));
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool ListGetSelData(const wxItemContainer* list, std::intptr_t& data) {
  if (list == nullptr || list->GetSelection() == wxNOT_FOUND || !list->HasClientUntypedData()) return false;
  data = reinterpret_cast<std::intptr_t>(list->GetClientData(static_cast<unsigned>(list->GetSelection())));
  return true;
}

void SetRedrawOff(wxWindow* window) {
  if (window != nullptr && !window->IsFrozen()) window->Freeze();
}

void SetRedrawOn(wxWindow* window) {
  if (window != nullptr && window->IsFrozen()) window->Thaw();
}

void InsertListColumns(wxListCtrl* list, std::initializer_list<ListColumn> columns) {
  if (list == nullptr) return;
  for (const ListColumn& c : columns) {
    std::string title = c.string_id > 0 && c.string_id < 0x10000 ? gui::LoadString(c.string_id) : c.title;
    list->AppendColumn(gui::ToWx(title), static_cast<wxListColumnFormat>(c.format), c.width);
  }
}

}  // namespace common
