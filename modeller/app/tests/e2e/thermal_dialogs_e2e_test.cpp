// The property dialogs of the thermal kinds through the built `boardwise`, scripted: one project
// holding an object of each kind, each edited by its dialog's lines with values typed in the
// units shown, then read back from the saved project and from the elements file, which the
// built solver takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooling_contact.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/submodel.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "numkit_testing/program_runner.hpp"
#include "numkit_testing/patterns.hpp"

namespace modeller {
namespace thermal_dialogs_e2e_test {

namespace fs = std::filesystem;

using e2e::RunSolver;
using e2e::SolveOnePass;
using e2e::TextOf;

struct ThermalDialogs : e2e::ProgramSession {
  ThermalDialogs() : ProgramSession("thermal-dialogs-e2e-") {}
  // The set of a transient project through the built solver: two time steps of one pass each.
  static numkit::testing::ProgramRun SolveTwoSteps(const fs::path& folder, const std::string& base) {
    e2e::LimitTask(folder, base, 1, "2.000000000E+00");
    return e2e::RunSolver(folder, base);
  }
};

// Adds a component of `kind` and `geometry` named `name` at `at` with `size` (m).
CCompObj* Add(CKelviaDoc& doc, std::int32_t kind, std::int32_t geometry, const char* name, const double at[3],
              const double size[3]) {
  Ref<CCompObj> made(CreateCompObj(kind, geometry));
  made->Release();
  made->SetName(name);
  made->SetSize(size);
  doc.GetRoot()->GetInterior()->AddChild(made.get());
  for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(made->SetParam(param_ids::kPositionX + axis, at[axis]), 1) << name;
  return made.get();
}

// The record of `keyword` for the object `path` in an elements file: from its keyword to the
// record's end (empty when there is none).
std::string Record(const std::string& elm, const std::string& keyword, const std::string& path) {
  for (std::size_t at = elm.find("\n" + keyword + "\n"); at != std::string::npos;
       at = elm.find("\n" + keyword + "\n", at + 1)) {
    const std::size_t name = elm.find("\n" + path + "\n", at);
    if (name == std::string::npos || name > at + keyword.size() + 16) continue;
    return elm.substr(at, elm.find("\n#\n", name) + 1 - at);
  }
  return {};
}

// The value of the item `name` in a record ("  1.2E+01      lam_PLATE_X"); NaN when missing.
double Item(const std::string& record, const std::string& name) {
  const std::size_t at = record.find("      " + name + "\n");
  if (at == std::string::npos) return NAN;
  const std::size_t line = record.rfind('\n', at);
  const std::string text = record.substr(line + 1, at - line - 1);
  return text == "       T" ? 1 : text == "       F" ? 0 : std::strtod(text.c_str(), nullptr);
}

struct ElementItem {
  const char* name;
  double value;
  double tolerance = 0;
  const char* keyword = nullptr;  // another record of the object than the row's
  std::string line = {};          // a line of text the record holds instead of a value
};

// One kind: the object the project holds, the dialog's lines typed on it (refusals expected
// where a line says so), its record's lines in the elements file and its values as the saved
// project holds them in SI.
struct KindRow {
  const char* name;
  std::int32_t kind, geometry;
  double at[3], size[3];
  std::string lines;
  const char* keyword;
  std::vector<ElementItem> elements;
  std::function<void(const CCompObj&)> saved;
};

// `work`: the project's folder, where the submodel's file is typed.
std::vector<KindRow> Kinds(const fs::path& work) {
  return {
      {"Plate", kPropsPLT, kGeomRect, {0.32, 0.005, 0.05}, {0.05, 0.1, 0},
       // 80 deg: a baffle of the width 0.1 turned; roughness in mm; both emissivity limits refused.
       "field 11564 90\npress 1 refused 447\nfield 11564 80\nfield 10460 2\nfield 10376 0 refused 443\n"
       "field 10376 1 refused 447\nfield 10376 0.8\nfield 10374 0.5\nfield 10471 12\n"
       // The power as a T curve of two points, from its table dialog.
       "table 10448 0 1 20 3\npress 1\n",
       "PLATE",
       // The record of a piece of the staircase normal to y: its sides are the other way round.
       {{"type_PLATE", 2}, {"lam_PLATE_X", 12}, {"rgh2_PLATE", 0.002}, {"emiss1_PLATE", 0.5}, {"hRes_PLATE", 0.05}},
       [](const CCompObj& comp) {
         const auto& plate = dynamic_cast<const CProps_PLT&>(*comp.GetProps());
         EXPECT_DOUBLE_EQ(plate.roughnessPlus, 0.002);
         EXPECT_EQ(plate.emissivityPlus, 0.8);
         EXPECT_EQ(plate.conductivity[2], 12);
         EXPECT_EQ(plate.heatSource->powerMode, CProps_HSx::kTemperature);
         ASSERT_NE(plate.heatSource->tempPower.GetFunction(), nullptr);
         EXPECT_EQ(plate.heatSource->tempPower.GetFunction()->GetCount(), 2);
         EXPECT_EQ(comp.GetGeometry()->GetGeomKind(), kGeomBaffle);
         double size[3];
         comp.GetSize(size);
         const double angle = 80 * std::numbers::pi / 180;
         EXPECT_NEAR(size[1], 0.1 * std::cos(angle), 1e-12);
         EXPECT_NEAR(size[2], 0.1 * std::sin(angle), 1e-12);
       }},
      {"Contact", kPropsCTR, kGeomRect, {0.34, 0.005, 0.2}, {0.02, 0.02, 0},
       // The leads area as an expression (a broken one refused with 1218); 10 W/(m K) of interface
       // taken over by leads of a quarter of the face; a resistivity of 0 refused.
       "field 10900 0.02*(\npress 1 refused 1218\nfield 10900 0.02*0.02/4\n"
       "choose 10894 1\nfield 10471 10\nchoose 10894 2\nfield 10909 0\npress 1 refused 443\nfield 10909 0.0001\n"
       "choose 10894 0\npress 1\n",
       "PLATE",
       // The contact is written as a plate of its effective conductivity.
       {{"lam_PLATE", 10, 1e-5}, {"h_PLATE", 0.001}},
       [](const CCompObj& comp) {
         const auto& contact = dynamic_cast<const CProps_CTR&>(*comp.GetProps());
         EXPECT_EQ(contact.contactType, CProps_CTR::kLeads);
         EXPECT_NEAR(contact.resistivity, 0.0001, 1e-15);
         EXPECT_NEAR(contact.leadsArea, 0.0001, 1e-15);
         const double fluid = comp.GetDocument()->GetFluidConductivity();
         EXPECT_NEAR(contact.leadsConductivity, (10 - fluid) * 4 + fluid, 1e-3);  // as shown, six digits
       }},
      {"Vias", kPropsTHV, kGeomBox, {0.02, 0.005, 0.3}, {0.01, 0.01, 0.0016},
       // 2 mm holes on 10 x 10 mm: 30 do not fit, 25 do.
       "field 11354 30\nfield 11103 2\npress 1 refused 1782\nfield 11354 25\nchoose 11108 1\npress 1\n",
       "SOLID",
       {{"lam_SOLID_Z", 83}, {"lam_SOLID_X", 83}, {"#0: SBL.rho.Value", 8000}, {"#0: SBL.C.Value", 400}},
       [](const CCompObj& comp) {
         const auto& via = dynamic_cast<const CProps_THV&>(*comp.GetProps());
         EXPECT_EQ(via.viaCount, 25);
         EXPECT_DOUBLE_EQ(via.diameter, 0.002);
         EXPECT_EQ(via.platingMaterial, 1);
         EXPECT_EQ(via.effectiveConductivity[2], 83.0);  // off any board: the plating's
       }},
      {"Resistor", kPropsRES, kGeomBox, {0.35, 0.005, 0.3}, {0.01, 0.004, 0.01},
       // Emissivity 1 refused.
       "field 11089 2.5\nfield 11090 3\nfield 10373 1 refused 447\nfield 10373 0.8\nfield 11347 400\n"
       "field 10448 0.75\npress 1\n",
       "SOLID",
       {{"rjc_RESISTOR", 2.5}, {"rjb_RESISTOR", 3}, {"Const_Power", 0.75, 0, "HSRC"}},
       [](const CCompObj& comp) {
         const auto& resistor = dynamic_cast<const CProps_RES&>(*comp.GetProps());
         EXPECT_EQ(resistor.rJunctionCase, 2.5);
         EXPECT_EQ(resistor.rJunctionBoard, 3);
         EXPECT_EQ(resistor.emissivity, 0.8);
         EXPECT_EQ(resistor.maxTemperature, 400);
         EXPECT_EQ(resistor.heatSource->timePower.GetIndependentValue(), 0.75);
       }},
      {"Pipe", kPropsCLP, kGeomBox, {0.05, 0.005, 0.15}, {0.01, 0.02, 0.1},
       // 1 m/s over the 10 x 20 mm cross-section.
       "field 10493 1\nfield 10469 0.6\npress 1\n",
       "SOLID",
       // Along the flow the liquid carries rho c Q L / A (its default density and heat capacity).
       {{"lam_SOLID_X", 0.6}, {"lam_SOLID_Z", 2702.31 * 879.265 * 1.0 * 0.1, 1e-3}},
       [](const CCompObj& comp) {
         const auto& pipe = dynamic_cast<const CProps_CLP&>(*comp.GetProps());
         EXPECT_NEAR(pipe.flowRate, 0.0002, 1e-15);
         EXPECT_EQ(pipe.conductivity, 0.6);
       }},
      {"Cold", kPropsCPL, kGeomBox, {0.15, 0.005, 0.33}, {0.05, 0.005, 0.05},
       "field 10720 0 refused 443\nfield 10720 0.0001\nchoose 11464 1\npress 1\n",
       "SOLID",
       // The resistance is the resistivity over the face of 50 x 50 mm.
       {{"type_SOLID", 3}, {"flowRate_SOLID", 0.0001}, {"hRes_SOLID", 0.0008 / 0.0025, 1e-12},
        {"#0: SBL.rho.Value", 1100}, {"#0: SBL.C.Value", 2400}},
       [](const CCompObj& comp) {
         const auto& cold = dynamic_cast<const CProps_CPL&>(*comp.GetProps());
         EXPECT_EQ(cold.coolant, CProps_CPL::kGlycol);
         EXPECT_EQ(cold.density, 1100);
         EXPECT_EQ(cold.heatCapacity, 2400);
         EXPECT_EQ(cold.flowRate, 0.0001);
       }},
      {"Wax", kPropsPCM, kGeomBox, {0.15, 0.005, 0.03}, {0.03, 0.01, 0.03},
       "field 11499 0\npress 1 refused 443\nfield 11499 330\nfield 11501 4\nfield 11504 150000\npress 1\n",
       "PCM",
       {{"TMelting_PCM", 330}, {"TMeltRange_PCM", 4}, {"LatentHeat_PCM", 150000}},
       [](const CCompObj& comp) {
         const auto& pcm = dynamic_cast<const CProps_PCM&>(*comp.GetProps());
         EXPECT_EQ(pcm.meltingTemperature, 330);
         EXPECT_EQ(pcm.meltingRange, 4);
         EXPECT_EQ(pcm.latentHeat, 150000);
       }},
      {"HeatPipe", kPropsHPP, kGeomBox, {0.05, 0.005, 0.05}, {0.05, 0.005, 0.01},
       "field 11345 0 refused 443\nfield 11345 0.25\nchoose 11346 1\npress 1\n",
       "SOLID",
       // Along the pipe the resistance is a conductivity L / (R A): 0.05 / (0.25 x 0.005 x 0.01).
       {{"lam_SOLID_X", 4000, 1e-9}},
       [](const CCompObj& comp) {
         const auto& pipe = dynamic_cast<const CProps_HPP&>(*comp.GetProps());
         EXPECT_EQ(pipe.thermalResistance, 0.25);
         EXPECT_EQ(pipe.pipeMaterial, 1);
       }},
      {"Sub", kPropsSMO, kGeomBox, {0.2, 0.005, 0.34}, {0.03, 0.01, 0.03},
       // Typed absolute, stored relative to the project file; outside its folder refused.
       "field 10504 /elsewhere/s.hcb\npress 1 refused 20504\nfield 10504 " + (work / "sub" / "s.hcb").string() +
           "\npress 1\n",
       "SBDOUT",
       {{"", 0, 0, nullptr, (work / "sub" / "s.hcb").string()}},
       [](const CCompObj& comp) {
         EXPECT_EQ(dynamic_cast<const CProps_SMO&>(*comp.GetProps()).fileName, "sub\\s.hcb");
       }},
      {"Probe", kPropsMPO, kGeomPoint, {0.25, 0.015, 0.05}, {0, 0, 0},
       "check 951 0\ncheck 950 0\ncheck 949 0\npress 1 refused 948\ncheck 950 1\nchoose 10661 2\npress 1\n",
       "PROBE",
       {{"Flags", 2}},
       [](const CCompObj& comp) {
         const auto& probe = dynamic_cast<const CProps_MPO&>(*comp.GetProps());
         EXPECT_EQ(probe.watchedValues, 2);
         EXPECT_EQ(probe.lineStyle, 2);
       }},
  };
}

// Every kind's dialog on one project: typed, saved, read back, written for the solver, which
// takes the set through a pass to its closing line.
TEST_F(ThermalDialogs, EachKindsDialogStoresWhatTheSolverReads) {
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
  const std::vector<KindRow> kinds = Kinds(work);
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    doc.GetGlobalSettings()->bEnableRadiation = 1;  // the emissivities are checked
    for (const KindRow& k : kinds) Add(doc, k.kind, k.geometry, k.name, k.at, k.size);
    ASSERT_TRUE(doc.SaveProject((work / "kinds.hcb").string()));
  }
  fs::create_directory(work / "out");
  std::string script = "open kinds.hcb\n";
  fs::create_directory(work / "sub");
  for (const KindRow& k : kinds) script += std::string("current Interior/") + k.name + "\nedit\n" + k.lines;
  script += "save saved.hcb\nexport out/set\n";
  const auto run = Script(script);
  ASSERT_EQ(run.status, 0) << run.out << Log();

  CAppContext app;
  CKelviaDoc saved(app);
  ASSERT_TRUE(fs::exists(work / "saved.hcb")) << run.out;
  const auto reopened = Script("open saved.hcb\n");
  ASSERT_EQ(reopened.status, 0) << reopened.out;
  ASSERT_TRUE(saved.OpenProject((work / "saved.hcb").string())) << saved.OpenRefusal();
  const std::string elm = TextOf(work / "out" / "set.elm");
  for (const KindRow& k : kinds) {
    const CCompObj* comp = saved.GetRoot()->GetInterior()->FindChildByName(k.name)->AsCompObj();
    ASSERT_NE(comp, nullptr) << k.name;
    k.saved(*comp);
    for (const ElementItem& item : k.elements) {
      const std::string record =
          Record(elm, item.keyword != nullptr ? item.keyword : k.keyword, std::string("/Interior/") + k.name);
      ASSERT_FALSE(record.empty()) << k.name << elm;
      if (!item.line.empty())
        EXPECT_NE(record.find("\n" + item.line + "\n"), std::string::npos) << k.name << ": " << item.line << record;
      else
        EXPECT_NEAR(Item(record, item.name), item.value, item.tolerance) << k.name << ": " << item.name << record;
    }
  }
  const auto solved = SolveTwoSteps(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Assigned time was reached") << solved.out;
}

// Several blocks at once from the script's "edit selected": the set typed once reaches every
// selected block, "Distribute Power among selected components" shares 8 W out by volume (1 : 3),
// an unselected block keeps its own; a second run on the first project gives two blocks Joule
// heating through the Joule dialog, as the saved project holds it.
TEST_F(ThermalDialogs, SeveralSelectedBlocksTakeOneEditAndShareThePowerByVolume) {
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    const double small[3] = {0.01, 0.01, 0.01}, tall[3] = {0.01, 0.01, 0.03};
    const double at1[3] = {0.01, 0.01, 0.01}, at2[3] = {0.03, 0.01, 0.01}, at3[3] = {0.05, 0.01, 0.01};
    Add(doc, kPropsSBL, kGeomBox, "B1", at1, small);
    Add(doc, kPropsSBL, kGeomBox, "B2", at2, tall);
    Add(doc, kPropsSBL, kGeomBox, "B3", at3, small);
    ASSERT_TRUE(doc.SaveProject((work / "blocks.hcb").string()));
  }
  const auto shared = Script(
      "open blocks.hcb\nselect Interior/B1\nselect Interior/B2\nedit selected\n"
      "field 10448 8\nfield 10471 20\ncheck 10741 1\npress 1\nsave shared.hcb\n");
  ASSERT_EQ(shared.status, 0) << shared.out << Log();
  // 33066: "Joule Heating" of the power's popup (11302); 11458 "Edit..." opens the Joule dialog.
  const auto joule = Script(
      "open blocks.hcb\nselect Interior/B1\nselect Interior/B3\nedit selected\nmenu 33066\n"
      "press 11302\npress 11458\nfield 11428 2.5\npress 1\npress 1\nsave joule.hcb\n");
  ASSERT_EQ(joule.status, 0) << joule.out << Log();

  const auto block = [](const CKelviaDoc& doc, const char* name) {
    return static_cast<const CProps_SBL*>(doc.GetRoot()->GetInterior()->FindChildByName(name)->AsCompObj()->GetProps());
  };
  const auto power = [](const CProps_SBL* b) {
    CDependentPropImpl* p = nullptr;
    return const_cast<CProps_SBL*>(b)->GetPower(p) && p != nullptr ? p->GetIndependentValue() : NAN;
  };
  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "shared.hcb"));
  EXPECT_NEAR(power(block(saved, "B1")), 2, 1e-9);
  EXPECT_NEAR(power(block(saved, "B2")), 6, 1e-9);
  EXPECT_EQ(block(saved, "B2")->conductivity[2], 20);
  EXPECT_NE(block(saved, "B3")->conductivity[0], 20);

  e2e::ProjectFile heated;
  ASSERT_TRUE(heated.Read(work / "joule.hcb"));
  for (const char* name : {"B1", "B3"}) {
    EXPECT_EQ(block(heated, name)->heatSource->powerMode, CProps_HSx::kJoule) << name;
    EXPECT_EQ(block(heated, name)->heatSource->current, 2.5) << name;
  }
  EXPECT_EQ(block(heated, "B2")->heatSource->powerMode, CProps_HSx::kConstant);
}

// "edit selected" over blocks and a plate is the list of "Multiple selected components": the
// blocks' line (10508 item 1) opens their dialog for several with 10507; a refused value first,
// then its OK and the list's copy the set into the selected blocks, sharing 8 W by volume, and
// leave out a block kept from joint edits (0x8000) and the plate, whose line was not edited.
TEST_F(ThermalDialogs, EditSelectedGoesThroughTheListOfSeveralComponents) {
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    const double small[3] = {0.01, 0.01, 0.01}, tall[3] = {0.01, 0.01, 0.03}, flat[3] = {0.02, 0.02, 0};
    const double at1[3] = {0.01, 0.01, 0.01}, at2[3] = {0.03, 0.01, 0.01}, at3[3] = {0.05, 0.01, 0.01},
                 at4[3] = {0.01, 0.05, 0.01};
    Add(doc, kPropsSBL, kGeomBox, "B1", at1, small);
    Add(doc, kPropsSBL, kGeomBox, "B2", at2, tall);
    Add(doc, kPropsSBL, kGeomBox, "Kept", at3, small)->SetFlags(0x8000, 0);
    Add(doc, kPropsPLT, kGeomRect, "P", at4, flat);
    ASSERT_TRUE(doc.SaveProject((work / "mixed.hcb").string()));
  }
  const auto run = Script(
      "open mixed.hcb\nselect Interior/B1\nselect Interior/B2\nselect Interior/Kept\nselect Interior/P\n"
      "edit selected\nchoose 10508 1\npress 10507\nfield 10448 8\nfield 10471 -1 refused 441\n"
      "field 10471 20\ncheck 10741 1\npress 1\npress 1\nsave shared.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("Refused: Please enter a number greater than or equal to 0."), std::string::npos) << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "shared.hcb"));
  e2e::ProjectFile opening;
  ASSERT_TRUE(opening.Read(work / "mixed.hcb"));
  const auto set = [](const CKelviaDoc& doc, const char* name) {
    return doc.GetRoot()->GetInterior()->FindChildByName(name)->AsCompObj()->GetProps();
  };
  const auto block = [&](const CKelviaDoc& doc, const char* name) { return static_cast<const CProps_SBL*>(set(doc, name)); };
  const auto power = [](const CProps_SBL* b) {
    CDependentPropImpl* p = nullptr;
    return const_cast<CProps_SBL*>(b)->GetPower(p) && p != nullptr ? p->GetIndependentValue() : NAN;
  };
  EXPECT_NEAR(power(block(saved, "B1")), 2, 1e-9);
  EXPECT_NEAR(power(block(saved, "B2")), 6, 1e-9);
  EXPECT_EQ(block(saved, "B1")->conductivity[0], 20);
  EXPECT_EQ(block(saved, "B2")->conductivity[2], 20);
  EXPECT_EQ(block(saved, "Kept")->conductivity[0], block(opening, "Kept")->conductivity[0]);
  EXPECT_EQ(power(block(saved, "Kept")), power(block(opening, "Kept")));
  const auto plate = [&](const CKelviaDoc& doc) { return static_cast<const CProps_PLT*>(set(doc, "P")); };
  EXPECT_EQ(plate(saved)->conductivity[0], plate(opening)->conductivity[0]);
}

// The LED's dialog: its values typed, Apply then Cancel putting the opening layout back, then an
// OK whose operating point reaches the saved project and the elements file as its body's heat.
TEST_F(ThermalDialogs, TheLedsDialogStoresItsOperatingPointAsTheBodysHeat) {
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    Ref<CLedObj> led(new CLedObj);
    led->SetName("D1");
    led->ResetLayout(&doc);
    doc.GetRoot()->GetInterior()->AddChild(led.get());
    for (int axis = 0; axis < 3; ++axis) led->SetParam(param_ids::kPositionX + axis, axis == 1 ? 0.005 : 0.2);
    ASSERT_TRUE(doc.SaveProject((work / "led.hcb").string()));
  }
  fs::create_directory(work / "out");
  const auto run = Script(
      "open led.hcb\ncurrent Interior/D1\nedit\nfield 11332 D9\nfield 11337 0.9\npress 10017\npress 2\n"
      "edit\nfield 11339 100\npress 1 refused 447\nfield 11339 40\nfield 11337 0.5\nfield 11338 3\n"
      "field 11411 4\nfield 11326 4\npress 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName("D1");
  ASSERT_NE(node, nullptr) << "the cancelled name stays out";
  const auto& layout = dynamic_cast<const CLedLayout&>(*node->AsParametric()->GetLayout());
  EXPECT_EQ(layout.current, 0.5);
  EXPECT_EQ(layout.efficiency, 40);
  EXPECT_EQ(layout.voltage.GetIndependentValue(), 3);
  EXPECT_EQ(layout.rJunctionSide, 4);
  EXPECT_NEAR(layout.size[0], 0.004, 1e-15);
  const std::string record = Record(TextOf(work / "out" / "set.elm"), "HSRC", "/Interior/D1/D1");
  ASSERT_FALSE(record.empty()) << TextOf(work / "out" / "set.elm");
  EXPECT_NEAR(Item(record, "Const_Power"), 0.6 * 0.5 * 3, 1e-9) << record;
}

// The hollow box's dialog through the pages' lines: Apply then Cancel putting the opening box
// back; a shared wall as thick as the box refused first, then custom sides with the x-min wall
// of its own and z max left out. The saved project, the walls' solid records and a solver pass
// take what was typed.
TEST_F(ThermalDialogs, TheHollowBoxsDialogBuildsTheTypedWalls) {
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    Ref<CHollowBoxObj> box(new CHollowBoxObj);
    box->SetName("Case");
    box->ResetLayout(&doc);
    doc.GetRoot()->GetInterior()->AddChild(box.get());
    for (int axis = 0; axis < 3; ++axis) box->SetParam(param_ids::kPositionX + axis, axis == 1 ? 0.001 : 0.1);
    ASSERT_TRUE(doc.SaveProject((work / "hollow.hcb").string()));
  }
  fs::create_directory(work / "out");
  // Lengths in mm; pages 0 "Size", 1 "x min".
  const auto run = Script(
      "open hollow.hcb\ncurrent Interior/Case\nedit\nfield 10415 Gone\nfield 10368 10\npress 10017\npress 2\n"
      "edit\nfield 10368 40\nfield 10369 4\nfield 10370 20\nfield 10487 4\npress 1 refused 447\n"
      "field 10487 2\ncheck 10502 0\nchoose 11487 1\nchoose 11485 1\nfield 10487 40\npress 1 refused 447\n"
      "choose 11485 1\nfield 10487 5\nchoose 11485 0\npress 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  ASSERT_EQ(saved.GetRoot()->GetInterior()->FindChildByName("Gone"), nullptr) << "the cancelled name stays out";
  CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName("Case");
  ASSERT_NE(node, nullptr);
  const auto& layout = dynamic_cast<const CHollowBoxLayout&>(*node->AsParametric()->GetLayout());
  EXPECT_NEAR(layout.outerSize[0], 0.04, 1e-15);
  EXPECT_NEAR(layout.outerSize[1], 0.004, 1e-15);
  EXPECT_NEAR(layout.outerSize[2], 0.02, 1e-15);
  EXPECT_EQ(layout.wallMask, 31);
  EXPECT_EQ(layout.sameForAllWalls, 0);
  EXPECT_NEAR(layout.wallThickness[0], 0.005, 1e-15);
  EXPECT_NEAR(layout.wallThickness[1], 0.001, 1e-15);

  const std::string elm = TextOf(work / "out" / "set.elm");
  for (const char* wall : {"x-min", "x-max", "y-min", "y-max", "z-min"})
    EXPECT_FALSE(Record(elm, "SOLID", std::string("/Interior/Case/") + wall).empty()) << wall << "\n" << elm.substr(0, 3000);
  EXPECT_TRUE(Record(elm, "SOLID", "/Interior/Case/z-max").empty());
  const auto solved = SolveTwoSteps(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Assigned time was reached") << solved.out;
}

// Three hollow boxes selected, `edit selected` opens the first one's dialog at once (one line):
// its OK gives the other two its size and sides, each keeping its name and place; its Cancel
// after an Apply that reached them gives all three their own back. Read back from the saved
// projects.
TEST_F(ThermalDialogs, SeveralSelectedHollowBoxesTakeTheFirstOnesSettings) {
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
  const char* names[] = {"Case", "Lid", "Base"};
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    for (int i = 0; i < 3; ++i) {
      Ref<CHollowBoxObj> box(new CHollowBoxObj);
      box->SetName(names[i]);
      box->ResetLayout(&doc);
      doc.GetRoot()->GetInterior()->AddChild(box.get());
      for (int axis = 0; axis < 3; ++axis) box->SetParam(param_ids::kPositionX + axis, axis == 1 ? 0.001 : 0.05 + 0.1 * i);
    }
    ASSERT_TRUE(doc.SaveProject((work / "three.hcb").string()));
  }
  const std::string select = "open three.hcb\nselect Interior/Case\nselect Interior/Lid\nselect Interior/Base\nedit selected\n"
                             "field 10368 40\nfield 10369 4\nfield 10370 20\nfield 10487 1\ncheck 10502 0\n";
  const auto run = Script(select + "press 1\nsave ok.hcb\n" + select + "press 10017\npress 2\nsave cancel.hcb\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    e2e::ProjectFile saved;
    ASSERT_TRUE(saved.Read(work / (ok ? "ok.hcb" : "cancel.hcb")));
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(names[i]);
      CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName(names[i]);
      ASSERT_NE(node, nullptr);
      const auto& layout = dynamic_cast<const CHollowBoxLayout&>(*node->AsParametric()->GetLayout());
      EXPECT_EQ(layout.wallMask, ok ? 31 : 63);
      EXPECT_EQ(node->AsParametric()->GetGeneratedCount(), ok ? 5 : 6);
      if (ok) EXPECT_NEAR(layout.outerSize[2], 0.02, 1e-15);
      if (ok) EXPECT_NEAR(layout.wallThickness[CHollowBoxLayout::kShared], 0.001, 1e-15);
      double x = 0;
      node->GetParam(param_ids::kPositionX, x);
      EXPECT_NEAR(x, 0.05 + 0.1 * i, 1e-12);
    }
  }
}

// The imported object's dialog: a typed step of 0 refused first, then typed x and z steps and a
// new name; the saved project holds them, the elements file the renamed body, and the built
// solver runs on it.
TEST_F(ThermalDialogs, TheImportedObjectsDialogStoresTheTypedSteps) {
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    Ref<CImportObj> body(new CImportObj);
    body->SetName("Part");
    ImportedMesh mesh = parametric_testing::BoxMesh(10, 4, 10);  // mm
    mesh.importMode = CImportObjLayout::kBoundsOnlyMode;
    const double offset[3] = {-0.002, -0.001, -0.002};
    body->SetImportedGeometry(mesh, offset, 0 /* mm */, false);
    doc.GetRoot()->GetInterior()->AddChild(body.get());
    // A small enclosure around the body and the heat source: the body's automatic y step (a
    // fraction of its height) makes fine cells that the grid carries across the whole enclosure.
    const double enclosure[3] = {0.03, 0.03, 0.03}, hot_size[3] = {0.01, 0.02, 0.01};
    doc.GetRoot()->SetSize(enclosure);
    CNodeObj* hot = doc.GetRoot()->GetInterior()->FindChildByName("Hot");
    ASSERT_NE(hot, nullptr);
    hot->SetSize(hot_size);
    for (int axis : {0, 2}) EXPECT_EQ(hot->SetParam(param_ids::kPositionX + axis, 0.015), 1);
    ASSERT_TRUE(doc.SaveProject((work / "imported.hcb").string()));
  }
  fs::create_directory(work / "out");
  const auto run = Script(
      "open imported.hcb\ncurrent Interior/Part\nedit\ncheck 11532 0\nfield 11535 0\npress 1 refused 443\n"
      "field 11535 2\ncheck 11534 0\nfield 11537 2.5\nfield 10415 Lid\npress 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName("Lid");
  ASSERT_NE(node, nullptr);
  const auto& layout = dynamic_cast<const CImportObjLayout&>(*node->AsParametric()->GetLayout());
  EXPECT_EQ(layout.autoResolution[0], 0);
  EXPECT_EQ(layout.autoResolution[1], 1);
  EXPECT_EQ(layout.autoResolution[2], 0);
  EXPECT_NEAR(layout.resolution[0], 0.002, 1e-15);
  EXPECT_NEAR(layout.resolution[2], 0.0025, 1e-15);
  const std::string elm = TextOf(work / "out" / "set.elm");
  EXPECT_NE(elm.find("\n/Interior/Lid"), std::string::npos) << elm.substr(0, 3000);
  const auto solved = SolveTwoSteps(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Assigned time was reached") << solved.out;
}

// The components array's dialog: 3 x 1 resistors typed with an outer size that sets the pitch;
// the saved project and the elements file hold the copies, and the built solver runs on them.
TEST_F(ThermalDialogs, TheComponentsArraysDialogBuildsTheTypedCopies) {
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    Ref<CCompArrayObj> array(new CCompArrayObj);
    array->SetName("Chips");
    array->ResetLayout(&doc);
    doc.GetRoot()->GetInterior()->AddChild(array.get());
    for (int axis = 0; axis < 3; ++axis) array->SetParam(param_ids::kPositionX + axis, axis == 1 ? 0.005 : 0.1);
    ASSERT_TRUE(doc.SaveProject((work / "array.hcb").string()));
  }
  fs::create_directory(work / "out");
  // Items sorted by name: 6 "Resistor".
  const auto run = Script(
      "open array.hcb\ncurrent Interior/Chips\nedit\nchoose 10491 6\nfield 10416 3\nfield 10418 1\nfield 10354 50\nfield 10370 2\n"
      "press 10017\npress 1\nsave saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  CNodeObj* node = saved.GetRoot()->GetInterior()->FindChildByName("Chips");
  ASSERT_NE(node, nullptr);
  const auto& layout = dynamic_cast<const CCompArrayLayout&>(*node->AsParametric()->GetLayout());
  EXPECT_EQ(layout.elementProps->GetKind(), kPropsRES);
  EXPECT_EQ(layout.countX, 3);
  EXPECT_EQ(layout.countY, 1);
  EXPECT_NEAR(layout.pitch[0], 0.02, 1e-12);  // (50 - 10) / 2 mm
  EXPECT_EQ(node->AsParametric()->GetGeneratedCount(), 3);
  const std::string elm = TextOf(work / "out" / "set.elm");
  int copies = 0;
  for (int x = 1; x <= 3; ++x)
    if (!Record(elm, "SOLID", "/Interior/Chips/z1-y1-x" + std::to_string(x)).empty()) ++copies;
  EXPECT_EQ(copies, 3) << elm.substr(0, 4000);
  const auto solved = SolveTwoSteps(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Assigned time was reached") << solved.out;
}

// A heat source on the transient kind whose table is switched off (its power set as a parameter
// keeps the table, switched off): ticking "Transient" opens the table dialog over the heat
// source's; its points then reach the saved project and the elements file, and the built solver
// runs on them. Cancelling the table leaves the power constant, as the saved project holds it.
TEST_F(ThermalDialogs, TickingTransientWithoutATableOpensTheTableDialog) {
  fs::copy_file(fs::path(FIXTURES) / "transient-block.hcb", work / "box.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    const double at[3] = {0.02, 0.02, 0.02}, size[3] = {0.01, 0.01, 0.01};
    auto& source = static_cast<CProps_HSx&>(*Add(doc, kPropsHS3, kGeomBox, "H", at, size)->GetProps());
    auto* old = new CPieceLinearFunc;
    old->Add(0, 1.0);
    old->Add(10, 4.0);
    source.timePower.SetDependenceFunc(old);
    source.timePower.SetValue(2.0);
    source.powerMode = CProps_HSx::kTime;
    ASSERT_TRUE(doc.SaveProject((work / "source.hcb").string()));
  }
  fs::create_directory(work / "out");
  const auto taken = Script("open source.hcb\ncurrent Interior/H\nedit\ncheck 10449 1\n"
                            "table 10267 0 2 1 6\npress 1\npress 1\nsave taken.hcb\nexport out/set\n");
  ASSERT_EQ(taken.status, 0) << taken.out << Log();
  const auto cancelled = Script("open source.hcb\ncurrent Interior/H\nedit\ncheck 10449 1\npress 2\npress 1\n"
                                "save cancelled.hcb\n");
  ASSERT_EQ(cancelled.status, 0) << cancelled.out << Log();

  const auto source = [](const CKelviaDoc& doc) {
    return static_cast<const CProps_HSx*>(doc.GetRoot()->GetInterior()->FindChildByName("H")->AsCompObj()->GetProps());
  };
  e2e::ProjectFile with_table;
  ASSERT_TRUE(with_table.Read(work / "taken.hcb"));
  EXPECT_EQ(source(with_table)->powerMode, CProps_HSx::kTime);
  ASSERT_TRUE(source(with_table)->timePower.IsDependent());
  ASSERT_EQ(source(with_table)->timePower.GetFunction()->GetCount(), 2);
  EXPECT_EQ(source(with_table)->timePower.GetFunction()->At(1), (TPlfPoint{1, 6}));
  e2e::ProjectFile constant;
  ASSERT_TRUE(constant.Read(work / "cancelled.hcb"));
  EXPECT_EQ(source(constant)->powerMode, CProps_HSx::kConstant);
  EXPECT_FALSE(source(constant)->timePower.IsDependent());
  EXPECT_EQ(source(constant)->timePower.GetIndependentValue(), 2.0);

  const std::string elm = TextOf(work / "out" / "set.elm");
  const std::size_t at = elm.find("\n/Interior/H\n");
  ASSERT_NE(at, std::string::npos) << elm;
  const std::string record = elm.substr(at, elm.find("\n#\n", at) - at);
  for (const char* line : {"       5               Type_HSRC\n", "       2               HSRC.power.numPoints\n",
                           "  1.000000000E+00      #1: HSRC.power.time\n", "  6.000000000E+00      #1: HSRC.power.value\n"})
    EXPECT_NE(record.find(line), std::string::npos) << line << record;
  const auto solved = SolveTwoSteps(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Assigned time was reached") << solved.out;
}

// The table dialog's "Temperature Source" and "Altit&ude Adjust" through the program: a heat
// source's T curve chosen from its popup opens the table, refused at OK until a probe is named as
// T1, with a constant T2; a fan's pressure curve shown adjusted to the project's air (half the
// standard pressure). The saved project holds the probe, the mode, the constant T2 and the fan's
// density correction; the elements file gives the solver the probe's index, the constant and the
// fan curve at the project's density; the built solver runs the set.
TEST_F(ThermalDialogs, TheTableDialogsTemperatureSourceAndAltitudeAdjustReachTheSolver) {
  // Steady: a fan curve of pressure has no place in a transient run.
  fs::copy_file(fs::path(FIXTURES) / "steady-block.hcb", work / "box.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    doc.GetGlobalSettings()->fPressure = 101325.0 / 2;
    const double probe_at[3] = {0.25, 0.015, 0.05}, point[3] = {0, 0, 0};
    const double source_at[3] = {0.02, 0.005, 0.02}, cube[3] = {0.01, 0.01, 0.01};
    const double fan_at[3] = {0.1, 0.005, 0.2}, face[3] = {0.01, 0.01, 0};
    Add(doc, kPropsMPO, kGeomPoint, "Probe", probe_at, point);
    Add(doc, kPropsHS3, kGeomBox, "H", source_at, cube);
    auto& fan = static_cast<CProps_FAN&>(*Add(doc, kPropsFAN, kGeomRect, "F", fan_at, face)->GetProps());
    auto* curve = new CPieceLinearFunc;
    curve->Add(0, 0.0002);
    curve->Add(20, 0.0001);
    fan.flowRate.SetDependenceFunc(curve);
    fan.curveKind = 1;
    ASSERT_TRUE(doc.SaveProject((work / "sources.hcb").string()));
  }
  fs::create_directory(work / "out");
  // 33035: "T C&urve" of the power's popup (11302); 40395: the fan curve's "Edit Table...".
  const auto run = Script(
      "open sources.hcb\ncurrent Interior/H\nedit\nmenu 33035\npress 11302\ntable 10267 0 1 20 3\n"
      "press 1 refused 1027\nfield 10796 /Interior/Probe\nchoose 10739 1\nfield 10798 300\npress 1\npress 1\n"
      "current Interior/F\nedit\npress 40395\ncheck 10974 1\npress 1\npress 1\n"
      "save saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();
  EXPECT_NE(Log().find("Refused: Invalid probe name specified."), std::string::npos) << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  const auto set = [&](const char* name) { return saved.GetRoot()->GetInterior()->FindChildByName(name)->AsCompObj()->GetProps(); };
  const auto& source = static_cast<const CProps_HSx&>(*set("H"));
  EXPECT_EQ(source.powerMode, CProps_HSx::kTemperature);
  ASSERT_NE(source.tempPower.GetObject(0), nullptr);
  EXPECT_EQ(source.tempPower.GetObject(0)->GetName(), "Probe");
  EXPECT_EQ(source.tempPower.GetMode(), 1);
  EXPECT_DOUBLE_EQ(source.tempPower.GetConstantT2(), 300);
  const auto& fan = static_cast<const CProps_FAN&>(*set("F"));
  EXPECT_EQ(fan.densityCorrection, 1);
  EXPECT_EQ(fan.flowRate.GetFunction()->At(0), (TPlfPoint{20, 0.0001}));  // stored as typed

  const std::string elm = TextOf(work / "out" / "set.elm");
  const std::size_t at = elm.find("\n/Interior/H\n");
  ASSERT_NE(at, std::string::npos) << elm;
  const std::string record = elm.substr(at, elm.find("\n#\n", at) - at);
  EXPECT_NEAR(Item(record, "Const_C"), 300, 1e-9) << record;
  EXPECT_NEAR(Item(record, "Type_HSRC"), 3, 0) << record;  // a T curve against a constant T2
  // T1 the file's first probe (index 0), no T2 object.
  EXPECT_NE(record.find("       1               Probe_Type\n       0               Probe_Ind\n"
                        "       1               Probe_Type\n      -1               Probe_Ind\n"),
            std::string::npos)
      << record;
  EXPECT_NE(record.find("  2.000000000E+01      #1: HSRC.power.temperature\n"), std::string::npos) << record;
  const std::size_t fan_at = elm.find("\n/Interior/F\n");
  ASSERT_NE(fan_at, std::string::npos) << elm;
  const std::string fan_record = elm.substr(fan_at, elm.find("\n#\n", fan_at) - fan_at);
  // The solver's curve at the project's air density, p / 101325 Pa x 293.15 K / T of the air.
  const CGlobalSettings& air = *saved.GetGlobalSettings();
  const double density = air.fPressure / 101325.0 * 293.15 / air.fTemperature;
  EXPECT_LT(density, 0.51);
  EXPECT_NEAR(Item(fan_record, "#0: FAN.FlowRate.dP"), 20 * density, 1e-8) << fan_record;
  EXPECT_NEAR(Item(fan_record, "#0: FAN.FlowRate.Q"), 0.0001, 1e-15) << fan_record;
  const auto solved = SolveOnePass(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out;
  EXPECT_EQ(solved.last_line(), " >>>>>  Not converged: Max iterations reached") << solved.out;
}

// The table dialog's "Select..." through the program: the probe choice lists the project's probes
// (the heat source being edited left out); "menu 1" picks the second line into T1, while a
// "Select..." for T2 with no line selected keeps the T2 typed before. The saved project and the
// elements file name both probes.
TEST_F(ThermalDialogs, TheProbeChoiceFillsT1AndAnEmptyChoiceKeepsT2) {
  fs::copy_file(fs::path(FIXTURES) / "steady-block.hcb", work / "box.hcb");
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "box.hcb"));
    const double first_at[3] = {0.25, 0.015, 0.05}, second_at[3] = {0.2, 0.015, 0.05}, point[3] = {0, 0, 0};
    const double source_at[3] = {0.02, 0.005, 0.02}, cube[3] = {0.01, 0.01, 0.01};
    Add(doc, kPropsMPO, kGeomPoint, "P1", first_at, point);
    Add(doc, kPropsMPO, kGeomPoint, "P2", second_at, point);
    Add(doc, kPropsHS3, kGeomBox, "H", source_at, cube);
    ASSERT_TRUE(doc.SaveProject((work / "probes.hcb").string()));
  }
  fs::create_directory(work / "out");
  const auto run = Script(
      "open probes.hcb\ncurrent Interior/H\nedit\nmenu 33035\npress 11302\ntable 10267 0 1 20 3\n"
      "field 10797 /Interior/P1\nmenu 1\npress 10799\npress 10800\npress 1\npress 1\n"
      "save saved.hcb\nexport out/set\n");
  ASSERT_EQ(run.status, 0) << run.out << Log();

  e2e::ProjectFile saved;
  ASSERT_TRUE(saved.Read(work / "saved.hcb"));
  const auto& source =
      static_cast<const CProps_HSx&>(*saved.GetRoot()->GetInterior()->FindChildByName("H")->AsCompObj()->GetProps());
  EXPECT_EQ(source.powerMode, CProps_HSx::kTemperature);
  ASSERT_NE(source.tempPower.GetObject(0), nullptr);
  ASSERT_NE(source.tempPower.GetObject(1), nullptr);
  EXPECT_EQ(source.tempPower.GetObject(0)->GetName(), "P2");
  EXPECT_EQ(source.tempPower.GetObject(1)->GetName(), "P1");
  EXPECT_EQ(source.tempPower.GetMode(), 0);

  const std::string elm = TextOf(work / "out" / "set.elm");
  const std::size_t at = elm.find("\n/Interior/H\n");
  ASSERT_NE(at, std::string::npos) << elm;
  const std::string record = elm.substr(at, elm.find("\n#\n", at) - at);
  // T1 the file's second probe (index 1), T2 its first (index 0).
  EXPECT_NE(record.find("       1               Probe_Type\n       1               Probe_Ind\n"
                        "       1               Probe_Type\n       0               Probe_Ind\n"),
            std::string::npos)
      << record;
}

}  // namespace thermal_dialogs_e2e_test
}  // namespace modeller
