// The DIP sheet: package, mold, leads, die, paddle and the compact model, with the rules that
// keep the mold inside the package and the leads, the die and the paddle inside the mold.
#include "modeller/forms/packages/package_sheets.hpp"

#include "modeller/forms/packages/compact_page.hpp"
#include "modeller/forms/packages/fields_page.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/packages/dip_layout.hpp"

namespace modeller {

namespace dip_sheet {

using L = CChipObjLayout_Dip;
using Row = FieldRow<L>;
namespace d = dip_controls;
namespace m = package_messages;
constexpr int kLength = unit_categories::kLength;
constexpr FieldCheck kPositive = FieldCheck::kAboveZero;

const L& Dip(const CChipObjLayout& b) { return static_cast<const L&>(b); }

Check MoldRule(const CChipObjLayout& buffer) {
  const L& b = Dip(buffer);
  if (b.moldWidth >= b.sizeX) return PackageWarning(m::kMoldTooLong, d::kMoldWidth);
  return std::nullopt;
}

Check LeadRules(const CChipObjLayout& buffer) {
  const L& b = Dip(buffer);
  if (b.leadWidth > b.leadPitch) return PackageWarning(m::kPitchBelowWidth, d::kLeadWidth);
  if ((b.leadCount / 2 - 1) * b.leadPitch + b.leadWidth > b.moldLength)
    return PackageWarning(m::kLeadsDoNotFit, d::kLeadPitch);
  if (b.leadCount > 0 && b.leadWidth > 2 * b.moldLength / b.leadCount)
    return PackageWarning(m::kLeadsTooWide, d::kLeadWidth);
  return std::nullopt;
}

Check DieRules(const CChipObjLayout& buffer) {
  const L& b = Dip(buffer);
  if (b.dieLength >= b.moldLength) return PackageWarning(m::kDieTooLarge, d::kDieLength);
  if (b.dieWidth >= b.moldWidth) return PackageWarning(m::kDieTooLarge, d::kDieWidth);
  if (b.dieThickness >= b.moldThickness) return PackageWarning(m::kDieTooLarge, d::kDieThickness);
  return std::nullopt;
}

Check PaddleRules(const CChipObjLayout& buffer) {
  const L& b = Dip(buffer);
  const double room = (b.moldThickness - b.dieThickness) / 2;
  if (b.paddleLength >= b.moldLength) return PackageWarning(m::kPaddleTooLarge, d::kPaddleLength);
  if (b.paddleWidth >= b.moldWidth) return PackageWarning(m::kPaddleTooLarge, d::kPaddleWidth);
  if (b.paddleThickness >= room) return PackageWarning(m::kPaddleTooLarge, d::kPaddleThickness);
  if (b.attachThickness >= room) return PackageWarning(m::kAttachTooThick, d::kAttachThickness);
  return std::nullopt;
}

class CDipSheet : public CChipPropsTabs {
 public:
  CDipSheet() : CChipPropsTabs(package_kinds::kDip, Ref<CChipObjLayout>(new L)) {
    L& b = static_cast<L&>(Buffer());
    b.sizeX = 0.007874;
    b.moldLength = 0.01905;
    b.moldWidth = 0.00635;
    b.moldThickness = 0.003302;
    b.airGap = 0.000381;
    b.leadCount = 16;
    b.leadPitch = 0.00254;
    b.leadWidth = 0.0004572;
    b.leadThickness = 0.0003048;
    b.dieWidth = b.dieLength = 0.0020828;
    b.dieThickness = 0.000508;
    b.paddleWidth = 0.003048;
    b.paddleLength = 0.00381;
    b.paddleThickness = 0.0001905;
    b.attachThickness = 0.0000254;
    b.attachConductivity = 1.9;
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Package", {Row{d::kWidth, "Width (%s)", kLength, kPositive, &L::sizeX}, Row{d::kLength, "Length (%s)", kLength, kPositive, &L::moldLength}}}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Mold",
        {Row{d::kMoldWidth, "Width (%s)", kLength, kPositive, &L::moldWidth},
         Row{d::kMoldThickness, "Thickness (%s)", kLength, kPositive, &L::moldThickness},
         Row{d::kAirGap, "Air Gap (%s)", kLength, FieldCheck::kNone, &L::airGap}},
        {&L::moldProps},
        {{d::kMoldEdit, &L::moldProps}}, {}, {}, &L::moldProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Leads",
        {Row{d::kLeadCount, "Number", -1, FieldCheck::kNone, nullptr, &L::leadCount, DipLeadCounts()},
         Row{d::kLeadPitch, "Pitch (%s)", kLength, kPositive, &L::leadPitch}, Row{d::kLeadWidth, "Width (%s)", kLength, kPositive, &L::leadWidth},
         Row{d::kLeadThickness, "Thickness (%s)", kLength, kPositive, &L::leadThickness}},
        {&L::leadProps},
        {{d::kLeadEdit, &L::leadProps}}, {}, {}, &L::leadProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Die",
        {Row{d::kDieWidth, "Width (%s)", kLength, kPositive, &L::dieWidth}, Row{d::kDieLength, "Length (%s)", kLength, kPositive, &L::dieLength},
         Row{d::kDieThickness, "Thickness (%s)", kLength, kPositive, &L::dieThickness}},
        {&L::dieProps},
        {{d::kDieEdit, &L::dieProps}}, {}, {}, &L::dieProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Paddle",
        {Row{d::kPaddleWidth, "Width (%s)", kLength, kPositive, &L::paddleWidth},
         Row{d::kPaddleLength, "Length (%s)", kLength, kPositive, &L::paddleLength},
         Row{d::kPaddleThickness, "Thickness (%s)", kLength, kPositive, &L::paddleThickness},
         Row{d::kAttachThickness, "Die Attach Thickness (%s)", kLength, kPositive, &L::attachThickness},
         Row{d::kAttachConductivity, "Die Attach Thermal Conductivity (%s)", unit_categories::kThermalConductivity, kPositive, &L::attachConductivity}},
        {&L::paddleProps},
        {{d::kPaddleEdit, &L::paddleProps}}, {}, {{d::kAttachMaterial, &L::attachConductivity}}}));
    AddPage(MakeCompactPage());
    AddRule({1, 1, &MoldRule});
    AddRule({2, 2, &LeadRules});
    AddRule({3, 3, &DieRules});
    AddRule({4, 4, &PaddleRules});
    SetMaterialPages({1, 2, 3});
    SelectPage(LastPage(package_kinds::kDip));
  }
};

}  // namespace dip_sheet

const std::vector<std::int32_t>& DipLeadCounts() {
  static const std::vector<std::int32_t> kCounts{4, 8, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40, 42, 48, 64};
  return kCounts;
}

std::unique_ptr<CChipPropsTabs> MakeDipSheet() { return std::make_unique<dip_sheet::CDipSheet>(); }

}  // namespace modeller
