// The main window's fields without the window: the quantity list, the two unit lists and the
// two value fields, and what each choice or keystroke does to them. Typing in one value field
// converts into the other; a new source unit recomputes value 1 from value 2, a new target
// unit value 2 from value 1; another quantity sets both to "0" without a conversion. The window
// shows what this holds and writes it into its controls without starting a conversion.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/convert_text.hpp"
#include "table/active_units.hpp"

namespace unitra {

struct ListItem {
  std::string text;  // UTF-8
  int data = -1;     // the quantity or unit index
  bool operator==(const ListItem&) const = default;
};

class ConverterFields {
 public:
  ConverterFields(ActiveUnits& units, Evaluator evaluate) : units_(units), evaluate_(std::move(evaluate)) {}

  void SetPrecision(int precision) { precision_ = precision; }

  // The real quantities by name, and the current one's units in table order.
  std::vector<ListItem> Quantities() const;
  std::vector<ListItem> Units() const;
  // -1 when there is none.
  int CurrentQuantity() const;
  int SourceUnit() const;
  int TargetUnit() const;

  // After the table changed (the editor's OK) and at the start: the current quantity and its
  // units brought into range, both values "0".
  void Refill();
  void ChooseQuantity(int index);
  void ChooseSourceUnit(int unit);
  void ChooseTargetUnit(int unit);
  void TypeValue1(std::string_view text);
  void TypeValue2(std::string_view text);

  const std::string& Value1() const { return value1_; }
  const std::string& Value2() const { return value2_; }
  // The text the last conversion wrote (for the clipboard); none after a reset to "0".
  const std::optional<std::string>& LastResult() const { return last_result_; }

 private:
  TUnitQuantity* Current();
  void Reset();
  void ConvertForward();
  void ConvertBackward();

  ActiveUnits& units_;
  Evaluator evaluate_;
  int precision_ = 6;
  std::string value1_ = "0";
  std::string value2_ = "0";
  std::optional<std::string> last_result_;
};

}  // namespace unitra
