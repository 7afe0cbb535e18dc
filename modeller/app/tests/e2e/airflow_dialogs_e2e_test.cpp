// The property dialogs of the kinds air passes through or that bound it, driven in the built
// `boardwise` by script lines: one project holding every kind, each set through its dialog in
// the default units (lengths in mm, angles in degrees), saved and read back by the project's
// reader in SI, its elements file's records as the solver reads them, and the built solver's
// one-pass run of that set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/porous_volume.hpp"
#include "modeller/model/props/vent.hpp"
#include "modeller/model/props/wall_patch.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "numkit_testing/patterns.hpp"
#include "numkit_testing/program_runner.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace airflow_dialogs_e2e_test {

using e2e::SolveOnePass;
using e2e::TextOf;

// The record of the element named `element` (its first), up to its closing "#".
std::string Record(const std::string& elm, const std::string& element) {
  const std::size_t at = elm.find("\n" + element + "\n");
  if (at == std::string::npos) return {};
  const std::size_t end = elm.find("\n#\n", at + 1);
  return elm.substr(at + 1, end == std::string::npos ? std::string::npos : end - at);
}

// The value of the record's line labelled `label`; NaN when there is none.
double Item(const std::string& record, const std::string& label) {
  std::istringstream lines(record);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find(label);
    if (at != std::string::npos && at + label.size() == line.size() && at > 0 && line[at - 1] == ' ')
      return std::stod(line);
  }
  return std::nan("");
}

struct AirflowDialogs : e2e::ProgramSession {
  AirflowDialogs() : ProgramSession("airflow-dialogs-e2e-") {}
};

// One kind: the lines inserting it and setting it through its dialog, where it lands, the
// element record's items, and what the saved project holds of it.
struct KindRow {
  const char* name;
  const char* lines;
  const char* path;  // below the model's root, as the elements file names the element
  std::vector<std::pair<const char*, double>> items;
  std::vector<const char*> flags;  // exact lines of the record
  std::function<void(CModelProps&, const CCompObj&)> stored;
};

std::vector<KindRow> Rows() {
  return {
      {"planar resistance by given coefficients, an air filter",
       "command 32840\nedit\nchoose 10706 4\nfield 10405 250\nfield 10424 1e-7\nfield 10446 40\ncheck 10349 1\npress 1\n",
       "/Interior/Comp-3",
       {{"type", 4}, {"cFlt_PERF", 250}, {"kFlt_PERF", 1e-7}, {"kappa_PERF", 0.4}},
       {"       T               filtr_PERF"},
       [](CModelProps& set, const CCompObj&) {
         auto& s = dynamic_cast<CProps_PPR&>(set);
         EXPECT_EQ(s.objectType, CProps_PPR::kCustom);
         EXPECT_DOUBLE_EQ(s.inertialResistance, 250);
         EXPECT_DOUBLE_EQ(s.permeability, 1e-7);
         EXPECT_DOUBLE_EQ(s.customOpenRatio, 0.4);
         EXPECT_EQ(s.airFilter, 1);
       }},
      {"vent as a grille, slats in mm and degrees, a gauge pressure",
       "command 32826\nedit\nchoose 10706 2\nfield 10724 1.5\nfield 10725 6\nfield 10711 30\nfield 10351 -20\npress 1\n",
       "/Enclosure/X min/Comp-4",
       {{"type", 3}, {"kappa_VENT", 0.75}, {"#0: EVT.GaugePressure.P", -20}},
       {},
       [](CModelProps& set, const CCompObj&) {
         auto& s = dynamic_cast<CProps_EVT&>(set);
         EXPECT_EQ(s.ventType, CProps_EVT::kGrille);
         EXPECT_DOUBLE_EQ(s.slatThickness, 0.0015);
         EXPECT_DOUBLE_EQ(s.slatPitch, 0.006);
         EXPECT_NEAR(s.slatAngle, 0.5235987755982988, 1e-15);
         EXPECT_DOUBLE_EQ(s.gaugePressure.GetIndependentValue(), -20);
       }},
      {"opening with its outside conditions and turbulence",
       // Made narrow: placed where the vent is, it would cover the whole vent.
       "command 32825\nsize \"Enclosure/X min/Comp-5\" 10 10 10\nedit\nfield 10357 310\nfield 10351 5\nfield 10489 2e-4\npress 1\n",
       "/Enclosure/X min/Comp-5",
       {{"#0: EOP.AmbTemperature.T", 310}, {"#0: EOP.GaugePressure.P", 5}, {"turbOut_OPEN", 2e-4}},
       {"       F               Use_skyT"},
       [](CModelProps& set, const CCompObj&) {
         auto& s = dynamic_cast<CProps_EOP&>(set);
         EXPECT_DOUBLE_EQ(s.ambientTemperature.GetIndependentValue(), 310);
         EXPECT_DOUBLE_EQ(s.gaugePressure.GetIndependentValue(), 5);
         EXPECT_DOUBLE_EQ(s.turbulentViscosity, 2e-4);
         EXPECT_EQ(s.skyFromAmbient, 1);
       }},
      {"inclined fan by its velocity, 20 degrees, 100 rpm with a slip factor of 150 %",
       "command 33089\nedit\nchoose 10948 1\nfield 10738 1.5\nfield 10467 100\nfield 11564 20\nfield 11003 150\npress 1\n",
       "/Interior/Comp-6",
       {{"Velocity_FAN", 1.5}, {"FlowDir_Y", 0.9396926208}, {"FlowDir_Norm", -0.3420201433}, {"omega", -15.70796327}},
       {"       F               FailedFan"},
       [](CModelProps& set, const CCompObj& comp) {
         auto& s = dynamic_cast<CProps_FAN&>(set);
         EXPECT_EQ(s.flowSpec, 1);
         EXPECT_DOUBLE_EQ(s.velocity, 1.5);
         EXPECT_NEAR(s.angularVelocity, 100 * 2 * M_PI / 60, 1e-12);
         EXPECT_DOUBLE_EQ(s.slipFactor, 150);
         EXPECT_EQ(comp.GetGeometry()->GetGeomKind(), kGeomBaffle);
         double size[3];
         comp.GetSize(size);
         EXPECT_NEAR(std::atan2(size[2], size[1]), 20 * M_PI / 180, 1e-9);
       }},
      {"enclosure fan drawing air in, with the gauge pressure outside",
       "command 32824\nsize \"Enclosure/X min/Comp-7\" 5 5 5\nedit\nfield 10738 1.2\nfield 10351 3\npress 1\n",
       "/Enclosure/X min/Comp-7",
       {{"Velocity_FAN", 1.2}, {"#0: FAN.GaugePressure.P", 3}, {"FlowDir_Norm", 1}},
       {},
       [](CModelProps& set, const CCompObj&) {
         auto& s = dynamic_cast<CProps_EFN&>(set);
         EXPECT_DOUBLE_EQ(s.velocity, 1.2);
         EXPECT_DOUBLE_EQ(s.gaugePressure.GetIndependentValue(), 3);
       }},
      {"flow source with its direction given by two angles of 90 degrees",
       "command 32829\nedit\nfield 11188 0.002\nfield 10646 90\nfield 10648 90\nfield 10357 305\npress 1\n",
       "/Interior/Comp-8",
       {{"MSRC.MassFlowRate", 0.002}, {"#0: MSRC.AmbTemperature.T", 305}},
       {},
       [](CModelProps& set, const CCompObj&) {
         auto& s = dynamic_cast<CProps_FSR&>(set);
         EXPECT_DOUBLE_EQ(s.massFlowRate, 0.002);
         EXPECT_EQ(s.direction[0], 0.0);  // exactly
         EXPECT_EQ(s.direction[1], 1.0);
         EXPECT_EQ(s.direction[2], 0.0);
         EXPECT_EQ(s.sink, 0);
       }},
      {"wall patch by a heat transfer coefficient to an ambient of its own, radiating to it",
       "command 32827\nsize \"Enclosure/X min/Comp-9\" 2 2 2\nedit\nchoose 10491 3\ncheck 11316 0\nfield 10478 310\n"
       "field 10403 12\ncheck 11567 1\npress 1\n",
       "/Enclosure/X min/Comp-9",
       {{"type_WALL", 3}, {"#0: EWP.HTCoef.Value", 12}, {"HTC_dep_WALL", 0}},
       {"       T               radToAmb_WALL"},
       [](CModelProps& set, const CCompObj&) {
         auto& s = dynamic_cast<CProps_EWP&>(set);
         EXPECT_EQ(s.wallType, CProps_EWP::kHtc);
         EXPECT_EQ(s.useDocumentAmbient, 0);
         EXPECT_DOUBLE_EQ(s.ambientTemperature.GetIndependentValue(), 310);
         EXPECT_DOUBLE_EQ(s.htcTemperature.GetIndependentValue(), 12);
         EXPECT_EQ(s.radiateToAmbient, 1);
       }},
      {"porous volume as a custom filter given by its approach velocity along z, on its three pages, with a "
       "power and a conductivity table of temperature on its conjugate panel",
       "command 32841\nedit\nchoose 10706 1\nchoose 11150 1\nchoose 11251 1\nfield 10711 1.5\nfield 10713 20\n"
       "choose 10729 2\nchoose 11150 2\nfield 10446 60\nfield 10471 2.5\nfield 10448 4\n"
       "press 11028\ntable 10267 300 2 400 3\npress 1\npress 1\n",
       "/Interior/Comp-10",
       {{"type_POROUS", 2}, {"kappa_POROUS", 0.6}, {"type", 1}, {"direction", 2}, {"#0: POROUS.Velocity.V", 1.5},
        {"#0: POROUS.Velocity.dP", 20}, {"#1: POROUS.lam.Temperature", 400}, {"#1: POROUS.lam.Value", 3}},
       {"       T               POROUS.useTable"},
       [](CModelProps& set, const CCompObj&) {
         auto& s = dynamic_cast<CProps_PVR&>(set);
         EXPECT_EQ(s.objectType, CProps_PVR::kCustomFilter);
         EXPECT_EQ(s.flowSpec, 1);
         EXPECT_DOUBLE_EQ(s.customFilterVelocity, 1.5);
         EXPECT_DOUBLE_EQ(s.customFilterPressureDrop, 20);
         EXPECT_EQ(s.flowDirection, 2);
         EXPECT_DOUBLE_EQ(s.customFilterOpenRatio, 0.6);
         EXPECT_DOUBLE_EQ(s.conductivity[0], 2.5);
         EXPECT_DOUBLE_EQ(s.heatSource->tempPower.GetIndependentValue(), 4);
         ASSERT_TRUE(s.conductivityTable.IsDependent());
         EXPECT_EQ(s.conductivityTable.GetFunction()->GetCount(), 2);
       }},
  };
}

TEST_F(AirflowDialogs, EveryKindSetThroughItsDialogReachesTheProjectTheElementsAndTheSolver) {
  // A block first takes the interior's corner, so that the objects after it stand clear of
  // the side that the enclosure's kinds go into.
  std::string script = "new\ncommand 32842\n";
  const std::vector<KindRow> rows = Rows();
  for (const KindRow& row : rows) script += row.lines;
  fs::create_directory(work / "out");
  script += "save p.hcb\nexport out/set\n";
  const auto run = Script(script);
  ASSERT_EQ(run.status, 0) << Log();

  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcb"));
  const std::string elm = TextOf(work / "out" / "set.elm");
  for (const KindRow& row : rows) {
    CNodeObj* node = FindNodeByPath(doc.GetRoot(), row.path);
    ASSERT_NE(node, nullptr) << row.name;
    ASSERT_NE(node->AsCompObj(), nullptr) << row.name;
    row.stored(*node->AsCompObj()->GetProps(), *node->AsCompObj());
    const std::string record = Record(elm, row.path);
    ASSERT_FALSE(record.empty()) << row.name << elm;
    for (const auto& [label, value] : row.items)
      EXPECT_NEAR(Item(record, label), value, 1e-9 * std::max(1.0, std::fabs(value))) << row.name << " " << label << record;
    for (const char* line : row.flags) EXPECT_NE(record.find(std::string(line) + "\n"), std::string::npos) << row.name << record;
  }
  const auto solved = SolveOnePass(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
}

// A refused press ends the script with status 1, the message in the log; the dialog's values
// reach nothing.
TEST_F(AirflowDialogs, ARefusedPressEndsTheScriptWithTheMessageLogged) {
  const auto run = Script("new\ncommand 32826\nedit\nchoose 10706 2\nfield 10725 2\npress 1\nsave p.hcb\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(Log().find("Slat pitch must be greater than slat thickness."), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(work / "p.hcb"));
  ASSERT_EQ(Script("new\ncommand 32826\nedit\nchoose 10706 2\nfield 10725 2\npress 1 refused 988\nfield 10725 3\n"
                   "press 1\nsave p.hcb\n").status,
            0)
      << Log();
}

// A fluid region set through its dialog, in a project made here with the region clear of the
// floor: a new project's floor is one whole-side fan, which a region may not touch.
TEST_F(AirflowDialogs, AGasRegionSetThroughItsDialogReachesTheElementsAndTheSolver) {
  {
    CAppContext context;
    CKelviaDoc doc(context);
    doc.InitNewDocument();
    Ref<CCompObj> region(CreateCompObj(kPropsRGN, kGeomBox));
    region->Release();
    region->SetName("Region");
    const double size[3] = {0.02, 0.02, 0.02};
    region->SetSize(size);
    region->Transform().Trans = {0.03, 0.03, 0.02};
    doc.GetRoot()->GetInterior()->AddChild(region.get());
    ASSERT_TRUE(doc.SaveProject((work / "region.hcb").string()));
  }
  fs::create_directory(work / "out");
  ASSERT_EQ(Script("open region.hcb\ncurrent Interior/Region\nedit\nchoose 11199 2\ncheck 10189 1\nfield 10704 100.5 refused 445\n"
                   "field 10704 50\nfield 10187 4.0026\npress 1\nsave p.hcb\nexport out/set\n")
                .status,
            0)
      << Log();
  e2e::ProjectFile doc;
  ASSERT_TRUE(doc.Read(work / "p.hcb"));
  CNodeObj* node = FindNodeByPath(doc.GetRoot(), "/Interior/Region");
  ASSERT_NE(node, nullptr);
  auto* s = dynamic_cast<CProps_RGN*>(node->AsCompObj()->GetProps());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->fluidType, CProps_RGN::kGas);
  EXPECT_EQ(s->monoatomic, 1);
  EXPECT_DOUBLE_EQ(s->relativeHumidity, 50);
  EXPECT_DOUBLE_EQ(s->molarMass, 4.0026);
  const std::string record = Record(TextOf(work / "out" / "set.elm"), "/Interior/Region");
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(Item(record, "type_REGION"), 1);  // the gas in the solver's numbering
  EXPECT_EQ(Item(record, "RelHum_GAS_REGION"), 50);
  EXPECT_EQ(Item(record, "Mm_GAS_REGION"), 4.0026);
  EXPECT_NE(record.find("       F               Euken_GAS_REGION\n"), std::string::npos) << record;
  const auto solved = SolveOnePass(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
}

}  // namespace airflow_dialogs_e2e_test
}  // namespace modeller
