// The QFP sheet: package, mold, leads, die, paddle and the compact model, with the rules that
// keep the leads, the die and the paddle inside the package.
#include "modeller/forms/packages/package_sheets.hpp"

#include "modeller/forms/packages/compact_page.hpp"
#include "modeller/forms/packages/fields_page.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"

namespace modeller {

namespace qfp_sheet {

using L = CChipObjLayout_Qfp;
using Row = FieldRow<L>;
namespace q = qfp_controls;
namespace m = package_messages;
constexpr int kLength = unit_categories::kLength;
constexpr FieldCheck kPositive = FieldCheck::kAboveZero;

const L& Qfp(const CChipObjLayout& b) { return static_cast<const L&>(b); }

Check LeadRules(const CChipObjLayout& buffer) {
  const L& b = Qfp(buffer);
  if (b.leadWidth > b.leadPitch) return PackageWarning(m::kPitchBelowWidth, q::kLeadWidth);
  if ((b.leadCount / 4 - 1) * b.leadPitch + b.leadWidth + 2 * b.leadLength > b.sizeY)
    return PackageWarning(m::kLeadsDoNotFit, q::kLeadPitch);
  if (b.leadCount > 0 && b.leadWidth > 2 * b.sizeY / b.leadCount) return PackageWarning(m::kLeadsTooWide, q::kLeadWidth);
  return std::nullopt;
}

Check DieRules(const CChipObjLayout& buffer) {
  const L& b = Qfp(buffer);
  if (b.dieLength >= b.sizeY) return PackageWarning(m::kDieTooLarge, q::kDieLength);
  if (b.dieWidth >= b.sizeX) return PackageWarning(m::kDieTooLarge, q::kDieWidth);
  if (b.dieThickness >= b.moldThickness) return PackageWarning(m::kDieTooLarge, q::kDieThickness);
  return std::nullopt;
}

Check PaddleRules(const CChipObjLayout& buffer) {
  const L& b = Qfp(buffer);
  const double room = (b.moldThickness - b.dieThickness) * 0.5;
  if (b.paddleLength >= b.sizeY) return PackageWarning(m::kPaddleTooLarge, q::kPaddleLength);
  if (b.paddleWidth >= b.sizeX) return PackageWarning(m::kPaddleTooLarge, q::kPaddleWidth);
  if (b.paddleThickness >= room) return PackageWarning(m::kPaddleTooLarge, q::kPaddleThickness);
  if (b.attachThickness >= room) return PackageWarning(m::kAttachTooThick, q::kAttachThickness);
  return std::nullopt;
}

class CQfpSheet : public CChipPropsTabs {
 public:
  CQfpSheet() : CChipPropsTabs(package_kinds::kQfp, Ref<CChipObjLayout>(new L)) {
    L& b = static_cast<L&>(Buffer());
    b.sizeX = b.sizeY = 0.0132;
    b.moldThickness = 0.002;
    b.airGap = 0.00025;
    b.leadCount = 44;
    b.leadPitch = 0.0008;
    b.leadLength = 0.0016;
    b.leadWidth = 0.0004;
    b.leadThickness = 0.00018;
    b.dieWidth = b.dieLength = 0.002;
    b.dieThickness = 0.0005;
    b.paddleWidth = b.paddleLength = 0.004;
    b.paddleThickness = 0.0002;
    b.attachThickness = 0.00005;
    b.attachConductivity = 1.9;
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Package", {Row{q::kWidth, "Width (%s)", kLength, kPositive, &L::sizeX}, Row{q::kLength, "Length (%s)", kLength, kPositive, &L::sizeY}}}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Mold",
        {Row{q::kMoldThickness, "Thickness (%s)", kLength, kPositive, &L::moldThickness}, Row{q::kAirGap, "Air Gap (%s)", kLength, FieldCheck::kNone, &L::airGap}},
        {&L::moldProps},
        {{q::kMoldEdit, &L::moldProps}}, {}, {}, &L::moldProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Leads",
        {Row{q::kLeadCount, "Number", -1, FieldCheck::kNone, nullptr, &L::leadCount, QfpLeadCounts()},
         Row{q::kLeadPitch, "Pitch (%s)", kLength, kPositive, &L::leadPitch}, Row{q::kLeadLength, "Length (%s)", kLength, kPositive, &L::leadLength},
         Row{q::kLeadWidth, "Width (%s)", kLength, kPositive, &L::leadWidth},
         Row{q::kLeadThickness, "Thickness (%s)", kLength, kPositive, &L::leadThickness}},
        {&L::leadProps},
        {{q::kLeadEdit, &L::leadProps}}, {}, {}, &L::leadProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Die",
        {Row{q::kDieWidth, "Width (%s)", kLength, kPositive, &L::dieWidth}, Row{q::kDieLength, "Length (%s)", kLength, kPositive, &L::dieLength},
         Row{q::kDieThickness, "Thickness (%s)", kLength, kPositive, &L::dieThickness}},
        {&L::dieProps},
        {{q::kDieEdit, &L::dieProps}}, {}, {}, &L::dieProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Paddle",
        {Row{q::kPaddleWidth, "Width (%s)", kLength, kPositive, &L::paddleWidth},
         Row{q::kPaddleLength, "Length (%s)", kLength, kPositive, &L::paddleLength},
         Row{q::kPaddleThickness, "Thickness (%s)", kLength, kPositive, &L::paddleThickness},
         Row{q::kAttachThickness, "Die Attach Thickness (%s)", kLength, kPositive, &L::attachThickness},
         Row{q::kAttachConductivity, "Die Attach Thermal Conductivity (%s)", unit_categories::kThermalConductivity, kPositive, &L::attachConductivity}},
        {&L::paddleProps},
        {{q::kPaddleEdit, &L::paddleProps}}, {}, {{q::kAttachMaterial, &L::attachConductivity}}}));
    AddPage(MakeCompactPage());
    AddRule({2, 2, &LeadRules});
    AddRule({3, 3, &DieRules});
    AddRule({4, 4, &PaddleRules});
    SetMaterialPages({1, 2, 3});
    SelectPage(LastPage(package_kinds::kQfp));
  }
};

}  // namespace qfp_sheet


const std::vector<std::int32_t>& QfpLeadCounts() {
  static const std::vector<std::int32_t> kCounts{44, 52, 64, 80, 100, 120, 128, 136, 144, 160, 184, 208, 240, 256, 304};
  return kCounts;
}

std::unique_ptr<CChipPropsTabs> MakeQfpSheet() { return std::make_unique<qfp_sheet::CQfpSheet>(); }

}  // namespace modeller
