// The two toolbar dialogs without their windows. "Toolbars" shows or hides whole bars, one row
// per bar, and opens a shown bar's configuration; "<bar> Toolbar Configuration" shows or hides
// single buttons of one bar and resets it to its installed buttons. Both change the bars at
// once; only the configuration's Cancel takes its changes back.
#pragma once

#include <string>
#include <vector>

#include "modeller/commands/tool_bar_buttons.hpp"

namespace modeller {

// What the dialogs change of the main window's bars (bars counted in the frame's order).
class IToolBarFrame {
 public:
  virtual int BarCount() const = 0;
  virtual const ToolBarContents& BarContents(int bar) const = 0;
  virtual bool IsBarShown(int bar) const = 0;
  virtual void ShowBar(int bar, bool show) = 0;
  virtual ToolBarButtons& Buttons(int bar) = 0;
  // The bar laid out again from its buttons.
  virtual void RefreshBar(int bar) = 0;

 protected:
  ~IToolBarFrame() = default;
};

inline constexpr int kToolbarRows = 16;
// Row i's check box and its "Configure..." button.
int ToolbarCheckBoxId(int row);
int ToolbarConfigureButtonId(int row);
inline constexpr int kToolbarsSeparator = 10617, kToolbarButtonList = 11141, kToolbarResetButton = 11142;

class CToolbarsDlgForm {
 public:
  struct Row {
    std::string text;  // the bar's caption
    bool checked;      // the bar shows
    bool configurable;
  };
  explicit CToolbarsDlgForm(IToolBarFrame& frame) : frame_(frame) {}
  // At most 16 rows; the dialog has no controls for more bars.
  int RowCount() const;
  Row RowAt(int row) const;
  // The row's box clicked: the bar shows or hides, its "Configure..." follows.
  void Check(int row, bool checked);

 private:
  IToolBarFrame& frame_;
};

class CToolbarConfigDlgForm {
 public:
  struct Line {
    int position;  // in the bar's buttons
    int command;
    std::string text;  // the button's tip
    bool opening_shown;
  };
  CToolbarConfigDlgForm(IToolBarFrame& frame, int bar);
  std::string Caption() const;
  // The bar's buttons in order; separators and the buttons never on the bar are not listed.
  const std::vector<Line>& Lines() const { return lines_; }
  bool IsChecked(int line) const;
  // A line's box: a change shows or hides its button at once.
  void Check(int line, bool checked);
  // The bar's installed buttons; the boxes follow.
  void Reset();
  // Every listed button as it was at the opening (also after a reset).
  void Cancel();

 private:
  bool InList(int line) const { return line >= 0 && line < static_cast<int>(lines_.size()); }
  void Refresh();

  IToolBarFrame& frame_;
  int bar_;
  std::vector<Line> lines_;
};

}  // namespace modeller
