// The TO sheet: package, mold, seating plane, leads, die, paddle and the compact model, with the
// rules that keep the mold inside the package and the leads, the die and the paddle in the mold.
#include "modeller/forms/packages/package_sheets.hpp"

#include "modeller/forms/packages/compact_page.hpp"
#include "modeller/forms/packages/fields_page.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/packages/to_layout.hpp"

namespace modeller {

namespace to_sheet {

using L = CChipObjLayout_TO2;
using Row = FieldRow<L>;
namespace t = to_controls;
namespace m = package_messages;
constexpr int kLength = unit_categories::kLength;
constexpr FieldCheck kPositive = FieldCheck::kAboveZero;

const L& To(const CChipObjLayout& b) { return static_cast<const L&>(b); }

Check MoldRule(const CChipObjLayout& buffer) {
  const L& b = To(buffer);
  if (b.moldLength >= b.sizeY) return PackageWarning(m::kMoldTooLong, t::kMoldLength);
  return std::nullopt;
}

Check LeadRules(const CChipObjLayout& buffer) {
  const L& b = To(buffer);
  if (b.leadWidth > b.leadPitch) return PackageWarning(m::kPitchBelowWidth, t::kLeadWidth);
  if ((b.leadCount / 2 - 1) * b.leadPitch + b.leadWidth > b.sizeY) return PackageWarning(m::kLeadsDoNotFit, t::kLeadPitch);
  if (b.leadCount > 0 && b.leadWidth > 2 * b.sizeY / b.leadCount) return PackageWarning(m::kLeadsTooWide, t::kLeadWidth);
  return std::nullopt;
}

Check DieRules(const CChipObjLayout& buffer) {
  const L& b = To(buffer);
  if (b.dieLength >= b.moldLength) return PackageWarning(m::kDieTooLarge, t::kDieLength);
  if (b.dieWidth >= b.moldWidth) return PackageWarning(m::kDieTooLarge, t::kDieWidth);
  if (b.dieThickness >= b.moldThickness) return PackageWarning(m::kDieTooLarge, t::kDieThickness);
  return std::nullopt;
}

Check PaddleRules(const CChipObjLayout& buffer) {
  const L& b = To(buffer);
  const double room = (b.moldThickness - b.dieThickness) * 0.5;
  if (b.paddleLength >= b.moldLength) return PackageWarning(m::kPaddleTooLarge, t::kPaddleLength);
  if (b.paddleWidth >= b.moldWidth) return PackageWarning(m::kPaddleTooLarge, t::kPaddleWidth);
  if (b.paddleThickness >= room) return PackageWarning(m::kPaddleTooLarge, t::kPaddleThickness);
  if (b.attachThickness >= room) return PackageWarning(m::kAttachTooThick, t::kAttachThickness);
  return std::nullopt;
}

class CToSheet : public CChipPropsTabs {
 public:
  CToSheet() : CChipPropsTabs(package_kinds::kTO, Ref<CChipObjLayout>(new L)) {
    L& b = static_cast<L&>(Buffer());
    b.moldWidth = 0.01;
    b.sizeY = 0.0215;
    b.moldLength = 0.01;
    b.moldThickness = 0.0045;
    b.seatingPlaneWidth = 0.01;
    b.seatingPlaneLength = 0.014;
    b.seatingPlaneThickness = 0.0013;
    b.moldGap = 0.002;
    b.leadCount = 3;
    b.leadPitch = 0.00254;
    b.leadWidth = 0.0015;
    b.leadThickness = 0.0004;
    b.dieWidth = b.dieLength = 0.005;
    b.dieThickness = 0.0006;
    b.paddleWidth = b.paddleLength = 0.006;
    b.paddleThickness = 0.0005;
    b.attachThickness = 0.0000254;
    b.attachConductivity = 1.9;
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Package", {Row{t::kWidth, "Width (%s)", kLength, kPositive, &L::moldWidth}, Row{t::kLength, "Length (%s)", kLength, kPositive, &L::sizeY}}}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Mold",
        {Row{t::kMoldLength, "Length (%s)", kLength, kPositive, &L::moldLength},
         Row{t::kMoldThickness, "Thickness (%s)", kLength, kPositive, &L::moldThickness}},
        {&L::moldProps},
        {{t::kMoldEdit, &L::moldProps}}, {}, {}, &L::moldProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Seating Plane",
        {Row{t::kPlaneWidth, "Width (%s)", kLength, kPositive, &L::seatingPlaneWidth},
         Row{t::kPlaneLength, "Length (%s)", kLength, kPositive, &L::seatingPlaneLength},
         Row{t::kPlaneThickness, "Thickness (%s)", kLength, kPositive, &L::seatingPlaneThickness},
         Row{t::kMoldGap, "Mold Gap (%s)", kLength, FieldCheck::kNone, &L::moldGap}},
        {&L::seatingPlaneProps},
        {{t::kPlaneEdit, &L::seatingPlaneProps}}, {}, {}, &L::seatingPlaneProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Leads",
        {Row{t::kLeadCount, "Number", -1, FieldCheck::kNone, nullptr, &L::leadCount, ToLeadCounts()},
         Row{t::kLeadPitch, "Pitch (%s)", kLength, kPositive, &L::leadPitch}, Row{t::kLeadWidth, "Width (%s)", kLength, kPositive, &L::leadWidth},
         Row{t::kLeadThickness, "Thickness (%s)", kLength, kPositive, &L::leadThickness}},
        {&L::leadProps},
        {{t::kLeadEdit, &L::leadProps}}, {}, {}, &L::leadProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Die",
        {Row{t::kDieWidth, "Width (%s)", kLength, kPositive, &L::dieWidth}, Row{t::kDieLength, "Length (%s)", kLength, kPositive, &L::dieLength},
         Row{t::kDieThickness, "Thickness (%s)", kLength, kPositive, &L::dieThickness}},
        {&L::dieProps},
        {{t::kDieEdit, &L::dieProps}}, {}, {}, &L::dieProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Paddle",
        {Row{t::kPaddleWidth, "Width (%s)", kLength, kPositive, &L::paddleWidth},
         Row{t::kPaddleLength, "Length (%s)", kLength, kPositive, &L::paddleLength},
         Row{t::kPaddleThickness, "Thickness (%s)", kLength, kPositive, &L::paddleThickness},
         Row{t::kAttachThickness, "Die Attach Thickness (%s)", kLength, kPositive, &L::attachThickness},
         Row{t::kAttachConductivity, "Die Attach Thermal Conductivity (%s)", unit_categories::kThermalConductivity, kPositive, &L::attachConductivity}},
        {&L::paddleProps},
        {{t::kPaddleEdit, &L::paddleProps}}, {}, {{t::kAttachMaterial, &L::attachConductivity}}}));
    AddPage(MakeCompactPage());
    AddRule({1, 1, &MoldRule});
    AddRule({3, 3, &LeadRules});
    AddRule({4, 4, &DieRules});
    AddRule({5, 5, &PaddleRules});
    SetMaterialPages({1, 2, 3, 4});
    SelectPage(LastPage(package_kinds::kTO));
  }
};

}  // namespace to_sheet

const std::vector<std::int32_t>& ToLeadCounts() {
  static const std::vector<std::int32_t> kCounts{2, 3, 5};
  return kCounts;
}

std::unique_ptr<CChipPropsTabs> MakeToSheet() { return std::make_unique<to_sheet::CToSheet>(); }

}  // namespace modeller
