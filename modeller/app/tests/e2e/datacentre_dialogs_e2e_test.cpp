// The data-centre units' dialogs driven in the built `boardwise` by script lines: a room saved by
// the project code, a cooling device's flow set through its dialog, the project saved and read back, the
// elements file holding the new flow; a refused value ends the run with its message logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/temp_folder.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/datacentre/cool_mdl_layout.hpp"
#include "modeller/objects/datacentre/dc_library.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"
#include "modeller/objects/datacentre/tests/dc_test_room.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "numkit_testing/program_runner.hpp"

namespace fs = std::filesystem;

namespace modeller {
namespace datacentre_dialogs_e2e_test {

using e2e::TextOf;

struct DataCentreDialogs : e2e::ProgramSession {
  DataCentreDialogs() : ProgramSession("datacentre-dialogs-e2e-") {
    RegisterDataCentreKinds();
    fs::create_directories(work / "out");
    doc_testing::DocFixture f;
    f.doc.InitNewDocument();
    dc_testing::FurnishTestRoom(f.doc);
    EXPECT_TRUE(f.doc.SaveProject((work / "room.hcb").string()));
  }
};

TEST_F(DataCentreDialogs, ACoolingDevicesFlowSetInItsDialogReachesTheSavedProjectAndTheElementsFile) {
  // Air Flow is page 1; the flow in m^3/sec, the program's first unit.
  const auto run = Script(
      "open room.hcb\ncurrent \"Interior/Cooler 0\"\nedit\nchoose 14044 0\nfield 14048 0.5\npress 1\n"
      "save after.hcb\ngrid\nexport out/set\nexpect file out/set.elm\n");
  ASSERT_EQ(run.status, 0) << run.out << TextOf(work / "Kelvia.log");

  e2e::ProjectFile after;
  ASSERT_TRUE(after.Read(work / "after.hcb"));
  auto* device = dynamic_cast<CCoolDevice*>(after.GetRoot()->GetInterior()->FindChildByName("Cooler 0"));
  ASSERT_NE(device, nullptr);
  EXPECT_DOUBLE_EQ(device->Layout()->flowRate, 0.5);
  // One outlet supplies the flow, as mass at the air's density.
  const std::string elm = TextOf(work / "out" / "set.elm");
  EXPECT_NEAR(dc_testing::RecordValue(elm, "/Interior/Cooler 0/Outlet-0", "MSRC.MassFlowRate"), 0.5 * 1.2, 1e-8);
}

// A rack's flow typed by script lines in its "Air Flow and Heat Load" grid (the page 2, its row,
// the row's flow cell) reaches the saved project and the rack's outlet in the elements file.
TEST_F(DataCentreDialogs, ARacksFlowTypedInItsServersGridReachesTheSavedProjectAndTheElementsFile) {
  const auto run = Script(
      "open room.hcb\ncurrent \"Interior/Rack B\"\nedit\nchoose 14125 2\nchoose 14124 0\nfield 14605 0.8\npress 1\n"
      "save after.hcb\ngrid\nexport out/set\nexpect file out/set.elm\n");
  ASSERT_EQ(run.status, 0) << run.out << TextOf(work / "Kelvia.log");

  e2e::ProjectFile after;
  ASSERT_TRUE(after.Read(work / "after.hcb"));
  auto* rack = dynamic_cast<CRack*>(after.GetRoot()->GetInterior()->FindChildByName("Rack B"));
  ASSERT_NE(rack, nullptr);
  ASSERT_EQ(rack->Layout()->Servers.size(), 1u);
  EXPECT_DOUBLE_EQ(rack->Layout()->Servers[0].FlowRate, 0.8);
  EXPECT_DOUBLE_EQ(rack->Layout()->Servers[0].HeatLoad, 4000) << "the heat stays, the rise follows";
  const std::string elm = TextOf(work / "out" / "set.elm");
  EXPECT_NEAR(dc_testing::RecordValue(elm, "/Interior/Rack B/Outlet-2", "MSRC.MassFlowRate"), 0.8 * 1.2, 1e-8);
}

// A room of 6 x 3.2 x 6 m without a floor, one rack and one CRAC standing on the ground.
void SavePlainRoom(const fs::path& file) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  const double size[3] = {6, 3.2, 6};
  f.doc.ResizeModel(size, nullptr, false);
  f.doc.GetSolverSettings()->maxIterations = 1;
  dc_testing::PutUnit<CRack>(f.doc, "Rack A", 1.0, 0.0, 2.5);  // its body runs back from its front
  dc_testing::PutUnit<CCRAC>(f.doc, "CRAC A", 4.0, 0.0, 4.0);
  EXPECT_TRUE(f.doc.SaveProject(file.string()));
}

TEST_F(DataCentreDialogs, TheRoomCommandBuildsARaisedFloorThatTheSavedProjectAndTheSolverKeep) {
  SavePlainRoom(work / "plain.hcb");
  // Lengths in the program's first unit, mm; the leakage in percent.
  const auto run = Script(
      "open plain.hcb\ncommand 33039\ncheck 11510 1\nfield 11506 600\nfield 11515 0.2\npress 1\n"
      "save after.hcb\ngrid\nexport out/set\nexpect file out/set.elm\n");
  ASSERT_EQ(run.status, 0) << run.out << TextOf(work / "Kelvia.log");

  e2e::ProjectFile after;
  ASSERT_TRUE(after.Read(work / "after.hcb"));
  const CRoomSettings& room = *after.GetRoomSettings();
  EXPECT_EQ(room.raisedFloor, 1);
  EXPECT_DOUBLE_EQ(room.floorHeight, 0.6);
  EXPECT_DOUBLE_EQ(room.floorLeakage, 0.2);
  EXPECT_NE(after.FindObjectById(kRoomFloorId), nullptr);
  CNodeObj* rack = after.GetRoot()->GetInterior()->FindChildByName("Rack A");
  ASSERT_NE(rack, nullptr);
  EXPECT_NEAR(rack->GetTransform().Trans[1], 0.6, 1e-12);  // raised onto the floor
  EXPECT_NE(TextOf(work / "out" / "set.elm").find("\n/Interior/Floor\n"), std::string::npos);

  const auto solved = e2e::RunSolver(work / "out", "set");
  EXPECT_EQ(solved.status, 0) << solved.out << TextOf(work / "out" / "output.dat");
  EXPECT_EQ(solved.out.find("ERR"), std::string::npos) << solved.out;
}

// A room as a user builds it with the scripted dialogs: 6 x 3 x 5 m, every side a wall, a
// raised floor of 0.6 m leaking `leakage` percent, one CRAC of 1.2 m^3/s blowing into
// it, two racks of 5 kW and 0.5 m^3/s each facing four perforated tiles; the new project's board
// moved out of the model into the project objects, the rest gridded and exported as "out/set".
// The walls keep the new project's film (4 W/m2 K to 45 C outside) or, `insulated`, pass no heat.
std::string RoomScript(const std::string& leakage, bool insulated) {
  std::string s = "new\ncommand 32867\n";
  for (const auto& [side, properties] : {std::pair{10091, 10085}, {10090, 10084}, {10093, 10087}, {10092, 10086},
                                         {10095, 10089}, {10094, 10088}}) {
    s += "choose " + std::to_string(side) + " 0\n";
    // A wall of no heat flux: its dialog's heat-flux panel.
    if (insulated) s += "press " + std::to_string(properties) + "\nchoose 10491 1\nfield 10400 0\npress 1\n";
  }
  s += "press 1\n";
  s += "command 33039\nfield 14062 6000\nfield 14063 3000\nfield 14064 5000\ncheck 11510 1\nfield 11506 600\nfield 11515 " +
       leakage + "\npress 1\n";
  s += "command 33037\nplace Interior/Comp-2 2157 600 200\ncurrent Interior/Comp-2\nedit\nchoose 14010 1\nfield 14017 1.2\npress 1\n";
  for (const char* rack : {"Comp-3 2438.4", "Comp-4 3048"}) {
    const std::string name = std::string(rack).substr(0, 6);
    s += std::string("command 33040\nplace Interior/") + rack + " 600 2641.6\ncurrent Interior/" + name +
         "\nedit\nchoose 14125 2\nchoose 14124 0\nfield 14603 5000\nfield 14605 0.5\npress 1\n";
  }
  for (int t = 0; t < 4; ++t)
    s += "command 33042\nplace Interior/Comp-" + std::to_string(5 + t) + " " + std::to_string(1828.8 + 609.6 * t) +
         " 600 3657.6\n";
  return s + "move Interior/Comp-1 \"Project Objects\"\ngrid\nexport out/set\n";
}

// The heat the flow sources of one unit carry into the room (their summary lines' last figure).
double UnitHeat(const std::string& out, const std::string& unit) {
  double sum = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.find("Summary: flow source ") != std::string::npos && line.find("\"/Interior/" + unit + "/") != std::string::npos)
      sum += std::stod(line.substr(line.rfind("heat ") + 5));
  return sum;
}

// The heat each enclosure side's wall lets out of the room (in, below zero), by side.
std::map<std::string, double> WallHeat(const std::string& out) {
  std::map<std::string, double> walls;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Summary: wall ") == std::string::npos) continue;
    const std::size_t side = line.find("\"/Enclosure/");
    if (side == std::string::npos) continue;
    walls[line.substr(side + 12, line.find('/', side + 12) - side - 12)] += std::stod(line.substr(line.rfind("heat ") + 5));
  }
  return walls;
}

// The mean temperature of the air one unit's inlets take in, by their mass flows.
double UnitInletMean(const std::string& out, const std::string& unit) {
  double mass = 0, heat = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"/Interior/" + unit + "/Inlet-") == std::string::npos) continue;
    const std::vector<double> f = e2e::SummaryFigures(line, "flow source", line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1));
    if (f.size() != 3) continue;
    mass += f[0];
    heat += f[0] * f[1];
  }
  EXPECT_LT(mass, 0.0) << unit << " takes air in";
  return mass != 0 ? heat / mass : 0.0;
}

// The racks' supplies add their load to the air they take in, the CRAC's supply law follows the
// air it takes back and removes what the racks gave off and the walls let in, and the run's
// summary lists every flow source and wall and sums the units' heat: with the new project's
// walls and with insulated ones, at the room's default leakage and at 5 %, the run converges,
// its heat balance within 1 %, the racks' inlets close to the CRAC's supply.
TEST_F(DataCentreDialogs, ARoomsCracTakesBackTheHeatItsRacksGiveOffAndTheSummarySaysSo) {
  struct Case {
    const char* leakage;
    bool insulated;
  };
  std::vector<Case> cases = {{"0.2", false}, {"5", false}, {"0.2", true}, {"5", true}};
#ifdef SUITE_SANITIZE_ADDRESS
  cases = {{"5", false}};  // several times slower there: the leakier floor, the one the run once did not settle
#endif
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.leakage) + (k.insulated ? " %, insulated walls" : " %, the new project's walls"));
    fs::remove_all(work / "out");
    fs::create_directories(work / "out");
    const auto run = Script(RoomScript(k.leakage, k.insulated));
    ASSERT_EQ(run.status, 0) << run.out << TextOf(work / "Kelvia.log");
    const std::string elm = TextOf(work / "out" / "set.elm");
    EXPECT_EQ(elm.find("\nBoard\n"), std::string::npos) << "the board left the model";
    e2e::LimitTask(work / "out", "set", 400);
    const auto solved = e2e::RunSolver(work / "out", "set");
    ASSERT_EQ(solved.status, 0) << solved.out;
    EXPECT_NE(solved.out.find(" >>>>>  Case converged"), std::string::npos) << solved.out;

    // The units carry the racks' 10 kW; the CRAC takes that back and what the walls let in.
    const double rack_a = UnitHeat(solved.out, "Comp-3"), rack_b = UnitHeat(solved.out, "Comp-4");
    const double crac = UnitHeat(solved.out, "Comp-2");
    EXPECT_NEAR(rack_a, 5000, 50);
    EXPECT_NEAR(rack_b, 5000, 50);
    const std::map<std::string, double> walls = WallHeat(solved.out);
    ASSERT_EQ(walls.size(), 6u) << solved.out;
    double walls_out = 0;
    for (const auto& [side, q] : walls) walls_out += q;
    if (k.insulated) EXPECT_NEAR(walls_out, 0, 0.001 * (rack_a + rack_b)) << "an insulated wall passes next to nothing";
    else EXPECT_LT(walls_out, -1000.0) << "45 C outside warms the room through every side";
    EXPECT_NEAR(rack_a + rack_b + crac, walls_out, 0.01 * (rack_a + rack_b)) << solved.out;
    // The summary's power is the units' heat: what the room's air takes on.
    const std::size_t at = solved.out.find("Summary: power ");
    ASSERT_NE(at, std::string::npos) << solved.out;
    EXPECT_NEAR(std::stod(solved.out.substr(at + 15)), rack_a + rack_b + crac, 1.0);
    // The CRAC's law: 14.7 C of supply at 23.9 C of return, 0.66 K more a kelvin more.
    const std::vector<double> in = e2e::SummaryFigures(solved.out, "flow source", "/Interior/Comp-2/Inlet-0");
    const std::vector<double> supply = e2e::SummaryFigures(solved.out, "flow source", "/Interior/Comp-2/Outlet-0");
    ASSERT_EQ(in.size(), 3u);
    ASSERT_EQ(supply.size(), 3u);
    EXPECT_NEAR(supply[0], 0.6 * 1.2, 0.002);
    EXPECT_NEAR(supply[1], 287.85 - 273.15 + 0.66 * (in[1] + 273.15 - 297.0388889), 0.3);
    // Each rack takes in the tiles' air, warmed by what mixes into it over the floor and above
    // the tiles, and by what the walls let into the floor's void on the way: the whole floor
    // slab (Y min) and of the other sides' walls their lowest 0.6 of 3 m. Its inlets' mean, by
    // their mass flows.
    const double void_heat = -(walls.at("Y min") + 0.2 * (walls.at("X min") + walls.at("X max") + walls.at("Z min") +
                                                          walls.at("Z max")));
    const double void_rise = void_heat / (2 * supply[0] * 1007);
    for (const char* rack : {"Comp-3", "Comp-4"}) {
      const double mean = UnitInletMean(solved.out, rack);
      EXPECT_LT(mean, supply[1] + void_rise + 3.0) << rack;
      EXPECT_GT(mean, supply[1] - 0.5) << rack;
    }
  }
}

TEST_F(DataCentreDialogs, ARefusedValueEndsTheRunWithItsMessage) {
  const auto run = Script("open room.hcb\ncurrent \"Interior/CRAC A\"\nedit\nchoose 14010 0\nfield 14005 0\npress 1\n");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(TextOf(work / "Kelvia.log").find("Please enter a number greater than 0"), std::string::npos)
      << TextOf(work / "Kelvia.log");
}

// Tools › "Data Center Library..." in a scripted run: a new library, a rack added to it, the
// library saved under a file name; a fresh libraries' manager reads the file back with the rack.
TEST_F(DataCentreDialogs, TheDataCentreLibraryAddsAUnitToAUserLibraryAndSavesIt) {
  const fs::path library = work / "units.dcl";
  const auto run = Script("new\nanswer file " + library.string() +
                          "\ncommand 33041\npress 33900\npress 33907\npress 33904\npress 2\n");
  ASSERT_EQ(run.status, 0) << run.out << TextOf(work / "Kelvia.log");
  ASSERT_TRUE(fs::exists(library)) << TextOf(work / "Kelvia.log");

  common::ScriptedPrompt prompt;
  CDCManager read([&prompt]() -> common::IUserPrompt& { return prompt; });
  read.LoadLibraries({library.string()});
  ASSERT_EQ(read.GetCount(), 2) << "the built-in library and the saved one";
  const CDCLib& user = *read.GetDCLibrary(1);
  ASSERT_EQ(user.GetItemCount(), 1);
  EXPECT_EQ(user.GetItem(0)->GetName(), "New Item");
  EXPECT_EQ(user.GetItem(0)->GetObjectKind(), dc_kinds::kRack);
}

}  // namespace datacentre_dialogs_e2e_test
}  // namespace modeller
