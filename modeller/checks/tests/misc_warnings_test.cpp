#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modeller/checks/misc_warnings.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/open_sides.hpp"

namespace modeller {
namespace {

using check_testing::Box;
using check_testing::CheckFixture;

std::vector<std::string> Texts(CheckFixture& f) {
  std::vector<FindingPtr> all;
  CollectErrors(f.Settings(), check_category::kMiscellaneous, all);
  std::vector<std::string> out;
  for (const FindingPtr& p : all) out.push_back(static_cast<const CPropsMiscWarning&>(*p).text);
  return out;
}

// Takes every object of the kind out of the group and its subgroups (a new project's enclosure
// has an opening and a fan on its sides).
void RemoveKind(CGroupObj* group, std::int32_t kind) {
  for (std::int32_t i = group->GetChildCount() - 1; i >= 0; --i) {
    CNodeObj* child = group->GetChildAt(i);
    if (CGroupObj* sub = child->AsGroupObj()) RemoveKind(sub, kind);
    const CCompObj* comp = child->AsCompObj();
    if (comp && comp->GetProps() && comp->GetProps()->GetKind() == kind) group->RemoveChild(child);
  }
}

// Each model gets exactly the warnings listed (in the order the check makes them).
TEST(MiscWarnings, ModelsAndTheirWarnings) {
  struct Case {
    const char* what;
    std::function<void(CheckFixture&)> build;
    std::vector<std::string> texts;
  };
  const auto fan_at = [](CheckFixture& f, std::int32_t kind, double velocity) -> CProps_FANx& {
    CCompObj* fan = f.Add(kind, Box(0.05, 0.05, 0.02, 0.07, 0.07, 0.02), "Fan", kGeomRect);
    auto& set = static_cast<CProps_FANx&>(*fan->GetProps());
    set.flowSpec = 1;
    set.velocity = velocity;
    return set;
  };
  const Case cases[] = {
      {"a clean block", [](CheckFixture& f) { f.Add(kPropsSBL, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "B"); }, {}},
      {"50 nm thick",
       [](CheckFixture& f) { f.Add(kPropsSBL, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.01000005), "Film"); },
       {"Component's /Interior/Film z-size, 5e-05 mm, is less than 0.0001 mm (100 nm)"}},
      {"gauge pressure 4e-8 Pa",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsEOP, Box(0.01, 0.01, 0.0, 0.02, 0.02, 0.0), "Open", kGeomRect);
         static_cast<CProps_EOP&>(*o->GetProps()).gaugePressure.SetValue(4e-8);
       },
       {}},
      {"gauge pressure 6e-8 Pa",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsEOP, Box(0.01, 0.01, 0.0, 0.02, 0.02, 0.0), "Open", kGeomRect);
         static_cast<CProps_EOP&>(*o->GetProps()).gaugePressure.SetValue(6e-8);
       },
       {"Gauge Pressure on /Interior/Open, 6e-08 Pa, is not equal zero"}},
      {"an enclosure fan without an opening",
       [&](CheckFixture& f) {
         RemoveKind(f.doc.GetRoot(), kPropsEOP);
         RemoveKind(f.doc.GetRoot(), kPropsEFN);
         fan_at(f, kPropsEFN, 1.0);
       },
       {"Enclosure Fan(s) and no Enclosure Open(s)"}},
      {"a failed enclosure fan",
       [&](CheckFixture& f) {
         RemoveKind(f.doc.GetRoot(), kPropsEOP);
         RemoveKind(f.doc.GetRoot(), kPropsEFN);
         fan_at(f, kPropsEFN, 1.0).failedFan = 1;
       },
       {}},
      {"turbulent air set laminar",
       [&](CheckFixture& f) {
         const double size[3] = {0.2, 0.2, 0.1};  // Re = 0.1 m x 1 m/s / 1.5e-5 m2/s, about 6700
         f.doc.ResizeModel(size, nullptr, false);
         f.doc.GetGlobalSettings()->nFlowMode = 0;
         fan_at(f, kPropsFAN, 1.0);
       },
       {"Specified Flow regime might be incorrect. Estimates indicate turbulent flow."}},
      {"turbulent air set turbulent",
       [&](CheckFixture& f) {
         const double size[3] = {0.2, 0.2, 0.1};
         f.doc.ResizeModel(size, nullptr, false);
         fan_at(f, kPropsFAN, 1.0);
       },
       {}},
      {"fans without flow",
       [&](CheckFixture& f) {
         f.doc.GetGlobalSettings()->bEnableFlow = 0;
         f.doc.GetGlobalSettings()->bEnableHeatTransfer = 0;
         fan_at(f, kPropsFAN, 0.001);
       },
       {"Both Flow and Heat Transfer are disabled", "Model contains Fans and Flow disabled"}},
      {"threshold 0.00101", [](CheckFixture& f) { f.doc.GetProjectSettings()->closeSpacingThreshold = 0.00101; }, {}},
      {"threshold 0.0012", [](CheckFixture& f) { f.doc.GetProjectSettings()->closeSpacingThreshold = 0.0012; },
       {"The recommended Threshold for Closely Spaced Grids is 0.001. The specified value is 0.0012."}},
  };
  for (const Case& c : cases) {
    CheckFixture f;
    c.build(f);
    const std::int32_t n = CheckMiscellaneous(*f.grid.GetModelData(), f.doc, f.Settings());
    EXPECT_EQ(Texts(f), c.texts) << c.what;
    EXPECT_EQ(n, static_cast<std::int32_t>(c.texts.size())) << c.what;
  }
}

// Every run rounds the pressure to 7 significant digits; a second run changes nothing more.
TEST(MiscWarnings, PressureIsRoundedOnce) {
  CheckFixture f;
  f.doc.GetGlobalSettings()->fPressure = 101325.04321;
  CheckMiscellaneous(*f.grid.GetModelData(), f.doc, f.Settings());
  EXPECT_DOUBLE_EQ(f.doc.GetGlobalSettings()->fPressure, 101325.0);
  CheckMiscellaneous(*f.grid.GetModelData(), f.doc, f.Settings());
  EXPECT_DOUBLE_EQ(f.doc.GetGlobalSettings()->fPressure, 101325.0);
}

}  // namespace
}  // namespace modeller
