#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "modeller/checks/misc_warnings.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/objects/datacentre/rack.hpp"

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
      // Without fans only the natural estimate speaks: a 20 mm cube in a 0.1 m high box.
      {"1 kW cube in still air set laminar",
       [](CheckFixture& f) {
         RemoveKind(f.doc.GetRoot(), kPropsEOP);
         RemoveKind(f.doc.GetRoot(), kPropsEFN);
         CCompObj* o = f.Add(kPropsHS3, Box(0.01, 0.01, 0.01, 0.03, 0.03, 0.03), "Hot");
         static_cast<CProps_HS3&>(*o->GetProps()).SetPower(1000.0);
         f.doc.GetGlobalSettings()->nFlowMode = 0;
       },
       {"Specified Flow regime might be incorrect. Estimates indicate turbulent flow."}},
      {"10 mW cube in still air set turbulent",
       [](CheckFixture& f) {
         RemoveKind(f.doc.GetRoot(), kPropsEOP);
         RemoveKind(f.doc.GetRoot(), kPropsEFN);
         CCompObj* o = f.Add(kPropsHS3, Box(0.01, 0.01, 0.01, 0.03, 0.03, 0.03), "Warm");
         static_cast<CProps_HS3&>(*o->GetProps()).SetPower(0.01);
       },
       {"Specified Flow regime might be incorrect. Estimates indicate laminar flow."}},
      {"10 mW cube in still air set laminar",
       [](CheckFixture& f) {
         RemoveKind(f.doc.GetRoot(), kPropsEOP);
         RemoveKind(f.doc.GetRoot(), kPropsEFN);
         CCompObj* o = f.Add(kPropsHS3, Box(0.01, 0.01, 0.01, 0.03, 0.03, 0.03), "Warm");
         static_cast<CProps_HS3&>(*o->GetProps()).SetPower(0.01);
         f.doc.GetGlobalSettings()->nFlowMode = 0;
       },
       {}},
      {"fans without flow",
       [&](CheckFixture& f) {
         f.doc.GetGlobalSettings()->bEnableFlow = 0;
         f.doc.GetGlobalSettings()->bEnableHeatTransfer = 0;
         fan_at(f, kPropsFAN, 0.001);
       },
       {"Both Flow and Heat Transfer are disabled", "Model contains Fans and Flow disabled"}},
      {"fan intensity 0.030001 under model 1",
       [&](CheckFixture& f) {
         f.doc.GetGlobalSettings()->nTurbModel = 1;
         fan_at(f, kPropsFAN, 1.0).turbulenceLevel = 0.030001;
       },
       {}},
      {"fan intensity 0.0301 under model 1",
       [&](CheckFixture& f) {
         f.doc.GetGlobalSettings()->nTurbModel = 1;
         fan_at(f, kPropsFAN, 1.0).turbulenceLevel = 0.0301;
       },
       {"Turbulence Level on /Interior/Fan has non default value 0.0301 , default is 0.03 "}},
      {"fan intensity off default, but laminar flow reads none",
       [&](CheckFixture& f) {
         f.doc.GetGlobalSettings()->nTurbModel = 1;
         f.doc.GetGlobalSettings()->nFlowMode = 0;
         fan_at(f, kPropsFAN, 0.001).turbulenceLevel = 0.0301;
       },
       {"Specified Flow regime might be incorrect. Estimates indicate turbulent flow."}},  // the side fan's 2 m/s
      {"fan slip factor 6",
       [&](CheckFixture& f) { fan_at(f, kPropsFAN, 1.0).slipFactor = 6.0; },
       {"Slip Factor on /Interior/Fan has non default value 6 , default is 5 "}},
      {"opening's turbulent viscosity off default under model 5",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsEOP, Box(0.01, 0.01, 0.0, 0.02, 0.02, 0.0), "Open", kGeomRect);
         static_cast<CProps_EOP&>(*o->GetProps()).turbulentViscosity = 2e-4;
       },
       {"Turbulence Level on /Interior/Open has non default value 0.0002 m^2/sec, default is 0.00015 m^2/sec"}},
      {"vent of a porous type open 9 %",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsEVT, Box(0.01, 0.01, 0.0, 0.02, 0.02, 0.0), "Vent", kGeomRect);
         auto& vent = static_cast<CProps_EVT&>(*o->GetProps());
         vent.ventType = CProps_EVT::kPorous;
         vent.porousOpenRatio = 0.09;
       },
       {"Percent Open of /Interior/Vent is less than 10%"}},
      {"the room's floor open 9 %",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsEVT, Box(0.01, 0.01, 0.0, 0.02, 0.02, 0.0), "Floor", kGeomRect);
         o->SetId(kRoomFloorId);
         auto& vent = static_cast<CProps_EVT&>(*o->GetProps());
         vent.ventType = CProps_EVT::kPorous;
         vent.porousOpenRatio = 0.09;
       },
       {}},
      {"custom porous volume open 5 % (no open fraction of its own)",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsPVR, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "Pad");
         auto& pad = static_cast<CProps_PVR&>(*o->GetProps());
         pad.objectType = CProps_PVR::kCustom;
         pad.customOpenRatio = 0.05;
       },
       {}},
      {"custom filter pad open 5 %",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsPVR, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "Pad");
         auto& pad = static_cast<CProps_PVR&>(*o->GetProps());
         pad.objectType = CProps_PVR::kCustomFilter;
         pad.customFilterOpenRatio = 0.05;
       },
       {"Percent Open of /Interior/Pad is less than 10%"}},
      {"temperature-following power without its probe",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsHS3, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "Source");
         auto& hs = static_cast<CProps_HS3&>(*o->GetProps());
         hs.tempPower.SetDependenceFunc(new CPieceLinearFunc);
         hs.tempPower.SetMode(1);
       },
       {"Constant Power will be used for Heat Source: /Interior/Source"}},
      {"temperature-following power reading its probe",
       [](CheckFixture& f) {
         CCompObj* probe = f.Add(kPropsMPO, Box(0.05, 0.05, 0.02, 0.05, 0.05, 0.02), "Probe", kGeomPoint);
         CCompObj* o = f.Add(kPropsHS3, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "Source");
         auto& hs = static_cast<CProps_HS3&>(*o->GetProps());
         hs.tempPower.SetDependenceFunc(new CPieceLinearFunc);
         hs.tempPower.SetMode(1);
         hs.tempPower.SetObject(0, probe);
       },
       {}},
      {"liquid region of constant density under gravity",
       [](CheckFixture& f) { f.Add(kPropsRGN, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "Pool"); },
       {"Density of liquid of the Fluid Region (/Interior/Pool) is specified constant in non-isothermal environment."}},
      {"liquid region whose density follows temperature",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsRGN, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "Pool");
         static_cast<CProps_RGN&>(*o->GetProps()).liquidDensity.SetDependenceFunc(new CPieceLinearFunc);
       },
       {}},
      {"one flow source in a closed box",
       [](CheckFixture& f) {
         RemoveKind(f.doc.GetRoot(), kPropsEOP);
         RemoveKind(f.doc.GetRoot(), kPropsEFN);
         CCompObj* o = f.Add(kPropsFSR, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "In");
         static_cast<CProps_FSR&>(*o->GetProps()).massFlowRate = 0.1;
       },
       {"Mass balance of Flow Source components is not zero, 0.1 (kg/sec). Please check Mass Flow Rate of Flow Source "
        "components."}},
      {"a source and a sink in a closed box",
       [](CheckFixture& f) {
         RemoveKind(f.doc.GetRoot(), kPropsEOP);
         RemoveKind(f.doc.GetRoot(), kPropsEFN);
         for (const char* name : {"In", "Out"}) {
           CCompObj* o = f.Add(kPropsFSR, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), name);
           auto& source = static_cast<CProps_FSR&>(*o->GetProps());
           source.massFlowRate = 0.1;
           source.sink = std::string(name) == "Out";
         }
       },
       {}},
      {"one flow source with an opening",
       [](CheckFixture& f) {
         CCompObj* o = f.Add(kPropsFSR, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "In");
         static_cast<CProps_FSR&>(*o->GetProps()).massFlowRate = 0.1;
       },
       {}},
      {"liquid medium of constant density",
       [](CheckFixture& f) { f.doc.GetGlobalSettings()->nMediumType = 1; },
       {"Density of liquid is specified constant in non-isothermal environment."}},
      {"a rack server beyond 20 kW",
       [](CheckFixture& f) {
         Ref<CRack> rack(new CRack);
         rack->SetName("Rack");
         rack->Layout()->Servers = {{kRackServer, 1, 0.5, 0.1, 8, 25000}, {kRackBlanking, 0, 0.25, 0, 11.1111, 30000}};
         rack->Rebuild();
         f.interior->AddChild(rack.get());
       },
       {"Server heat load of rack '/Interior/Rack' is more than 20000 W"}},
      {"a zone that joins components",
       [](CheckFixture& f) {
         CObjectGrid* zone = f.doc.GetRoot()->GetObjectGrid();
         ASSERT_NE(zone, nullptr);
         zone->GetSettings()->PreserveChannels = 0;
       },
       {"Not recommended - Do Not Join Components box is unchecked for grid 'Package'."}},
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
