#include "modeller/forms/packages/compact_page.hpp"

#include "common/units/number_text.hpp"
#include "modeller/forms/packages/fields_page.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace compact_page {

namespace c = compact_controls;
constexpr int kResistance = unit_categories::kThermalResistance;

bool TypeHasResistances(std::int32_t type) {
  return type == CChipObjLayout::kJedec2R || type == CChipObjLayout::kCustom2R;
}

class CCompactPage : public CChipEditPage {
 public:
  CCompactPage() : CChipEditPage("Compact") {}

  void AddControls(FormControls& controls, int panel) const override {
    controls.Add(c::kConvert, ControlKind::kCheck, panel);
    controls.Add(c::kType, ControlKind::kChoice, panel).items = {"Vornholt 14R", "Vornholt 2R+", "JEDEC 2R", "Custom 2R"};
    controls.Add(c::kConvection, ControlKind::kChoice, panel).items = {"Forced Convection", "Free Convection"};
    controls.Add(c::kHeatSink, ControlKind::kCheck, panel);
    controls.Add(c::kRjb, ControlKind::kEdit, panel);
    controls.Add(c::kRjc, ControlKind::kEdit, panel);
  }

  std::vector<PageLine> Lines() const override {
    return {{c::kConvert, "Convert to Compact Model"}, {c::kType, "Type"}, {c::kConvection, "Convection"},
            {c::kHeatSink, "Heat Sink"}, {c::kRjc, "R junction-case (%s)", kResistance},
            {c::kRjb, "R junction-board (%s)", kResistance}};
  }

  void Show(const CChipObjLayout& b, const PageContext& page) const override {
    page.At(c::kConvert).value = b.modelMode == CChipObjLayout::kCompact ? 1 : 0;
    page.At(c::kType).value = b.compactType;
    page.At(c::kConvection).value = b.freeConvection != 0 ? 1 : 0;
    page.At(c::kHeatSink).value = b.heatSink != 0 ? 1 : 0;
    if (TypeHasResistances(b.compactType)) {
      const int kept = common::SetDisplayPrecision(2);
      page.At(c::kRjb).text = ShowPageValue(page.units, kResistance, b.compactModel.Rjb);
      page.At(c::kRjc).text = ShowPageValue(page.units, kResistance, b.compactModel.Rjc);
      common::SetDisplayPrecision(kept);
    }
    Enable(b, page);
  }

  Check Read(CChipObjLayout& b, const PageContext& page) const override {
    b.modelMode = page.At(c::kConvert).value != 0 ? CChipObjLayout::kCompact : CChipObjLayout::kDetailed;
    if (const int type = page.At(c::kType).value; type >= 0) b.compactType = type;
    if (const int free = page.At(c::kConvection).value; free >= 0) b.freeConvection = free;
    b.heatSink = page.At(c::kHeatSink).value;
    if (!TypeHasResistances(b.compactType)) return std::nullopt;
    // The resistances as shown: two significant digits.
    if (Check refused = ReadPageValue(page.units, kResistance, page.At(c::kRjb), b.compactModel.Rjb)) return refused;
    return ReadPageValue(page.units, kResistance, page.At(c::kRjc), b.compactModel.Rjc);
  }

  Check Validate(const CChipObjLayout&, const common::CUnitsTable*) const override { return std::nullopt; }

  void Load(CChipObjLayout& b, const CChipObjLayout& layout) const override {
    b.modelMode = layout.modelMode;
    b.compactType = layout.compactType;
    b.freeConvection = layout.freeConvection;
    b.heatSink = layout.heatSink;
    b.compactModel.Rjb = layout.compactModel.Rjb;
    b.compactModel.Rjc = layout.compactModel.Rjc;
  }

  bool Store(const CChipObjLayout& b, CChipObjLayout& layout) const override {
    layout.modelMode = b.modelMode;
    layout.compactType = b.compactType;
    layout.freeConvection = b.freeConvection;
    layout.heatSink = b.heatSink;
    // Typed resistances are the package's results without a run.
    if (b.compactType == CChipObjLayout::kCustom2R) layout.compactModel.SetCustomResistances(b.compactModel.Rjb, b.compactModel.Rjc);
    return true;
  }

  void OnControl(CChipObjLayout& b, const PageContext& page, int id) const override {
    if (id == c::kType && TypeHasResistances(b.compactType)) {
      // Resistances that were emptied come back as 0.
      double rjb = 0;
      const common::CUnitsTable* none = nullptr;
      if (ReadPageValue(none, -1, page.At(c::kRjb), rjb)) page.At(c::kRjb).text = page.At(c::kRjc).text = "0";
    } else if (id == c::kType) {
      page.At(c::kRjb).text.clear();
      page.At(c::kRjc).text.clear();
    }
    Enable(b, page);
  }

 private:
  static void Enable(const CChipObjLayout& b, const PageContext& page) {
    const bool open = !page.readOnly;
    const bool convert = b.modelMode == CChipObjLayout::kCompact;
    page.At(c::kConvert).enabled = open;
    const bool resistances = TypeHasResistances(b.compactType);
    page.At(c::kType).enabled = open && convert;
    page.At(c::kConvection).enabled = page.At(c::kHeatSink).enabled = open && convert && !resistances;
    page.At(c::kRjb).enabled = page.At(c::kRjc).enabled = open && convert && b.compactType == CChipObjLayout::kCustom2R;
    if (!resistances) page.At(c::kRjb).text = page.At(c::kRjc).text = "";
  }
};

}  // namespace compact_page


std::unique_ptr<CChipEditPage> MakeCompactPage() { return std::make_unique<compact_page::CCompactPage>(); }

}  // namespace modeller
