// The controls of a dialog as its form sees them: what each shows (an edit's text, a check box's
// state, a choice's items and selection), whether it is enabled and shown. The window copies
// them onto its controls and the user's input back; a script sets them directly. Panels that
// stand over one placeholder may reuse an id: a lookup prefers the dialog's own control, then
// the shown panel's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modeller {

enum class ControlKind : std::uint8_t { kEdit, kCheck, kChoice, kButton };

inline constexpr int kDialogItself = -1;  // the panel of the dialog's own controls

struct FormControl {
  int id = 0;
  int panel = kDialogItself;
  ControlKind kind = ControlKind::kEdit;
  std::string text;  // an edit's text
  int value = 0;     // a check box's state (0, 1), a choice's selection (-1 none)
  std::vector<std::string> items;  // a choice's items
  std::vector<int> greyed;         // a choice's items shown grey, not to be chosen
  bool enabled = true;
  bool shown = true;  // by the control itself; a hidden panel hides its controls too
  // A choice of rows that is a row editor: the controls holding the chosen row's cells, and the
  // button that takes them into the row. A window shows it as a grid edited in place.
  std::vector<int> cells;
  int enter = 0;
  bool itemsNameRows = false;  // the choice's items are the rows' names (else rows are numbered)
};

// One cell of a row editor's row as its cell control shows it for that row.
struct RowCell {
  std::string text;
  bool enabled = true;
  std::vector<std::string> items;  // a choice cell's items
};

class FormControls {
 public:
  FormControl& Add(int id, ControlKind kind, int panel = kDialogItself);
  // The control by id: the dialog's own, else the one of `shown_panel`, else any; null when none.
  FormControl* Find(int id, int shown_panel);
  const FormControl* Find(int id, int shown_panel) const;
  FormControl* FindIn(int id, int panel);
  std::vector<FormControl>& All() { return controls_; }
  const std::vector<FormControl>& All() const { return controls_; }

 private:
  std::vector<FormControl> controls_;
};

}  // namespace modeller
