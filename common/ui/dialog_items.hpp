#pragma once
// Controls of a dialog or panel by id: enabling, showing, focus, radio groups and the item data
// of choice lists. A missing control is ignored (no effect; false, -1 or 0).
#include <cstdint>
#include <initializer_list>
#include <string>

class wxWindow;
class wxItemContainer;
class wxListCtrl;

namespace common {

// The previous disabled state (true when it was disabled); false for a missing control.
bool EnableDlgItem(wxWindow* parent, int id, bool enable);
// Enables or disables each control; with `clear` its text is emptied too.
void EnableDlgItems(wxWindow* parent, std::initializer_list<int> ids, bool enable, bool clear = false);
bool IsDlgItemEnabled(wxWindow* parent, int id);
bool IsDlgItemVisible(wxWindow* parent, int id);
void ShowDlgItem(wxWindow* parent, int id, bool show);
void ShowDlgItems(wxWindow* parent, std::initializer_list<int> ids, bool show);
// Gives control `target` the position and size of control `source` (both the parent's children);
// nothing when either is missing.
void CopyDlgItemPlacement(wxWindow* parent, int source, int target);
// Gives the control the focus; the window that had it.
wxWindow* FocusDlgItem(wxWindow* parent, int id);
bool HasFocus(wxWindow* parent, int id);

// Radio groups start at a button with wxRB_GROUP and end before the next such button; other
// windows between the buttons do not count.
int GetRadioIndex(wxWindow* parent, int first_id);
void SetRadioIndex(wxWindow* parent, int first_id, int index);

// Item data of choice and list controls: a pointer-sized value the caller chooses.
bool ComboAddItem(wxItemContainer* list, const std::string& text, std::intptr_t data);
std::intptr_t ComboGetSelData(const wxItemContainer* list);
// Selects the first item holding `data`; its index, or -1 (the selection then unchanged).
int ComboSelectByData(wxItemContainer* list, std::intptr_t data);
// The same for list boxes; ListGetSelData answers false when nothing is selected.
inline bool ListAddItem(wxItemContainer* list, const std::string& text, std::intptr_t data) {
  return ComboAddItem(list, text, data);
}
bool ListGetSelData(const wxItemContainer* list, std::intptr_t& data);
inline int ListSelectByData(wxItemContainer* list, std::intptr_t data) { return ComboSelectByData(list, data); }

// Stops and restarts a window's repainting around a refill (the second repaints it once).
void SetRedrawOff(wxWindow* window);
void SetRedrawOn(wxWindow* window);

// Columns of a report list: a title (or a string id below 0x10000, 0 for none), a width and a
// format (wxLIST_FORMAT_LEFT, ...), inserted in order.
struct ListColumn {
  std::string title;
  int string_id = 0;
  int width = -1;
  int format = 0;
};
void InsertListColumns(wxListCtrl* list, std::initializer_list<ListColumn> columns);

}  // namespace common
