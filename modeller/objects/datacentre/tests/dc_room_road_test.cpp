// The data-centre road through the programs as built: a room with a unit of every kind saved by
// the project code, `boardwise c` opening it, inserting a CRAC, a rack and a tile, importing two
// racks from a copied table, gridding and exporting; the built solver running the set for a pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/text/user_prompt.hpp"

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "modeller/objects/datacentre/tests/dc_test_room.hpp"
#include "numkit_testing/program_runner.hpp"
#include "solver/numkit/testing/numkit_testing/temp_folder.hpp"
#include "modeller/objects/datacentre/tests/test_paths.hpp"

namespace fs = std::filesystem;

// File-local names in a namespace of their own: the folder's test programs are built as one.
namespace modeller::dc_room_road_test {
namespace {

std::string ReadRunFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The room of every kind in a new project.
void BuildRoom(CKelviaDoc& doc) {
  doc.InitNewDocument();
  dc_testing::FurnishTestRoom(doc);
}

using dc_testing::RecordInlets;
using dc_testing::RecordValue;

constexpr char kRackTable[] =
    "Racks\r\nh\r\nR1\t84\t24\t42\tfront-rear\t75\t40\r\nR2\t84\t24\t42\tfront-rear\t\t\r\nEnd of Racks\r\n"
    "SetupForRack\tR1\r\nType\tU\tPower\tRise\tFlow\r\nserver\t10\t3000\t20\t\r\nblanking panel\t2\t\t\t\r\n"
    "server\t10\t2000\t\t300\r\nEnd of SetupForRack\r\n";

struct RoomRoad : ::testing::Test {
  RoomRoad() {
    // The program's projects carry the boards' component types.
    RegisterBoardKinds();
    for (const char* d : {"work", "home", "config", "data", "cache", "tmp", "work/out"}) fs::create_directories(root.path() / d);
  }
  numkit::testing::ProgramRun Script(const std::string& text) {
    std::ofstream(work / "run.txt") << text;
    numkit::testing::ProgramCall call{BOARDWISE, {"c", "run.txt"}, work, std::nullopt, {}};
    call.env = {{"HOME", (root.path() / "home").string()},          {"XDG_CONFIG_HOME", (root.path() / "config").string()},
                {"XDG_DATA_HOME", (root.path() / "data").string()}, {"XDG_CACHE_HOME", (root.path() / "cache").string()},
                {"TMPDIR", (root.path() / "tmp").string()},         {"OMP_NUM_THREADS", "2"}};
    return numkit::testing::run_program(call);
  }
  numkit::testing::TempFolder root{"dc-room-road"};
  fs::path work = root.path() / "work";
};

TEST_F(RoomRoad, BoardwiseInsertsAndImportsUnitsAndTheSolverRunsTheRoom) {
  {
    doc_testing::DocFixture f;
    BuildRoom(f.doc);
    f.doc.GetSolverSettings()->maxIterations = 1;
    ASSERT_TRUE(f.doc.SaveProject((work / "room.hcb").string()));
  }
  std::ofstream(work / "racks.txt") << kRackTable;
  std::ofstream(work / "bad.txt") << "Racks\r\nh\r\nR1\t84\r\n";
  const auto run = Script(
      "open room.hcb\ncommand 33037\ncommand 33040\ncommand 33042\nclipboard racks.txt\ncommand 33044\n"
      "clipboard bad.txt\ncommand 33044\nsave after.hcb\ngrid\nexport out/set\nexpect file out/set.elm\n");
  ASSERT_EQ(run.status, 0) << run.out << ReadRunFile(work / "Kelvia.log");

  doc_testing::DocFixture after;
  ASSERT_TRUE(after.doc.OpenProject((work / "after.hcb").string()))
      << static_cast<common::ScriptedPrompt&>(after.app.Prompt()).last();
  CGroupObj* interior = after.doc.GetRoot()->GetInterior();
  std::vector<CCoolMdl*> inserted;
  for (std::int32_t i = 0; i < interior->GetChildCount(); ++i)
    if (auto* unit = dynamic_cast<CCoolMdl*>(interior->GetChildAt(i))) inserted.push_back(unit);
  ASSERT_EQ(inserted.size(), 15u);  // twelve in the room, three inserted
  ASSERT_NE(after.doc.FindObjectById(kRoomFloorId), nullptr);
  ASSERT_NE(after.doc.FindObjectById(kRoomCeilingId), nullptr);
  EXPECT_EQ(after.doc.GetRoomSettings()->raisedFloor, 1);
  const auto* tile = dynamic_cast<CTile*>(inserted.back());
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Layout()->sizeX, 0.6096);  // the room's tile size
  EXPECT_NEAR(tile->GetTransform().Trans[1], 0.6, 1e-12);
  EXPECT_NEAR(inserted[inserted.size() - 3]->GetTransform().Trans[1], 0.6, 1e-12);  // the CRAC on the floor
  // The rack's body runs back from its front face: placed with its box inside the room.
  const auto* rack = dynamic_cast<CRack*>(inserted[inserted.size() - 2]);
  ASSERT_NE(rack, nullptr);
  TBox3D box;
  rack->GetBounds(box, CTransform{});
  EXPECT_GE(box.zmin, -1e-12);
  EXPECT_EQ(ReadRunFile(work / "Kelvia.log").find("'Body' lies outside the enclosure"), std::string::npos);
  // One group of imported racks: the malformed table added nothing.
  CGroupObj* objects = after.doc.GetProjectObjects();
  ASSERT_NE(objects, nullptr);
  ASSERT_EQ(objects->GetChildCount(), 1);
  EXPECT_EQ(objects->GetChildAt(0)->GetName(), "Imported Racks");
  ASSERT_EQ(objects->GetChildAt(0)->AsGroupObj()->GetChildCount(), 2);
  auto* r1 = dynamic_cast<CRack*>(objects->GetChildAt(0)->AsGroupObj()->GetChildAt(0));
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->Layout()->Servers.size(), 3u);
  EXPECT_TRUE(r1->Layout()->HasCableCutout);
  EXPECT_NEAR(r1->Layout()->MaxInletTemperature, (75 - 32) / 1.8 + 273.15, 1e-9);

  const std::string elm = ReadRunFile(work / "out" / "set.elm");
  struct Flow {
    const char* path;
    double mass, supply, returnT, slope;  // NaN: not checked
  } flows[] = {
      {"/Interior/CRAC A/Outlet-0", 3.30361 / 2 * 1.2, 287.85, 297.0388889, 0.66},
      {"/Interior/CRAC A/Inlet-1", -3.30361 / 2 * 1.2, NAN, NAN, NAN},
      {"/Interior/Cooler 0/Outlet-0", 0.679604318208, 295.35 - 4530 / (1.2 * 1007 * 1200 * 0.0004719474432), 295.35,
       NAN},
      {"/Interior/Rack B/Outlet-2", 0.5 * 1.2, 297.15 + 4000 / (1.2 * 1007 * 0.5), 297.15, 1.0},
      {"/Interior/Rack A/Inlet-4", -0.2 * 1.2, NAN, NAN, NAN},
  };
  for (const Flow& f : flows) {
    EXPECT_NEAR(RecordValue(elm, f.path, "MSRC.MassFlowRate"), f.mass, 1e-8) << f.path;
    if (!std::isnan(f.supply)) EXPECT_NEAR(RecordValue(elm, f.path, "MSRC.SupplyAirTemperature"), f.supply, 1e-6) << f.path;
    if (!std::isnan(f.returnT)) EXPECT_NEAR(RecordValue(elm, f.path, "MSRC.ReturnAirTemperature"), f.returnT, 1e-6) << f.path;
    if (!std::isnan(f.slope)) EXPECT_NEAR(RecordValue(elm, f.path, "MSRC.Slope"), f.slope, 1e-8) << f.path;
  }
  // Every outlet's inlets lie in its own unit.
  std::size_t outlets = 0;
  for (std::size_t at = elm.find("/Outlet-"); at != std::string::npos; at = elm.find("/Outlet-", at + 1)) {
    const std::size_t begin = elm.rfind('\n', at) + 1, end = elm.find('\n', at);
    const std::string path = elm.substr(begin, end - begin);
    const std::string unit = path.substr(0, path.rfind('/') + 1);
    if (elm.substr(end + 1, 3) == "12\n" || elm.find("MSRC.NumberInlet", end) < elm.find("\n#\n", end)) {
      for (const std::string& inlet : RecordInlets(elm, path)) EXPECT_EQ(inlet.rfind(unit, 0), 0u) << path << " " << inlet;
      ++outlets;
    }
  }
  EXPECT_GE(outlets, 10u);

  std::ofstream list(work / "out" / "batch.dat");
  for (const std::string& name : {"set.grd", "set.tsk", "set.elm", "in.fld", "out.fld", "output.dat", "set.plt",
                                  "stop.dat", "monitor.dat", "status.dat", "set.jex", "set.cvs", "set.cvd", "rep.dat",
                                  "obj.dat", "pic.dat"})
    list << (work / "out" / name).string() << "\n";
  list.close();
  numkit::testing::ProgramCall solve{SUITE_SOLVER_PROGRAM, {}, work / "out", "batch.dat", {{"OMP_NUM_THREADS", "2"}}};
  const auto solved = numkit::testing::run_program(solve);
  EXPECT_EQ(solved.status, 0) << solved.out << ReadRunFile(work / "out" / "output.dat");
  EXPECT_EQ(solved.out.find("ERR"), std::string::npos) << solved.out;
  EXPECT_NE(solved.out.find(" >>>>>  Not converged: Max iterations reached"), std::string::npos) << solved.out;
  EXPECT_NEAR(RecordValue(elm, "/Interior/Floor", "cFlt_PERF"), 14000000, 1e-3);
}

}  // namespace
}  // namespace modeller::dc_room_road_test
