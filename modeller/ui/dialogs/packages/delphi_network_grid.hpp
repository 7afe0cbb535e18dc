// The DELPHI model's resistor network as a grid (10874) on its page: a row per resistor, node i,
// node j and the resistance; the node cells edited by a list leaving out the other column's
// node, the resistance by a text box (a typed character starts it holding that character). Every
// edit goes to the sheet's form through its row controls, which keep the rules; the grid is
// filled again from the sheet's buffer, a resistance cell keeping the text typed into it while
// its value stands and the rows stay as they were (Add or Remove shows every value afresh). Enter and Insert add a row, Delete removes the current
// one, Escape closes the dialog.
#pragma once

#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ui/grid_control.hpp"

namespace modeller {

class CChipPropsTabs;

struct DelphiGridHooks {
  // The form's choice `id` set to `index`, then the dialog shown again.
  std::function<void(int id, int index)> choose;
  // The form's field `id` given `text` (shown at the next choose).
  std::function<void(int id, const std::string& text)> type;
  std::function<void(int id)> press;
  // Whether the page takes edits now (false in a read-only library package).
  std::function<bool()> editable;
  std::function<void()> close;
};

class CDelphiNetworkGrid final : public common::CMyUG::IUGhelper {
 public:
  CDelphiNetworkGrid(wxWindow* parent, const CChipPropsTabs& sheet, DelphiGridHooks hooks);
  common::CMyUG* Window() const { return grid_; }
  // The rows from the sheet's buffer; the form's current row becomes the grid's.
  void Fill(int current_row);

  void OnDoubleClicked(int col, int row) override;
  void OnKeyDown(int* key, bool processed) override;
  void OnTab() override { grid_->LeaveGrid(true); }
  void OnShiftTab() override { grid_->LeaveGrid(false); }

 private:
  void CellChanged(int row, int column, const std::string& text);

  // What a row of the grid shows: the resistance as its value and as its cell's text.
  struct ShownRow {
    double resistance;
    std::string text;
  };

  common::CMyUG* grid_;
  const CChipPropsTabs& sheet_;
  std::vector<ShownRow> shown_;
  DelphiGridHooks hooks_;
  bool filling_ = false;
};

}  // namespace modeller
