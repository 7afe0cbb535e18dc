// Every import of the program through the built `boardwise`, of the project's own fixtures and of
// damaged files (a body wound inward, a corner at 1e35, a table's negative size, a drawing's
// vertex at 1e9, a board layer traced to 1e9 m, a power of 1e300), followed by save and open: each is refused at the
// import with a message naming the file and the value, or the saved project opens again, there and here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"

namespace modeller {
namespace import_reopen_e2e_test {
namespace fs = std::filesystem;
using stl_testing::AsciiStl;
using stl_testing::Box;

constexpr const char* kGoodBlocks =
    "name,x,y,z,sx,sy,sz,rho,cp,k,P,e,R,T\n"
    "Rack,0.5,0,0.5,0.4,0.8,0.4,1000,900,10,200,0.9,0.5,18\n";
constexpr const char* kSupply = "h\nWall,0,0.8,1,0,0.3,0.3,1,0,0,15,0\n";
constexpr const char* kExhaust = "h\nE1,1.0,0.9,0.5,0.1,0,0.1,0,1,0,20,0\n";

// A drawing of one layer A holding one line.
std::string LineDrawing(const std::string& x1, const std::string& x2) {
  return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nA\n70\n0\n62\n1\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n" +
         x1 + "\n20\n1.0\n30\n0.0\n11\n" + x2 + "\n21\n1.0\n31\n2.0\n0\nENDSEC\n0\nEOF\n";
}

struct ImportReopen : e2e::ProgramSession {
  ImportReopen() : ProgramSession("import-reopen-e2e-") {
    RegisterDataCentreKinds();  // the racks read back here
    const StlFacetArray cube = Box({0, 0, 0}, {10, 10, 10});
    StlFacetArray inward = cube, far = cube;
    for (StlFacet& f : inward) std::swap(f.b, f.c);
    far[1].c.z = 1e35;
    stl_testing::WriteFile((work / "inward.stl").string(), AsciiStl(inward));
    stl_testing::WriteFile((work / "far.stl").string(), AsciiStl(far));
    std::string beyond = AsciiStl(cube);
    beyond.replace(beyond.find("vertex 0 0 0"), 12, "vertex 0 0 1e400");
    stl_testing::WriteFile((work / "beyond.stl").string(), beyond);
    std::ofstream(work / "block.csv") << kGoodBlocks;
    std::ofstream(work / "block-negative.csv") << "name,x,y,z,sx,sy,sz,rho,cp,k,P,e,R,T\n"
                                                  "Rack,0.5,0,0.5,-0.4,0.8,0.4,1000,900,10,200,0.9,0.5,18\n";
    std::ofstream(work / "supply.csv") << kSupply;
    std::ofstream(work / "exhaust.csv") << kExhaust;
    std::ofstream(work / "vertex-1e9.dxf") << LineDrawing("1e9", "5.0");
    std::ofstream(work / "wide.dxf") << LineDrawing("-9000", "9000");  // each end inside, the outline not
    // A board layer traced out to 1e9 m.
    std::ofstream(work / "far-layer.dxf")
        << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nTOP\n62\n1\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n8\nTOP\n66\n1\n40\n0.2\n41\n0.2\n0\nVERTEX\n8\nTOP\n10\n0\n20\n0\n"
           "0\nVERTEX\n8\nTOP\n10\n1e9\n20\n0\n0\nVERTEX\n8\nTOP\n10\n10\n20\n5\n0\nSEQEND\n0\nENDSEC\n0\nEOF\n";
    std::ofstream(work / "power.csv") << "/Interior/Comp-2,12.5\n";
    std::ofstream(work / "power-1e300.csv") << "/Interior/Comp-2,1e300\n";
  }
  // Whether the project reads back here as the program's reader gives it.
  void ExpectOpens(const fs::path& file, const std::string& lines) {
    e2e::ProjectFile doc;
    EXPECT_TRUE(doc.Read(file)) << lines;
  }
};

struct Case {
  std::string lines;              // after "new", before "save" and "open"
  std::vector<std::string> told;  // the refusal's words (the file, where, the value); none: reopens
};

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

TEST_F(ImportReopen, EachImportIsRefusedNamingTheFileAndTheValueOrItsProjectOpensAgain) {
  const fs::path seeds = FUZZ_SEEDS;
  std::vector<Case> cases;
  for (const auto& seed : fs::directory_iterator(seeds / "stl-import" / "seeds"))
    cases.push_back({"import stl " + Quoted(seed.path()) + " unit mm", {}});
  // The readers' kept reproducers of values beyond what a project holds: each is told.
  for (const char* repro : {"cube-corner-1e35-ascii.stl", "stl-vertex-2147483648mm.stl"})
    cases.push_back({"import stl " + Quoted(seeds / "stl-import" / "repro" / repro) + " unit mm",
                     {std::string(repro) + ", line ", " in the file's unit)"}});
  cases.push_back({"import stl " + Quoted(seeds / "stl-import" / "repro" / "stl-coordinate-1e400-skipped-silently.stl"),
                   {"stl-coordinate-1e400-skipped-silently.stl, line 4: the coordinate 1e400 is not a finite number"}});
  cases.push_back(
      {"import dxf " + Quoted(seeds / "dxf-outline" / "repro" / "dxf-vertex-1e9.dxf") + " layers",
       {"Coordinate 1e+09 is outside -10000 .. 10000, Line No 68", "unable to import", "dxf-vertex-1e9.dxf"}});
  // STEP files through the STEP and STL module, open assemblies of faces among them.
  for (const char* folder : {"faceted-step", "step-import"})
    for (const auto& seed : fs::directory_iterator(seeds / folder / "seeds"))
      cases.push_back({"import step " + Quoted(seed.path()), {}});
  // The STEP conversion's seeds: a binary pair, and a text file without "endsolid" (which that
  // converter takes and the import's reader, by its rule, does not).
  cases.push_back({"import stl " + Quoted(seeds / "stl" / "seeds" / "two-binary.stl") + " unit mm", {}});
  cases.push_back({"import stl " + Quoted(seeds / "stl" / "seeds" / "cube-ascii.stl"),
                   {"cube-ascii.stl, line 44: \"facet\" or \"endsolid\" expected"}});
  const auto window = [](const std::string& file) {
    return "command 32925\nimportwindow unit mm\nanswer files " + file +
           "\nimportwindow open\nimportwindow select 0\nimportwindow import";
  };
  cases.push_back({window(Quoted(seeds / "stl-import" / "seeds" / "cube-ascii.stl")), {}});
  for (const auto& seed : fs::directory_iterator(seeds / "dxf-outline" / "seeds"))
    for (const std::string method : {"layers", "colours", "entities"}) {
      // A board's traces drawn along lines: no entity of its own spans an area.
      if (method == "entities" && seed.path().filename() == "pads-handles.dxf")
        cases.push_back({"import dxf " + Quoted(seed.path()) + " " + method,
                         {"pads-handles.dxf (it holds 1 INSERT, 1 LINE, 1 POLYLINE) has nothing to import"}});
      else
        cases.push_back({"import dxf " + Quoted(seed.path()) + " " + method, {}});
    }
  cases.push_back({"answer yes\nimport hvac block.csv supply.csv exhaust.csv 0.5", {}});
  const auto racks = [&](const char* seed) {
    return "clipboard " + Quoted(seeds / "rack-table" / "seeds" / seed) + "\ncommand 33044";
  };
  cases.push_back({racks("two-racks.txt"), {}});
  cases.push_back({racks("plain-columns.txt"), {}});
  cases.push_back({racks("zero-height.txt"), {"at cell B3 (the height 0 is outside 0 (excluded) to 1200)"}});
  cases.push_back({racks("unknown-type.txt"), {"Invalid file format."}});
  cases.push_back({"answer file " + Quoted(seeds / "icp-file" / "seeds" / "package.icp") + "\ncommand 33080", {}});
  cases.push_back({"answer file " + Quoted(seeds / "pcb-layout" / "seeds" / "board.pcbl") + "\ncommand 32811", {}});
  cases.push_back({"import idf " + Quoted(seeds / "idf-board" / "seeds" / "board30_mm.emn") + " " +
                       Quoted(seeds / "idf-library" / "seeds" / "lib30_mm.emp") + " " +
                       Quoted(seeds / "idf-library" / "seeds" / "lib30_round_and_narrow.emp"),
                   {}});
  cases.push_back({"command 32832\nanswer file power.csv\nanswer ok\ncommand 33086", {}});
  // A new project's board takes the drawings' layers.
  const fs::path drawings = fs::path(SOURCE_ROOT) / "modeller/imports/board-drawing/tests/fixtures";
  cases.push_back({"import layers Interior/Comp-1 " + Quoted(drawings / "pads.gbr") + " thickness 3.5e-5", {}});
  for (const char* drawing : {"pads-r12.dxf", "pads-handles.dxf"})
    cases.push_back({"import layers Interior/Comp-1 " + Quoted(drawings / drawing) + " unit in", {}});
  // The same through the board dialog's "&Import..." (its units list's third unit is the metre).
  const auto dialog = [](const std::string& file) {
    return "current Interior/Comp-1\nanswer file " + file +
           "\nedit\npress 11212\npress 32995\nchoose 32999 2\nfield 11210 0.035\npress 32996\npress 1";
  };
  cases.push_back({dialog(Quoted(drawings / "pads-r12.dxf")), {}});
  // The damaged ones: a body wound inward is turned outward and opens again.
  cases.push_back({"import stl inward.stl unit mm kind 0", {}});
  cases.push_back({"import stl far.stl unit mm", {"far.stl, line 13", "1e+35"}});
  cases.push_back({window("far.stl"), {"far.stl, line 13", "1e+35"}});
  cases.push_back({"import stl beyond.stl", {"beyond.stl, line 4", "1e400"}});
  cases.push_back({"answer yes\nimport hvac block-negative.csv supply.csv exhaust.csv 0.5",
                   {"block-negative.csv, line 2, column 5 (size x)", "-0.4 is outside 0 < size x <= 10000"}});
  cases.push_back(
      {"import dxf vertex-1e9.dxf layers", {"vertex-1e9.dxf", "Coordinate 1e+09 is outside", "Line No 32"}});
  cases.push_back({"import dxf wide.dxf layers", {"wide.dxf: Object \"A\"", "18000 is outside 0 .. 10000"}});
  cases.push_back({"import layers Interior/Comp-1 far-layer.dxf unit m",
                   {"far-layer.dxf: Object \"Comp-1\": Layer \"TOP\"", "5e+08 is outside 0 .. 1e+08"}});
  cases.push_back({dialog("far-layer.dxf"),
                   {"The drawing's layers: Object \"Comp-1\": Layer \"TOP\"", "5e+08 is outside 0 .. 1e+08"}});
  cases.push_back({"command 32832\nanswer file power-1e300.csv\nanswer ok\ncommand 33086",
                   {"power-1e300.csv", "Power 1e+300 is outside"}});

  ASSERT_EQ(Script("new\nsave empty.hcb\n").status, 0) << Log();
  // What an import brings makes the saved project larger than a new one.
  const std::uintmax_t empty = fs::file_size(work / "empty.hcb");
  for (const Case& c : cases) {
    fs::remove(work / "p.hcb");
    fs::remove(work / "Kelvia.log");
    const auto run = Script("new\n" + c.lines + "\nsave p.hcb\nopen p.hcb\n");
    const std::string log = Log();
    if (c.told.empty()) {
      EXPECT_EQ(run.status, 0) << c.lines << "\n" << log;
      ASSERT_TRUE(fs::exists(work / "p.hcb")) << c.lines;
      EXPECT_GT(fs::file_size(work / "p.hcb"), empty) << c.lines << ": nothing was imported\n" << log;
      ExpectOpens(work / "p.hcb", c.lines);
      continue;
    }
    for (const std::string& words : c.told) EXPECT_NE(log.find(words), std::string::npos) << c.lines << "\n" << log;
    // A refusal shown by a command leaves the script going: what it saved opens again.
    if (fs::exists(work / "p.hcb")) {
      EXPECT_EQ(run.status, 0) << c.lines << "\n" << log;
      ExpectOpens(work / "p.hcb", c.lines);
    }
  }
}

}  // namespace import_reopen_e2e_test
}  // namespace modeller
