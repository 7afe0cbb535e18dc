// A package page that is a table of fields of one layout kind: each row a control showing a
// length (or another quantity), a count or a count from a fixed list, its value when the page is
// made, and its check; the property sets the page shares with the layout by reference, each
// with its "Edit..." button. Loading and storing copy the rows and the sets; the checks run in
// row order, then the page's own rule.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/packages/chip_sheet.hpp"

namespace modeller {

template <class L>
struct FieldRow {
  int control = 0;
  const char* caption = "";
  int category = -1;  // a unit category; -1 a plain number
  FieldCheck check = FieldCheck::kNone;
  double L::*value = nullptr;         // a value in SI, or
  std::int32_t L::*count = nullptr;   // a whole number
  std::vector<std::int32_t> list{};   // a count chosen from these (a choice control)
};

// "Edit..." of a part's thermal properties: the solid-block dialog on the page's set.
template <class L>
struct SetButton {
  int control = 0;
  Ref<CModelProps> L::*set = nullptr;
};

// "Material" beside a conductivity row: the value taken from a chosen library material.
template <class L>
struct MaterialButton {
  int control = 0;
  double L::*conductivity = nullptr;
};

template <class L>
struct FieldsPageTable {
  std::string title;
  std::vector<FieldRow<L>> rows;
  std::vector<Ref<CModelProps> L::*> sets{};
  std::vector<SetButton<L>> edits{};
  std::function<Check(const L&)> rule{};  // the page's own rule after its rows' checks
  std::vector<MaterialButton<L>> materials{};
  // The part whose conductivity the dialog's "Material..." sets while the page is in front.
  Ref<CModelProps> L::*materialPart = nullptr;
};

// The page's text of a value: in the category's current unit.
std::string ShowPageValue(const common::CUnitsTable* units, int category, double si);
// 515 when `text` is no number.
Check ReadPageValue(const common::CUnitsTable* units, int category, const FormControl& control, double& si);
// The same for a field that also takes a formula ("0.5*3"): 1218 when it is neither.
Check ReadPageFormula(const common::CUnitsTable* units, int category, const FormControl& control, double& si);
// 61712 when `text` is no whole number.
Check ReadPageCount(const FormControl& control, std::int32_t& count);
Check CheckPageField(FieldCheck check, double value, const common::CUnitsTable* units, int category, int control);
// The solid-block dialog on `set`, modal over the package's dialog; unknown without a set.
PressOutcome EditPartProperties(CModelProps* set, const FormHost& host);
// The selection offers the library material closest to `conductivity` (W/m K); the chosen
// solid's replaces it. False when nothing was chosen.
bool ChooseMaterialConductivity(IMaterialSelector* materials, double& conductivity);
// The same over a part's set: the chosen solid's three conductivities become the part's, a
// conductivity table giving way to them. False when nothing was chosen or the set is no solid.
bool ChoosePartMaterial(IMaterialSelector* materials, CModelProps* set);

template <class L>
class CFieldsPage : public CChipEditPage {
 public:
  explicit CFieldsPage(FieldsPageTable<L> table) : CChipEditPage(table.title), table_(std::move(table)) {}

  void AddControls(FormControls& controls, int panel) const override {
    for (const FieldRow<L>& row : table_.rows) {
      FormControl& c = controls.Add(row.control, row.list.empty() ? ControlKind::kEdit : ControlKind::kChoice, panel);
      for (std::int32_t n : row.list) c.items.push_back(std::to_string(n));
    }
    for (const SetButton<L>& edit : table_.edits) controls.Add(edit.control, ControlKind::kButton, panel).text = "Edit...";
    for (const MaterialButton<L>& pick : table_.materials)
      controls.Add(pick.control, ControlKind::kButton, panel).text = "Material";
  }

  std::vector<PageLine> Lines() const override {
    std::vector<PageLine> lines;
    for (const FieldRow<L>& row : table_.rows) lines.push_back({row.control, row.caption, row.category});
    for (const SetButton<L>& edit : table_.edits) lines.push_back({edit.control, "Edit...", -1});
    for (const MaterialButton<L>& pick : table_.materials) lines.push_back({pick.control, "Material", -1});
    return lines;
  }

  void Show(const CChipObjLayout& buffer, const PageContext& page) const override {
    const L& b = static_cast<const L&>(buffer);
    for (const FieldRow<L>& row : table_.rows) {
      FormControl& c = page.At(row.control);
      c.enabled = !page.readOnly;
      if (!row.list.empty()) {
        // A count outside the list shows no selection and stays as loaded.
        const auto at = std::find(row.list.begin(), row.list.end(), b.*row.count);
        c.value = at == row.list.end() ? -1 : static_cast<int>(at - row.list.begin());
      } else if (row.count != nullptr) {
        c.text = std::to_string(b.*row.count);
      } else {
        c.text = ShowPageValue(page.units, row.category, b.*row.value);
      }
    }
    for (const SetButton<L>& edit : table_.edits) page.At(edit.control).enabled = !page.readOnly;
    for (const MaterialButton<L>& pick : table_.materials) page.At(pick.control).enabled = !page.readOnly;
  }

  Check Read(CChipObjLayout& buffer, const PageContext& page) const override {
    L& b = static_cast<L&>(buffer);
    for (const FieldRow<L>& row : table_.rows) {
      const FormControl& c = page.At(row.control);
      if (!row.list.empty()) {
        if (c.value >= 0 && c.value < static_cast<int>(row.list.size()))
          b.*row.count = row.list[static_cast<std::size_t>(c.value)];
      } else if (row.count != nullptr) {
        if (Check refused = ReadPageCount(c, b.*row.count)) return refused;
      } else if (Check refused = ReadPageValue(page.units, row.category, c, b.*row.value)) {
        return refused;
      }
    }
    return std::nullopt;
  }

  Check Validate(const CChipObjLayout& buffer, const common::CUnitsTable* units) const override {
    const L& b = static_cast<const L&>(buffer);
    for (const FieldRow<L>& row : table_.rows) {
      if (row.check == FieldCheck::kNone) continue;
      const double v = row.count != nullptr ? static_cast<double>(b.*row.count) : b.*row.value;
      if (Check refused = CheckPageField(row.check, v, units, row.category, row.control)) return refused;
    }
    return table_.rule ? table_.rule(b) : std::nullopt;
  }

  void Load(CChipObjLayout& buffer, const CChipObjLayout& layout) const override {
    const auto* from = dynamic_cast<const L*>(&layout);
    if (from == nullptr) return;
    Copy(*from, static_cast<L&>(buffer));
  }

  bool Store(const CChipObjLayout& buffer, CChipObjLayout& layout) const override {
    auto* to = dynamic_cast<L*>(&layout);
    if (to == nullptr) return false;
    Copy(static_cast<const L&>(buffer), *to);
    return true;
  }

  PressOutcome OnButton(CChipObjLayout& buffer, const PageContext& page, int id,
                        const PageActions& actions) const override {
    if (page.readOnly) return PressOutcome::Unknown();
    for (const SetButton<L>& edit : table_.edits)
      if (edit.control == id) return EditPartProperties((static_cast<L&>(buffer).*edit.set).get(), actions.host);
    for (const MaterialButton<L>& pick : table_.materials) {
      if (pick.control != id) continue;
      // What the page holds must read and pass its checks before a library value replaces one.
      if (Check refused = ReadAndCheck(buffer, page)) return PressOutcome::Refused(*refused);
      ChooseMaterialConductivity(actions.host.materials, static_cast<L&>(buffer).*pick.conductivity);
      return PressOutcome::Done(false);
    }
    return PressOutcome::Unknown();
  }

  PressOutcome RunMaterialCommand(CChipObjLayout& buffer, const PageContext& page,
                                  const PageActions& actions) const override {
    if (table_.materialPart == nullptr || page.readOnly) return PressOutcome::Done(false);
    if (Check refused = ReadAndCheck(buffer, page)) return PressOutcome::Refused(*refused);
    ChoosePartMaterial(actions.host.materials, (static_cast<L&>(buffer).*table_.materialPart).get());
    return PressOutcome::Done(false);
  }

 private:
  Check ReadAndCheck(CChipObjLayout& buffer, const PageContext& page) const {
    if (Check refused = Read(buffer, page)) return refused;
    return Validate(buffer, page.units);
  }

  void Copy(const L& from, L& to) const {
    for (const FieldRow<L>& row : table_.rows) {
      if (row.count != nullptr) to.*row.count = from.*row.count;
      else to.*row.value = from.*row.value;
    }
    // Shared, not copied: an "Edit..." on the page changes the layout's set at once.
    for (Ref<CModelProps> L::*set : table_.sets) to.*set = from.*set;
  }

  FieldsPageTable<L> table_;
};

}  // namespace modeller
