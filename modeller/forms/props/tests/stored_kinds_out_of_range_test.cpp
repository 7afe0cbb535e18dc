#include <gtest/gtest.h>


#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/props/prop_dlg_evt_form.hpp"
#include "modeller/forms/props/prop_dlg_ewp_form.hpp"
#include "modeller/forms/props/prop_dlg_fanx_form.hpp"
#include "modeller/forms/props/prop_dlg_ppr_form.hpp"
#include "modeller/forms/props/prop_dlg_rgn_form.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {
namespace stored_kinds_out_of_range_test {

using doc_testing::DocFixture;

// A project file may hold a kind number outside its list: each dialog opens on a kind it has,
// and OK stores that kind, never the number it could not show.
TEST(StoredKindsOutOfRangeTest, EachDialogOpensOnAKindItHasAndStoresIt) {
  const auto press_ok = [](CPropDlgBaseForm& form) {
    form.Open();
    const PressOutcome out = form.Press(1);
    EXPECT_FALSE(out.refusal) << (out.refusal ? out.refusal->text : "");
  };
  DocFixture f;
  f.doc.InitNewDocument();
  const FormHost host{.doc = &f.doc, .units = &f.app.Units()};
  {
    CProps_EVT vent;
    vent.ventType = 9;
    vent.catalogueIndex = -3;
    CPropDlgEVTForm form(host, vent, 1.0);
    press_ok(form);
    EXPECT_EQ(vent.ventType, CProps_EVT::kFilter);
    EXPECT_EQ(vent.catalogueIndex, 0);
  }
  {
    CProps_PPR sheet;
    sheet.objectType = -1;
    CPropDlgPPRForm form(host, sheet, 1.0);
    press_ok(form);
    EXPECT_EQ(sheet.objectType, CProps_PPR::kLibraryFilter);
  }
  {
    CProps_FAN fan;
    fan.curveKind = 7;
    fan.flowSpec = 5;
    CPropDlgFANxForm form(host, fan, nullptr);
    press_ok(form);
    EXPECT_EQ(fan.curveKind, 0);
    EXPECT_EQ(fan.flowSpec, 0);
  }
  {
    CProps_EWP patch;
    patch.wallType = 12;
    CPropDlgEWPForm form(host, patch, 1.0);
    press_ok(form);
    EXPECT_EQ(patch.wallType, CProps_EWP::kHtc);
  }
  {
    CProps_RGN region;
    region.fluidType = 4;
    CPropDlgRGNForm form(host, region);
    press_ok(form);
    EXPECT_EQ(region.fluidType, CProps_RGN::kLiquid);
  }
}

}  // namespace stored_kinds_out_of_range_test
}  // namespace modeller
