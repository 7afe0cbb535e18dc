// The BGA sheet: package, mold with its vias, substrate with its trace layers, balls with the
// solder mask, die with its attach, and the compact model; the rules that keep vias under the
// die, balls on the substrate and the die inside the mold.
#include "modeller/forms/packages/package_sheets.hpp"

#include <numbers>

#include "modeller/forms/packages/compact_page.hpp"
#include "modeller/forms/packages/fields_page.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/packages/bga_layout.hpp"

namespace modeller {

namespace bga_sheet {

using L = CChipObjLayout_Bga;
using Row = FieldRow<L>;
namespace g = bga_controls;
namespace m = package_messages;
constexpr int kLength = unit_categories::kLength;
constexpr FieldCheck kPositive = FieldCheck::kAboveZero;

const L& Bga(const CChipObjLayout& b) { return static_cast<const L&>(b); }

Check SubstrateRule(const L& b) {
  if (b.substrateThickness <= b.traceLayerCount * b.traceLayerThickness)
    return PackageWarning(m::kSubstrateTooThin, g::kSubstrateThickness);
  return std::nullopt;
}

Check BallsRule(const L& b) {
  if (static_cast<double>(b.ballsAlongWidth) * b.ballsAlongLength < b.ballCount)
    return PackageWarning(m::kMatrixTooSmall, g::kBallCount);
  if (b.maskThickness >= b.ballDiameter) return PackageWarning(m::kMaskTooThick, g::kMaskThickness);
  return std::nullopt;
}

Check ViasRule(const CChipObjLayout& buffer) {
  // The die's values are not checked yet: the rule reads them as typed.
  const L& b = Bga(buffer);
  if (b.dieWidth * b.dieLength < b.viaCount * std::numbers::pi / 4 * b.viaDiameter * b.viaDiameter)
    return PackageWarning(m::kViasTooLarge, g::kViaCount);
  return std::nullopt;
}

Check BallsFitRule(const CChipObjLayout& buffer) {
  const L& b = Bga(buffer);
  if (b.sizeX < (b.ballsAlongWidth - 1) * b.ballPitch + b.ballDiameter ||
      b.sizeY < (b.ballsAlongLength - 1) * b.ballPitch + b.ballDiameter)
    return PackageWarning(m::kBallsDoNotFit, g::kPitch);
  return std::nullopt;
}

Check DieRule(const CChipObjLayout& buffer) {
  const L& b = Bga(buffer);
  if (b.moldThickness <= b.dieThickness || b.sizeX <= b.dieWidth || b.sizeY <= b.dieLength)
    return PackageWarning(m::kDieTooLarge, g::kDieWidth);
  return std::nullopt;
}

Check AttachRule(const CChipObjLayout& buffer) {
  const L& b = Bga(buffer);
  if (b.attachThickness >= b.moldThickness) return PackageWarning(m::kAttachTooThick, g::kAttachThickness);
  return std::nullopt;
}

class CBgaSheet : public CChipPropsTabs {
 public:
  CBgaSheet() : CChipPropsTabs(package_kinds::kBga, Ref<CChipObjLayout>(new L)) {
    L& b = static_cast<L&>(Buffer());
    b.sizeX = b.sizeY = 0.027;
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Package", {Row{g::kWidth, "Width (%s)", kLength, kPositive, &L::sizeX}, Row{g::kLength, "Length (%s)", kLength, kPositive, &L::sizeY}}}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Mold",
        {Row{g::kMoldThickness, "Thickness (%s)", kLength, kPositive, &L::moldThickness},
         Row{g::kViaCount, "Via Number", -1, FieldCheck::kNone, nullptr, &L::viaCount},
         Row{g::kViaDiameter, "Via Diameter (%s)", kLength, kPositive, &L::viaDiameter},
         Row{g::kPlating, "Via Plating Thickness (%s)", kLength, kPositive, &L::viaPlatingThickness}},
        {&L::moldProps},
        {{g::kMoldEdit, &L::moldProps}}, {}, {}, &L::moldProps}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Substrate",
        {Row{g::kSubstrateThickness, "Thickness (%s)", kLength, kPositive, &L::substrateThickness},
         Row{g::kLayerCount, "Number of Trace Layers", -1, FieldCheck::kNotBelowZero, nullptr, &L::traceLayerCount},
         Row{g::kCoverage, "Trace Coverage %", -1, FieldCheck::kPercent, &L::traceCoverage},
         Row{g::kLayerThickness, "Trace Layer Thickness (%s)", kLength, kPositive, &L::traceLayerThickness}},
        {&L::substrateProps, &L::traceProps},
        {{g::kSubstrateEdit, &L::substrateProps}, {g::kTraceEdit, &L::traceProps}},
        &SubstrateRule}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Balls",
        {Row{g::kBallCount, "Number", -1, kPositive, nullptr, &L::ballCount},
         Row{g::kAlongWidth, "Matrix by Width", -1, kPositive, nullptr, &L::ballsAlongWidth},
         Row{g::kAlongLength, "Matrix by Length", -1, kPositive, nullptr, &L::ballsAlongLength},
         Row{g::kPitch, "Pitch (%s)", kLength, kPositive, &L::ballPitch}, Row{g::kDiameter, "Diameter (%s)", kLength, kPositive, &L::ballDiameter},
         Row{g::kMaskThickness, "Mask Thickness (%s)", kLength, kPositive, &L::maskThickness},
         Row{g::kMaskConductivity, "Mask Thermal Conductivity (%s)", unit_categories::kThermalConductivity, FieldCheck::kNotBelowZero,
             &L::maskConductivity}},
        {&L::ballProps},
        {{g::kBallEdit, &L::ballProps}},
        &BallsRule,
        {{g::kMaskMaterial, &L::maskConductivity}}}));
    AddPage(std::make_unique<CFieldsPage<L>>(FieldsPageTable<L>{
        "Die",
        {Row{g::kDieWidth, "Width (%s)", kLength, kPositive, &L::dieWidth}, Row{g::kDieLength, "Length (%s)", kLength, kPositive, &L::dieLength},
         Row{g::kDieThickness, "Thickness (%s)", kLength, kPositive, &L::dieThickness},
         Row{g::kAttachThickness, "Die Attach Thickness (%s)", kLength, kPositive, &L::attachThickness}},
        {&L::dieProps, &L::attachProps},
        {{g::kDieEdit, &L::dieProps}, {g::kAttachEdit, &L::attachProps}}, {}, {}, &L::dieProps}));
    AddPage(MakeCompactPage());
    AddRule({2, 1, &ViasRule});
    AddRule({3, 3, &BallsFitRule});
    AddRule({4, 4, &DieRule});
    AddRule({4, 4, &AttachRule});
    SetMaterialPages({1, 4});
    SelectPage(LastPage(package_kinds::kBga));
  }
};

}  // namespace bga_sheet


std::unique_ptr<CChipPropsTabs> MakeBgaSheet() { return std::make_unique<bga_sheet::CBgaSheet>(); }

}  // namespace modeller
