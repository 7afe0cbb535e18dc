// The data-centre units' dialogs driven in the built `boardwise` by script lines: a room saved by
// the project code, a cooling device's flow set through its dialog, the project saved and read back, the
// elements file holding the new flow; a refused value ends the run with its message logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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
