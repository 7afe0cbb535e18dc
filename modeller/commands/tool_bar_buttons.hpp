// The six bars of the main window without the toolkit: each bar's buttons in their order, the
// buttons always removed and those hidden until the user shows them, and the rule that keeps
// separators tidy as buttons come and go. The window's bar shows what Items() says.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace modeller {

// In a bar's button list: a separator.
inline constexpr int kBarSeparator = 0;

struct ToolBarContents {
  int window_id;
  int alignment;          // the sides it docks on: 0xB000 top, bottom, left; 0xA000 top, bottom
  std::string name;       // the pane's name in the layout
  std::string caption;
  std::vector<int> buttons;  // command ids, kBarSeparator between groups
  std::vector<int> removed;  // never on the bar
  std::vector<int> hidden;   // hidden until shown
  bool wraps;
};

// Main, Painting Tools, View, Edit, Align, PCB: the order the frame makes them in.
const std::vector<ToolBarContents>& MainWindowToolBars();
const ToolBarContents* FindToolBar(int window_id);
// A button's tip ("Objects Manager"); "" for a command no bar has.
std::string ToolBarButtonTip(int command);

// A button with a menu beside it (the Edit bar's measure tools, the PCB bar's heat sinks): the
// commands the menu offers and the profile's slot that keeps the last one chosen.
struct ToolBarDropDown {
  int button;
  int kind;  // the profile's drop-down slot
  std::vector<std::pair<int, std::string>> items;
};
const std::vector<ToolBarDropDown>& ToolBarDropDowns();
const ToolBarDropDown* FindToolBarDropDown(int button);

class ToolBarButtons {
 public:
  struct Item {
    int command;  // a separator's own index after a reset
    bool separator;
    bool visible;
  };

  explicit ToolBarButtons(const ToolBarContents& contents);
  // The buttons as the bar was made: removed ones gone, hidden ones hidden, separators tidied.
  void Reset();
  // Shows or hides the command's button (false when the bar has none); the separators are the
  // caller's to tidy.
  bool Show(int command, bool show);
  // No separator at either end, none twice in a row, one between groups wherever the bar had one.
  void TidySeparators();

  const std::vector<Item>& Items() const { return items_; }
  // The per-index queries: an index outside the recorded count is outside the bar.
  int CommandAt(int index) const;
  bool IsRemoved(int index) const;
  bool IsSeparator(int index) const;
  bool IsVisible(int index) const;  // a shown button (never a separator)
  bool IsHidden(int index) const;
  // The shown items in order: commands, kBarSeparator for a shown separator.
  std::vector<int> Shown() const;

 private:
  bool InBar(int index) const { return index >= 0 && index < recorded_; }
  bool IsShownButton(std::size_t i) const { return !items_[i].separator && items_[i].visible; }
  const ToolBarContents& contents_;
  std::vector<Item> items_;
  int recorded_ = 0;
};

}  // namespace modeller
