// The grid mode bar without its window: what its controls show and enable for the grid editor
// of the open document, and what its fields store. The window binds its controls to these.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace common {
class CUnitsTable;
}

namespace modeller {

class CGridUi;

struct GridModeBarView {
  bool grid_group = false;    // the line label, the edit-mode buttons, "Automatic Grid"
  bool manual_group = false;  // the edit modes, Clear, Smooth, Refine, Default, X, Y, Z
  bool add_group = false;     // the parameters of adding several lines
  bool automatic = false;
  std::string line_label;     // "Y[7]:", empty without a selected line
  std::string position;       // the selected line's coordinate in the current length unit
  bool position_enabled = false;
  int edit_radio = 0;         // 0 Select ... 5 multiple horizontal lines
  std::string change;         // the change factor
  std::string amount;
  int add_kind = 0;
  bool axes[3] = {true, true, true};
};

class GridModeBarFields {
 public:
  static constexpr int kMinAmount = 1, kMaxAmount = 1000;

  // `editor`: the open document's grid editor, none outside grid mode. `grid_edit_mode`: the
  // views' grid edit mode, which the edit-mode buttons set.
  GridModeBarFields(std::function<CGridUi*()> editor, std::int32_t& grid_edit_mode, const common::CUnitsTable& units);

  GridModeBarView Refresh();
  void SetAutomatic(bool on);
  void ChooseEditRadio(int radio);
  void ChooseAddKind(int kind);
  // A count outside 1-1000 (or no number) leaves the stored one.
  bool SetAmountText(const std::string& text);
  // The factor kept within 1-2; the message when it was not, and the text written back.
  struct FactorResult {
    std::optional<std::string> message;
    std::string shown;
  };
  std::optional<FactorResult> SetChangeFactorText(const std::string& text);
  void SetAxis(int axis, bool on);
  // Enter: the selected line moves to the typed position (current length unit). The message
  // when the editor refuses; nothing when the text is no number or the move was made.
  std::optional<std::string> Apply(const std::string& position_text);

  static int RadioOfMode(std::int32_t mode);
  static std::int32_t ModeOfRadio(int radio);

 private:
  CGridUi* Editor() const { return editor_ ? editor_() : nullptr; }
  std::function<CGridUi*()> editor_;
  std::int32_t& grid_edit_mode_;
  const common::CUnitsTable& units_;
};

}  // namespace modeller
