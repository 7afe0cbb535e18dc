// The DELPHI model's sheet: the block's size and power (its initial temperature, density and
// heat capacity kept, checked and stored but not shown), and the network of resistors between
// the package's nodes, edited row by row: the row chosen, its two nodes (each list leaving out
// the other's node) and its resistance.
#include "modeller/forms/packages/package_sheets.hpp"

#include <algorithm>
#include <cstdio>

#include "common/text/user_prompt.hpp"
#include "modeller/forms/packages/fields_page.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"

namespace modeller {

namespace del_sheet {

using L = CChipObjLayout_DEL;
namespace d = del_controls;
namespace u = unit_categories;

L& Del(CChipObjLayout& b) { return static_cast<L&>(b); }
const L& Del(const CChipObjLayout& b) { return static_cast<const L&>(b); }
CProps_SBL& Body(CChipObjLayout& b) { return static_cast<CProps_SBL&>(*Del(b).bodyProps); }
const CProps_SBL& Body(const CChipObjLayout& b) { return static_cast<const CProps_SBL&>(*Del(b).bodyProps); }

class CDelPackagePage : public CChipEditPage {
 public:
  CDelPackagePage() : CChipEditPage("Package") {}

  void AddControls(FormControls& controls, int panel) const override {
    for (int id : {d::kWidth, d::kLength, d::kThickness, d::kPower, d::kDensity, d::kHeatCapacity, d::kInitialTemperature})
      controls.Add(id, ControlKind::kEdit, panel);
    controls.Add(d::kTransient, ControlKind::kButton, panel).text = "Transient";
  }
  std::vector<PageLine> Lines() const override {
    return {{d::kWidth, "Width (%s)", u::kLength},          {d::kLength, "Length (%s)", u::kLength},
            {d::kThickness, "Thickness (%s)", u::kLength},  {d::kPower, "Power (%s)", u::kPower},
            {d::kTransient, "Transient"},                   {d::kDensity, "Density (%s)", u::kDensity},
            {d::kHeatCapacity, "Heat Capacity (%s)", u::kHeatCapacity},
            {d::kInitialTemperature, "Initial Temperature (%s)", u::kTemperature}};
  }

  void Show(const CChipObjLayout& b, const PageContext& page) const override {
    const L& del = Del(b);
    const CProps_SBL& body = Body(b);
    const bool open = !page.readOnly;
    const bool heat = page.library || page.physics.heatTransfer;
    const bool transient = page.library || page.physics.transient;
    const std::pair<int, std::pair<int, double>> values[] = {
        {d::kWidth, {u::kLength, del.sizeX}},
        {d::kLength, {u::kLength, del.sizeY}},
        {d::kThickness, {u::kLength, del.sizeZ}},
        {d::kPower, {u::kPower, del.power.GetIndependentValue()}},
        {d::kDensity, {u::kDensity, body.density.GetIndependentValue()}},
        {d::kHeatCapacity, {u::kHeatCapacity, body.heatCapacity.GetIndependentValue()}},
        {d::kInitialTemperature, {u::kTemperature, body.initialTemperature}}};
    for (const auto& [id, value] : values) {
      page.At(id).text = ShowPageValue(page.units, value.first, value.second);
      page.At(id).enabled = open;
    }
    // Kept and stored, not shown.
    for (int id : {d::kDensity, d::kHeatCapacity, d::kInitialTemperature}) {
      page.At(id).shown = false;
      page.At(id).enabled = open && transient;
    }
    page.At(d::kPower).enabled = open && heat && !del.power.IsDependent();
    page.At(d::kTransient).enabled = open && heat && transient;
    page.At(d::kTransient).value = del.power.IsDependent() ? 1 : 0;
  }

  Check Read(CChipObjLayout& b, const PageContext& page) const override {
    L& del = Del(b);
    CProps_SBL& body = Body(b);
    double power = 0, density = 0, heat = 0;
    if (Check r = ReadPageValue(page.units, u::kLength, page.At(d::kWidth), del.sizeX)) return r;
    if (Check r = ReadPageValue(page.units, u::kLength, page.At(d::kLength), del.sizeY)) return r;
    if (Check r = ReadPageFormula(page.units, u::kLength, page.At(d::kThickness), del.sizeZ)) return r;
    // A power that does not read is refused at its field, not dropped for the old one.
    if (!del.power.IsDependent()) {
      if (Check r = ReadPageValue(page.units, u::kPower, page.At(d::kPower), power)) return r;
      del.power.SetIndependentValue(power);
    }
    if (Check r = ReadPageValue(page.units, u::kDensity, page.At(d::kDensity), density)) return r;
    if (Check r = ReadPageValue(page.units, u::kHeatCapacity, page.At(d::kHeatCapacity), heat)) return r;
    if (Check r = ReadPageValue(page.units, u::kTemperature, page.At(d::kInitialTemperature), body.initialTemperature))
      return r;
    body.density = CDependentPropImpl(density);
    body.heatCapacity = CDependentPropImpl(heat);
    return std::nullopt;
  }

  Check Validate(const CChipObjLayout& b, const common::CUnitsTable* units) const override {
    const L& del = Del(b);
    const CProps_SBL& body = Body(b);
    for (const auto& [value, id] : {std::pair{del.sizeX, d::kWidth}, {del.sizeY, d::kLength}, {del.sizeZ, d::kThickness}})
      if (Check r = ValidateAbove(value, 0, {units, u::kLength, id})) return r;
    // A power table counts by its smallest value.
    const double power = del.power.IsDependent() ? GetDependentPropMin(del.power, false) : del.power.GetIndependentValue();
    if (Check r = ValidateNotBelow(power, 0, {units, u::kPower, d::kPower})) return r;
    if (Check r = ValidateNotBelow(body.initialTemperature, 0, {units, u::kTemperature, d::kInitialTemperature})) return r;
    if (Check r = ValidateAbove(body.density.GetIndependentValue(), 0, {units, u::kDensity, d::kDensity})) return r;
    return ValidateAbove(body.heatCapacity.GetIndependentValue(), 0, {units, u::kHeatCapacity, d::kHeatCapacity});
  }

  void Load(CChipObjLayout& b, const CChipObjLayout& layout) const override {
    const auto* from = dynamic_cast<const L*>(&layout);
    if (from == nullptr) return;
    L& del = Del(b);
    del.sizeX = from->sizeX;
    del.sizeY = from->sizeY;
    del.sizeZ = from->sizeZ;
    del.power.Assign(from->power);
    CProps_SBL& body = Body(b);
    body.initialTemperature = from->initialTemperature;
    if (const auto* set = dynamic_cast<const CProps_SBL*>(from->bodyProps.get())) {  // the package body block
      body.density = CDependentPropImpl(set->density.GetIndependentValue());
      body.heatCapacity = CDependentPropImpl(set->heatCapacity.GetIndependentValue());
      body.initialTemperature = set->initialTemperature;
    }
  }

  bool Store(const CChipObjLayout& b, CChipObjLayout& layout) const override {
    auto* to = dynamic_cast<L*>(&layout);
    if (to == nullptr) return false;
    const L& del = Del(b);
    const CProps_SBL& body = Body(b);
    to->sizeX = del.sizeX;
    to->sizeY = del.sizeY;
    to->sizeZ = del.sizeZ;
    to->initialTemperature = body.initialTemperature;
    to->power.Assign(del.power);
    if (!to->bodyProps) to->bodyProps.reset(CreateModelProps(kPropsSBL));
    auto* set = dynamic_cast<CProps_SBL*>(to->bodyProps.get());  // the package body block
    if (set == nullptr) return false;
    set->density = CDependentPropImpl(body.density.GetIndependentValue());
    set->heatCapacity = CDependentPropImpl(body.heatCapacity.GetIndependentValue());
    set->initialTemperature = body.initialTemperature;
    return true;
  }

  PressOutcome OnButton(CChipObjLayout& b, const PageContext& page, int id, const PageActions& actions) const override {
    if (id != d::kTransient || page.readOnly) return PressOutcome::Unknown();
    CDependentPropImpl& power = Del(b).power;
    if (!power.IsDependent()) return actions.openTable ? actions.openTable(d::kPower) : PressOutcome::Unknown();
    // Back to the constant; the table is dropped with the box.
    power.SetFunction(nullptr);
    return PressOutcome::Done(false);
  }

  std::optional<ValueTable> TableOf(CChipObjLayout& b, int id) const override {
    if (id != d::kPower) return std::nullopt;
    return ValueTable{&Del(b).power, "Transient Power", {"Time", u::kTime}, {"Power", u::kPower}, false, false, {}};
  }
};

bool Empty(const TNetworkResistor& r) { return r.node1 == 0 && r.node2 == 0 && r.resistance == 0; }
bool Complete(const TNetworkResistor& r) { return r.node1 > 0 && r.node2 > 0 && r.resistance > 0; }

std::vector<std::int32_t> NodesBeside(std::int32_t other) { return DelphiNodesBeside(other); }

std::string RowText(const TNetworkResistor& r) {
  char resistance[64];
  std::snprintf(resistance, sizeof resistance, "%.2f", r.resistance);
  return DelphiNodeName(r.node1) + " | " + DelphiNodeName(r.node2) + " | " + resistance;
}

class CDelResistorsPage : public CChipEditPage {
 public:
  CDelResistorsPage() : CChipEditPage("Resistors Network") {}

  void AddControls(FormControls& controls, int panel) const override {
    controls.Add(d::kRows, ControlKind::kChoice, panel);
    controls.Add(d::kNodeI, ControlKind::kChoice, panel);
    controls.Add(d::kNodeJ, ControlKind::kChoice, panel);
    controls.Add(d::kResistance, ControlKind::kEdit, panel);
    for (int id : {d::kAdd, d::kRemove, d::kRemoveAll}) controls.Add(id, ControlKind::kButton, panel);
  }
  std::vector<PageLine> Lines() const override {
    // The rows are a grid window of their own over the row controls (which scripts drive).
    return {{d::kAdd, "&Add"}, {d::kRemove, "&Remove"}, {d::kRemoveAll, "Remove A&ll"}};
  }

  void Show(const CChipObjLayout& b, const PageContext& page) const override {
    const std::vector<TNetworkResistor>& list = Del(b).network;
    FormControl& rows = page.At(d::kRows);
    rows.items.clear();
    for (const TNetworkResistor& r : list) rows.items.push_back(RowText(r));
    row_ = list.empty() ? -1 : std::clamp(row_, 0, static_cast<int>(list.size()) - 1);
    rows.value = row_;
    const bool editing = row_ >= 0 && !page.readOnly;
    const TNetworkResistor none;
    const TNetworkResistor& r = row_ >= 0 ? list[static_cast<std::size_t>(row_)] : none;
    ShowNode(page.At(d::kNodeI), r.node1, r.node2);
    ShowNode(page.At(d::kNodeJ), r.node2, r.node1);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", r.resistance);
    page.At(d::kResistance).text = shownResistance_ = row_ >= 0 ? text : "";
    for (int id : {d::kNodeI, d::kNodeJ, d::kResistance}) page.At(id).enabled = editing;
    for (int id : {d::kAdd, d::kRemove, d::kRemoveAll}) page.At(id).enabled = !page.readOnly;
  }

  Check Read(CChipObjLayout& b, const PageContext& page) const override {
    // The cell editors write into the list at once; a resistance that is no number is dropped.
    std::vector<TNetworkResistor>& list = Del(b).network;
    if (row_ < 0 || row_ >= static_cast<int>(list.size())) return std::nullopt;
    // The shown text is rounded: only a text the user changed replaces the value.
    const std::string& text = page.At(d::kResistance).text;
    double typed = 0;
    if (text != shownResistance_ && common::ParseDouble(text.c_str(), typed))
      list[static_cast<std::size_t>(row_)].resistance = typed;
    return std::nullopt;
  }

  Check Validate(const CChipObjLayout& b, const common::CUnitsTable*) const override {
    const std::vector<TNetworkResistor>& list = Del(b).network;
    // Every record complete but an empty last one; no message, the page stays in front.
    for (std::size_t i = list.size(); i-- > 0;) {
      const TNetworkResistor& r = list[i];
      if (i + 1 == list.size() && Empty(r)) continue;
      if (r.node1 == 0 || r.node2 == 0 || r.resistance == 0) {
        row_ = static_cast<int>(i);
        return Refusal{0, "", d::kRows};
      }
    }
    return std::nullopt;
  }

  void Load(CChipObjLayout& b, const CChipObjLayout& layout) const override {
    if (const auto* from = dynamic_cast<const L*>(&layout)) Del(b).network = from->network;
    row_ = 0;
  }

  bool Store(const CChipObjLayout& b, CChipObjLayout& layout) const override {
    auto* to = dynamic_cast<L*>(&layout);
    if (to == nullptr) return false;
    std::vector<TNetworkResistor> list = Del(b).network;
    if (!list.empty() && Empty(list.back())) list.pop_back();
    to->network = std::move(list);
    return true;
  }

  void OnControl(CChipObjLayout& b, const PageContext& page, int id) const override {
    std::vector<TNetworkResistor>& list = Del(b).network;
    if (id == d::kRows) {
      row_ = page.At(d::kRows).value;
    } else if ((id == d::kNodeI || id == d::kNodeJ) && row_ >= 0 && row_ < static_cast<int>(list.size())) {
      TNetworkResistor& r = list[static_cast<std::size_t>(row_)];
      const int chosen = page.At(id).value;
      std::int32_t& node = id == d::kNodeI ? r.node1 : r.node2;
      const std::vector<std::int32_t> nodes = NodesBeside(id == d::kNodeI ? r.node2 : r.node1);
      if (chosen >= 0 && chosen < static_cast<int>(nodes.size())) node = nodes[static_cast<std::size_t>(chosen)];
    }
    Show(b, page);
  }

  PressOutcome OnButton(CChipObjLayout& b, const PageContext& page, int id, const PageActions& actions) const override {
    if (page.readOnly) return PressOutcome::Unknown();
    std::vector<TNetworkResistor>& list = Del(b).network;
    if (id == d::kAdd) {
      AddRow(list);
    } else if (id == d::kRemove) {
      if (row_ >= 0 && row_ < static_cast<int>(list.size()) && list[static_cast<std::size_t>(row_)].node1 != 0)
        list.erase(list.begin() + row_);
      AddRow(list);
    } else if (id == d::kRemoveAll) {
      if (actions.host.prompt == nullptr ||
          !common::AskYesNo(*actions.host.prompt, "Are you sure you want to delete all Items?"))
        return PressOutcome::Done(false);
      list.clear();
      list.shrink_to_fit();
      AddRow(list);
    } else {
      return PressOutcome::Unknown();
    }
    return PressOutcome::Done(false);
  }

 private:
  // A new empty record only after a complete one; the last row becomes the current one.
  void AddRow(std::vector<TNetworkResistor>& list) const {
    if (list.empty() || Complete(list.back())) list.push_back({});
    row_ = static_cast<int>(list.size()) - 1;
  }
  static void ShowNode(FormControl& choice, std::int32_t node, std::int32_t other) {
    choice.items.clear();
    choice.value = -1;
    for (std::int32_t n : NodesBeside(other)) {
      if (n == node) choice.value = static_cast<int>(choice.items.size());
      choice.items.push_back(DelphiNodeName(n));
    }
  }

  mutable int row_ = 0;  // the current row
  mutable std::string shownResistance_;  // the current row's resistance as last shown
};

class CDelSheet : public CChipPropsTabs {
 public:
  CDelSheet() : CChipPropsTabs(package_kinds::kDelphi, Ref<CChipObjLayout>(new L)) {
    L& b = static_cast<L&>(Buffer());
    // The package body block.
    if (dynamic_cast<CProps_SBL*>(b.bodyProps.get()) == nullptr) b.bodyProps.reset(CreateModelProps(kPropsSBL));
    b.sizeX = b.sizeY = 0.027;
    b.sizeZ = 0.003;
    b.power = CDependentPropImpl(0.0);
    Body(b).initialTemperature = 293.15;
    b.network = {TNetworkResistor{}};
    AddPage(std::make_unique<CDelPackagePage>());
    AddPage(std::make_unique<CDelResistorsPage>());
    SelectPage(LastPage(package_kinds::kDelphi));
  }
};

}  // namespace del_sheet

std::vector<std::int32_t> DelphiNodesBeside(std::int32_t other) {
  std::vector<std::int32_t> nodes;
  for (std::int32_t n = 1; n < kDelphiNodeCount; ++n)
    if (n != other) nodes.push_back(n);
  return nodes;
}

std::unique_ptr<CChipPropsTabs> MakeDelSheet() { return std::make_unique<del_sheet::CDelSheet>(); }

}  // namespace modeller
