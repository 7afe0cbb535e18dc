#include <gtest/gtest.h>

#include <map>
#include <string>

#include "modeller/document/app/app_context.hpp"
#include "modeller/forms/packages/compact_page.hpp"
#include "modeller/forms/packages/package_sheets.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"

namespace modeller {
namespace package_sheets_test {

namespace q = qfp_controls;
namespace g = bga_controls;
namespace cc = compact_controls;
namespace d = dip_controls;
namespace t = to_controls;

// A sheet shown in a form's controls, as the dialogs hold it.
struct Shown {
  explicit Shown(std::int32_t kind) : sheet(MakeChipSheet(kind)) {
    sheet->AddControls(controls, 0);
    sheet->Show(Context());
  }
  PageContext Context() { return PageContext{&controls, &app.Units(), {}, false, false, 0}; }
  FormControl& At(int id) {
    for (FormControl& c : controls.All())
      if (c.id == id) return c;
    throw std::logic_error("no control " + std::to_string(id));
  }
  // Typed texts, then the sheet's exchange and checks as OK runs them.
  Check Ok(const std::map<int, std::string>& typed) {
    for (const auto& [id, text] : typed) At(id).text = text;
    if (Check refused = sheet->Read(Context())) return refused;
    return sheet->Validate(&app.Units());
  }
  CAppContext app;
  std::unique_ptr<CChipPropsTabs> sheet;
  FormControls controls;
};

struct CheckCase {
  const char* what;
  std::int32_t kind;
  std::map<int, std::string> typed;  // lengths in mm
  int message;                       // 0: passes
  int focus;
  int page;  // in view after the refusal
  const char* text = nullptr;
};

TEST(PackageSheets, ChecksAndCrossPageRulesRefuseWithTheirMessageFocusAndPage) {
  const CheckCase cases[] = {
      {"the QFP's values as made", package_kinds::kQfp, {}, 0, 0, 0},
      {"the BGA's values as made", package_kinds::kBga, {}, 0, 0, 0},
      {"256 balls in 16 x 16", package_kinds::kBga, {{g::kAlongWidth, "16"}, {g::kAlongLength, "16"}}, 0, 0, 0},
      {"256 balls in 15 x 17", package_kinds::kBga, {{g::kAlongWidth, "15"}, {g::kAlongLength, "17"}}, 4973,
       g::kBallCount, 3},
      {"coverage above 100", package_kinds::kBga, {{g::kCoverage, "100.5"}}, 445, g::kCoverage, 2,
       "Please enter a number less than or equal to 100."},
      {"coverage of 100", package_kinds::kBga, {{g::kCoverage, "100"}}, 0, 0, 0},
      {"a die as wide as the package", package_kinds::kBga, {{g::kDieWidth, "27"}}, 4978, g::kDieWidth, 4},
      {"balls past the substrate", package_kinds::kBga, {{g::kWidth, "25"}}, 4977, g::kPitch, 3},
      {"vias larger than the die", package_kinds::kBga, {{g::kViaCount, "100000"}, {g::kViaDiameter, "0.1"}}, 4976,
       g::kViaCount, 1},
      {"trace layers as thick as the substrate", package_kinds::kBga, {{g::kLayerThickness, "0.2"}}, 4975,
       g::kSubstrateThickness, 2},
      {"a mask as thick as the ball", package_kinds::kBga, {{g::kMaskThickness, "0.9"}}, 4974, g::kMaskThickness, 3},
      {"an attach as thick as the mold", package_kinds::kBga, {{g::kAttachThickness, "1.8"}}, 5039,
       g::kAttachThickness, 4},
      {"a count that is no whole number", package_kinds::kBga, {{g::kBallCount, "25x"}}, 61712, g::kBallCount, 3},
      {"a length that is no number", package_kinds::kBga, {{g::kDieLength, "nine"}}, 515, g::kDieLength, 4,
       "Please enter a number"},
      {"a pitch of 0", package_kinds::kQfp, {{q::kLeadPitch, "0"}}, 443, q::kLeadPitch, 2},
      {"64 leads at 0.8 mm", package_kinds::kQfp, {{q::kLeadCount, ""}}, 5036, q::kLeadPitch, 2},
      {"a lead wider than its pitch", package_kinds::kQfp, {{q::kLeadWidth, "0.81"}}, 5040, q::kLeadWidth, 2},
      {"a lead as wide as its pitch", package_kinds::kQfp, {{q::kLeadWidth, "0.8"}, {q::kLeadPitch, "0.8"}}, 5037,
       q::kLeadWidth, 2},
      {"a die as long as the package", package_kinds::kQfp, {{q::kDieLength, "13.2"}}, 4978, q::kDieLength, 3},
      {"an attach half the room", package_kinds::kQfp, {{q::kAttachThickness, "0.75"}}, 5039, q::kAttachThickness, 4},
      {"a paddle too thick", package_kinds::kQfp, {{q::kPaddleThickness, "0.75"}}, 5038, q::kPaddleThickness, 4},
      {"an air gap below 0", package_kinds::kQfp, {{q::kAirGap, "-1"}}, 0, 0, 0},
      {"a width that is no number", package_kinds::kQfp, {{q::kWidth, "1e"}}, 515, q::kWidth, 0},
      {"the DIP's values as made", package_kinds::kDip, {}, 0, 0, 0},
      {"16 DIP leads at 2.54 mm in 18 mm", package_kinds::kDip, {{d::kLength, "18"}}, 5036, d::kLeadPitch, 2},
      {"a DIP mold as wide as the package", package_kinds::kDip, {{d::kMoldWidth, "7.874"}}, 5035, d::kMoldWidth, 1,
       "The mold width must be smaller than the package width."},
      {"a DIP paddle as wide as the mold", package_kinds::kDip, {{d::kPaddleWidth, "6.35"}}, 5038, d::kPaddleWidth, 4},
      {"a DIP attach conductivity of 0", package_kinds::kDip, {{d::kAttachConductivity, "0"}}, 443,
       d::kAttachConductivity, 4},
      {"the TO's values as made", package_kinds::kTO, {}, 0, 0, 0},
      {"a TO mold as long as the package", package_kinds::kTO, {{t::kMoldLength, "21.5"}}, 5035, t::kMoldLength, 1},
      {"a TO die as long as the mold", package_kinds::kTO, {{t::kDieLength, "10"}}, 4978, t::kDieLength, 4},
      {"a seating plane of no thickness", package_kinds::kTO, {{t::kPlaneThickness, "0"}}, 443, t::kPlaneThickness, 2},
      {"a TO lead wider than its pitch", package_kinds::kTO, {{t::kLeadWidth, "3"}}, 5040, t::kLeadWidth, 3},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    Shown s(c.kind);
    s.sheet->SelectPage(5);  // the compact page of the detailed kinds
    if (c.typed.contains(q::kLeadCount) && c.kind == package_kinds::kQfp) s.At(q::kLeadCount).value = 2;  // 64
    std::map<int, std::string> typed = c.typed;
    typed.erase(c.kind == package_kinds::kQfp ? q::kLeadCount : -1);
    const Check refused = s.Ok(typed);
    if (c.message == 0) {
      EXPECT_FALSE(refused) << (refused ? refused->text : "");
      EXPECT_EQ(s.sheet->CurrentPage(), 5);  // the page shown before comes back
      continue;
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, c.message);
    EXPECT_EQ(refused->control, c.focus);
    EXPECT_EQ(s.sheet->CurrentPage(), c.page);
    if (c.text != nullptr) EXPECT_EQ(refused->text, c.text);
  }
}

TEST(PackageSheets, StoreCopiesTheFieldsSharesThePropertySetsAndRefusesAnotherKind) {
  Shown s(package_kinds::kQfp);
  ASSERT_FALSE(s.Ok({{q::kLeadWidth, "0.3"}, {q::kMoldThickness, "2.5"}}));
  Ref<CChipObjLayout_Qfp> target(new CChipObjLayout_Qfp);
  ASSERT_TRUE(s.sheet->Store(*target));
  EXPECT_DOUBLE_EQ(target->leadWidth, 0.0003);
  EXPECT_DOUBLE_EQ(target->moldThickness, 0.0025);
  EXPECT_DOUBLE_EQ(target->sizeY, 0.0132);
  const auto& buffer = static_cast<const CChipObjLayout_Qfp&>(s.sheet->Buffer());
  EXPECT_EQ(target->moldProps.get(), buffer.moldProps.get());
  EXPECT_EQ(target->dieProps.get(), buffer.dieProps.get());

  Ref<CChipObjLayout_Bga> other(new CChipObjLayout_Bga);
  const double before = other->moldThickness;
  EXPECT_FALSE(s.sheet->Store(*other));
  EXPECT_DOUBLE_EQ(other->moldThickness, before);

  // Loading a layout of another kind leaves the sheet as it was.
  s.sheet->Load(*other);
  EXPECT_DOUBLE_EQ(buffer.moldThickness, 0.0025);
}

TEST(PackageSheets, AQfpLeadCountOutsideTheListIsKeptWhileNothingIsSelected) {
  Ref<CChipObjLayout_Qfp> layout(new CChipObjLayout_Qfp);
  layout->leadCount = 48;
  Shown s(package_kinds::kQfp);
  s.sheet->Load(*layout);
  s.sheet->Show(s.Context());
  EXPECT_EQ(s.At(q::kLeadCount).value, -1);
  EXPECT_EQ(s.At(q::kLeadCount).items.at(2), "64");
  ASSERT_FALSE(s.sheet->Read(s.Context()));
  Ref<CChipObjLayout_Qfp> stored(new CChipObjLayout_Qfp);
  ASSERT_TRUE(s.sheet->Store(*stored));
  EXPECT_EQ(stored->leadCount, 48);
  s.At(q::kLeadCount).value = 4;
  ASSERT_FALSE(s.sheet->Read(s.Context()));
  ASSERT_TRUE(s.sheet->Store(*stored));
  EXPECT_EQ(stored->leadCount, 100);
}

TEST(PackageSheets, TheCompactPageFollowsTheConvertSwitchAndTheType) {
  Shown s(package_kinds::kBga);
  PageContext page = s.Context();
  page.panel = 5;
  auto choose = [&](int id, int value) {
    FormControl& c = id == cc::kConvert || id == cc::kHeatSink ? s.At(id) : s.At(id);
    c.value = value;
    (void)s.sheet->Read(s.Context());
    s.sheet->OnControl(page, id);
  };
  choose(cc::kConvert, 1);
  choose(cc::kType, CChipObjLayout::kJedec2R);
  EXPECT_FALSE(s.At(cc::kConvection).enabled);
  EXPECT_FALSE(s.At(cc::kHeatSink).enabled);
  EXPECT_FALSE(s.At(cc::kRjb).enabled);  // the run's results, not typed
  EXPECT_EQ(s.At(cc::kRjb).text, "0");   // emptied before: 0

  choose(cc::kType, CChipObjLayout::kVornholt2RPlus);
  EXPECT_EQ(s.At(cc::kRjb).text, "");
  EXPECT_FALSE(s.At(cc::kRjb).enabled);
  EXPECT_TRUE(s.At(cc::kConvection).enabled);

  choose(cc::kType, CChipObjLayout::kCustom2R);
  EXPECT_TRUE(s.At(cc::kRjb).enabled);
  s.At(cc::kRjb).text = "12.5";
  s.At(cc::kRjc).text = "3";
  ASSERT_FALSE(s.Ok({}));
  Ref<CChipObjLayout_Bga> stored(new CChipObjLayout_Bga);
  ASSERT_TRUE(s.sheet->Store(*stored));
  EXPECT_EQ(stored->modelMode, CChipObjLayout::kCompact);
  EXPECT_DOUBLE_EQ(stored->compactModel.Rjb, 12.5);
  EXPECT_DOUBLE_EQ(stored->compactModel.Rjc, 3.0);
  EXPECT_TRUE(stored->compactModel.computed);

  // Shown at two significant digits.
  stored->compactModel.SetCustomResistances(1.23456, 0.0678912);
  s.sheet->Load(*stored);
  s.sheet->Show(s.Context());
  EXPECT_EQ(s.At(cc::kRjb).text, "1.2");
  EXPECT_EQ(s.At(cc::kRjc).text, "0.068");

  choose(cc::kConvert, 0);
  for (int id : {cc::kType, cc::kConvection, cc::kHeatSink, cc::kRjb, cc::kRjc}) EXPECT_FALSE(s.At(id).enabled) << id;
  EXPECT_TRUE(s.At(cc::kConvert).enabled);
  ASSERT_TRUE(s.sheet->Store(*stored));
  EXPECT_EQ(stored->modelMode, CChipObjLayout::kDetailed);
  EXPECT_EQ(stored->compactType, CChipObjLayout::kCustom2R);  // the choices keep their values
}

TEST(PackageSheets, ASheetOfAKindOpensOnThePageItsKindLastRemembered) {
  {
    Shown s(package_kinds::kQfp);
    s.sheet->SelectPage(3);
    s.sheet->RememberPage();
  }
  EXPECT_EQ(Shown(package_kinds::kQfp).sheet->CurrentPage(), 3);
  EXPECT_EQ(Shown(package_kinds::kBga).sheet->CurrentPage(), CChipPropsTabs::LastPage(package_kinds::kBga));
  CChipPropsTabs::LastPage(package_kinds::kQfp) = 0;
}

}  // namespace package_sheets_test
}  // namespace modeller
