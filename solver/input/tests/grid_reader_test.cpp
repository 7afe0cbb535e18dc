// Run-file list, grid file and hybrid-cell file.
#include <cfloat>
#include <cmath>

#include "input_fixture.hpp"
#include "numkit_testing/temp_folder.hpp"

namespace solver::testing {
namespace {


class GridInput : public ::testing::Test {
 protected:
  RunFolder folder;
};

TEST_F(GridInput, BannerAndEchoOfTheRunFileList) {
  CaseSpec desc = minimal_case();
  const Captured run = run_input(folder, desc, Stage::kFilesNGrid);
  ASSERT_FALSE(run.stopped) << run.out;
  const auto lines = lines_of(run.out);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], " Kelvia Solver, Version 21.36");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], " I/O File Names:");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "   Grid data --------------> " + folder.file("grid.dat").string());
  EXPECT_EQ(lines[10], "   Listing ----------------> " + folder.file("task.lst").string());
  EXPECT_EQ(lines[20], "   Bitmap -----------------> " + folder.file("picture.dat").string());
  // The monitor-data file is made before the grid is read.
  EXPECT_TRUE(files().monitor_file_ok);
  EXPECT_TRUE(std::filesystem::exists(folder.file("residuals.dat")));
  EXPECT_EQ(files().output_fields_name, folder.file("task.fld").string());
  EXPECT_TRUE(files().name(kGuiMessageFile).empty());  // read and echoed only
  EXPECT_EQ(grid().NBlocks, 1);
  EXPECT_EQ(grid().Ni[1], 2);
  EXPECT_EQ(grid().MaxN1, 3);
}

TEST_F(GridInput, NamesBesideTheGridFileEchoWithoutTheirFolder) {
  // The foreign names are plain relative names here: the run files they name land in a
  // folder of this test's own, not in the folder the tests were started from.
  const numkit::testing::WorkingFolder here("grid-names");
  CaseSpec desc = minimal_case();
  // Names as the modeller writes them on its platform; only the echo matters here.
  std::string batch;
  const char* names[16] = {"D:\\run\\grid.dat", "D:\\run\\task.dat", "E:\\elsewhere\\elements.dat",
                           "D:\\proj\\in.fld", "D:\\proj\\out.fld", "D:\\proj\\box.lst", "D:\\proj\\box.plt",
                           "D:\\run\\stop.dat", "D:\\run\\residuals.dat", "D:\\run\\status.dat", "D:\\run\\jex.dat",
                           "D:\\run\\sbdstub.dat", "abc", "D:\\run\\rep.dat", "D:\\run\\objfunc.dat",
                           "   D:\\run\\picture.dat   "};
  for (const char* n : names) batch += std::string(n) + "\r\n";
  desc.batch_raw = batch;
  const Captured run = run_input(folder, desc, Stage::kFilesNGrid);
  const auto lines = lines_of(run.out);
  ASSERT_GE(lines.size(), 21u);
  EXPECT_EQ(lines[5], "   Grid data --------------> grid.dat");
  EXPECT_EQ(lines[7], "   Elements data ----------> where\\elements.dat");  // the cut counts characters
  EXPECT_EQ(lines[8], "   Input fields -----------> D:\\proj\\in.fld");
  EXPECT_EQ(lines[11], "   Data for graphics ------> D:\\proj\\box.plt");
  EXPECT_EQ(lines[17], "   SBDInp -----------------> ");
  EXPECT_EQ(lines[20], "   Bitmap -----------------> un\\picture.dat");
  // The grid file does not exist here: the first pass stops on its open.
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(lines[21], " ERR 0001 (Sbr get_Bnd_Grid):");
  EXPECT_EQ(files().name(kBitmapFile), "   D:\\run\\picture.dat");  // leading blanks stay
}

TEST_F(GridInput, ListFileOptionLeavesStandardInputUnread) {
  reset_input_state();
  const auto batch = folder.write(minimal_case());
  // An earlier run's record: its pass count and heat flag as the monitor writes them.
  folder.write("residuals.dat", std::string("\x07\0\0\0\x01\0\0\0", 8));
  task().cmd.inp_file = batch.string();
  std::istringstream unused("not a list\n");
  const Captured run = capture([&] { Files_n_Grid(unused); });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_EQ(files().name(kTaskFile), folder.file("task.dat").string());
  EXPECT_EQ(unused.tellg(), 0);
  EXPECT_EQ(std::filesystem::file_size(folder.file("residuals.dat")), 0u);  // emptied at the start
  EXPECT_TRUE(files().monitor_file_ok);
}

TEST_F(GridInput, MonitorFileThatCannotBeCreatedIsReportedAndTheRunGoesOn) {
  CaseSpec desc = minimal_case();
  desc.run_files[kMonitorFile] = "no-such-folder/residuals.dat";
  const Captured run = run_input(folder, desc, Stage::kFilesNGrid);
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_EQ(after_echo(run.out),
            (std::vector<std::string>{" ERR 0001 (Sbr Files_n_Grid):", " Error I/O: -1",
                                      " Monitor data file cannot be written, the run goes on without it: " +
                                          folder.file("no-such-folder/residuals.dat").string()}));
  EXPECT_FALSE(files().monitor_file_ok);
  EXPECT_EQ(grid().NBlocks, 1);
}

TEST_F(GridInput, LongNamesAreCutAt260Characters) {
  CaseSpec desc = minimal_case();
  const std::string long_name = folder.file(std::string(300, 'a')).string();
  desc.run_files[kReportFile] = long_name;
  const Captured run = run_input(folder, desc, Stage::kFilesNGrid);
  EXPECT_EQ(files().name(kReportFile), long_name.substr(0, 260));
}

TEST_F(GridInput, ShortRunFileListStopsWithoutAnErrorLine) {
  CaseSpec desc = minimal_case();
  desc.batch_raw = "grid.dat\ntask.dat\n";
  const Captured run = run_input(folder, desc, Stage::kFilesNGrid);
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out.find(">>>>>"), std::string::npos);
}

TEST_F(GridInput, MetricsWithGhostFaces) {
  CaseSpec desc = minimal_case();
  desc.grid.blocks[0].x = {0.0, 1.0, 3.0};
  desc.grid.blocks.push_back(uniform_block(2, {0.0, 0.25, 0.25}, {1.0, 0.75, 0.75}, {2, 2, 2}));
  const Captured run = run_input(folder, desc, Stage::kGrid);
  ASSERT_FALSE(run.stopped) << run.out;
  const BlockMetrics& m1 = grid().metrics[1];
  EXPECT_DOUBLE_EQ(m1.x[-1], -1.0);
  EXPECT_DOUBLE_EQ(m1.x[3], 5.0);
  EXPECT_DOUBLE_EQ(m1.xc[0], -0.5);
  EXPECT_DOUBLE_EQ(m1.xc[2], 2.0);
  EXPECT_DOUBLE_EQ(m1.dx[2], 2.0);
  EXPECT_DOUBLE_EQ(m1.rdx[2], 0.5);
  EXPECT_DOUBLE_EQ(m1.dxc[1], 1.5);
  EXPECT_DOUBLE_EQ(m1.rdxc[1], 1.0 / 1.5);
  // Block 2 lies against block 1's low x face: its ghost face is clamped onto it.
  const BlockMetrics& m2 = grid().metrics[2];
  EXPECT_DOUBLE_EQ(m2.x[-1], 0.0);
  EXPECT_DOUBLE_EQ(m2.dx[0], 0.0);
  EXPECT_DOUBLE_EQ(m2.rdx[0], 0.0);
  EXPECT_DOUBLE_EQ(m2.x[3], 1.5);  // extrapolated 1.5 lies inside block 1 (up to 3)
  EXPECT_DOUBLE_EQ(m2.y[-1], 0.0);
  EXPECT_DOUBLE_EQ(m2.y[3], 1.0);
  // The current block is the last one.
  EXPECT_EQ(grid().cNi, 2);
}

TEST_F(GridInput, CommentsAndValueLayoutsAccepted) {
  CaseSpec desc = minimal_case();
  desc.grid.raw =
      "# comment\n#another\n1   blocks\n# block\n1\n#x\n2 cells\n0.0, 0.5 1.0 rest\n#y\n2\n0\n1\n2\n# z\n\n2\n0 1\n4\n";
  const Captured run = run_input(folder, desc, Stage::kGrid);
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_DOUBLE_EQ(grid().metrics[1].z[2], 4.0);
  EXPECT_DOUBLE_EQ(grid().metrics[1].x[1], 0.5);
}

struct BadGrid {
  const char* name;
  void (*change)(GridSpec&);
  std::vector<std::string> expected;  // console lines after the echo
  // The line naming the place and the values, after " Grid file <name>" (none: no such line).
  std::string detail = {};
};

TEST_F(GridInput, MalformedGridFilesStopWithTheirCodes) {
  const std::string limit(102, ' ');
  const BadGrid cases[] = {
      {"one cell along x", [](GridSpec& g) { g.blocks[0].x = {0.0, 1.0}; },
       {" ERR 0002 (Sbr get_Bnd_Grid):", " Error I/O:  0", " >>>>> Internal solver error # 102"},
       "grid.dat, line 9: block 1, axis x: 1 cells, at least 2 expected"},
      // One cell along z is a two-dimensional model of one block; none is nothing.
      {"no cell along z", [](GridSpec& g) { g.blocks[0].z = {0.0}; },
       {" ERR 0002 (Sbr get_Bnd_Grid):", " Error I/O:  0", " >>>>> Internal solver error # 102"},
       "axis z: 0 cells, at least 1 expected"},
      {"one cell along z in a nested block",
       [](GridSpec& g) { g.blocks.push_back(uniform_block(2, {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}, {2, 2, 1})); },
       {" ERR 0002 (Sbr get_Bnd_Grid):", " Error I/O:  0", " >>>>> Internal solver error # 102"},
       "block 2, axis z: 1 cells, at least 2 expected"},
      {"no blocks", [](GridSpec& g) { g.block_count = 0; },
       {" ERR 0002 (Sbr get_Bnd_Grid):", " Error I/O:  0", " >>>>> Internal solver error # 102"},
       "grid.dat, line 5: the number of blocks is 0, at least 1 expected"},
      {"block number out of range", [](GridSpec& g) { g.blocks[0].number = 2; },
       {" ERR 0002 (Sbr get_Bnd_Grid):", " Error I/O:  0", " >>>>> Internal solver error # 102"},
       "grid.dat, line 6: block number 2 is outside 1..1"},
      {"repeated coordinate", [](GridSpec& g) { g.blocks[0].y = {0.0, 0.5, 0.5}; },
       {" ERR 0002 (Sbr get_Grid):", " Error I/O:  0", " >>>>> Internal solver error # 102"},
       "grid.dat: block 1, axis y: coordinate 2 (0.5) is not above coordinate 1 (0.5); the coordinates must increase"},
      {"decreasing coordinate", [](GridSpec& g) { g.blocks[0].x = {0.0, 0.75, 0.25, 1.0}; },
       {" ERR 0002 (Sbr get_Grid):", " Error I/O:  0", " >>>>> Internal solver error # 102"},
       "grid.dat: block 1, axis x: coordinate 2 (0.25) is not above coordinate 1 (0.75); the coordinates must increase"},
      {"file ends early", [](GridSpec& g) { g.blocks[0].nk = 5; },
       {" ERR 0001 (Sbr get_Bnd_Grid):", " Error I/O: -1", " >>>>> Internal solver error # 101"},
       "grid.dat, line 22: the file ends; expected 6 grid-line coordinates along z of block 1"},
      {"repeated block number",
       [](GridSpec& g) { g.blocks.push_back(uniform_block(1, {0.2, 0.2, 0.2}, {0.4, 0.4, 0.4}, {2, 2, 2})); },
       {" ERR 0002 (Sbr get_Bnd_Grid):", padded50(" Repeated number of the block    1"),
        " >>>>> Internal solver error # 102"}},
      {"nested block outside block 1",
       [](GridSpec& g) { g.blocks.push_back(uniform_block(2, {0.5, 0.5, 0.5}, {1.5, 0.9, 0.9}, {2, 2, 2})); },
       {" ERR 0002 (Sbr get_Grid):", padded50(" Block is not inside block 1:    2"),
        " >>>>> Internal solver error # 102"}},
      {"too many cells",
       [](GridSpec& g) {
         g.blocks[0].x = uniform_faces(0, 1, 2000);
         g.blocks[0].y = uniform_faces(0, 1, 2000);
         g.blocks[0].z = uniform_faces(0, 1, 600);
       },
       {" ERR 0002 (Sbr get_Bnd_Grid):", padded50(" Too many grid cells in block    1"),
        " >>>>> Internal solver error # 102"}},
  };
  for (const BadGrid& c : cases) {
    CaseSpec desc = minimal_case();
    c.change(desc.grid);
    const Captured run = run_input(folder, desc, Stage::kGrid);
    EXPECT_TRUE(run.stopped) << c.name;
    EXPECT_EQ(run.status, 102 + (c.expected.back().back() == '1' ? -1 : 0)) << c.name;
    std::vector<std::string> lines = after_echo(run.out);
    if (!c.detail.empty()) {
      // The label and status lines, then the one naming the place, then the stop.
      ASSERT_EQ(lines.size(), 4u) << c.name << "\n" << run.out;
      EXPECT_EQ(lines[2].rfind(" Grid file ", 0), 0u) << lines[2];
      EXPECT_TRUE(lines[2].ends_with(c.detail)) << c.name << "\n" << lines[2];
      lines.erase(lines.begin() + 2);
    }
    EXPECT_EQ(lines, c.expected) << c.name;
  }
}

TEST_F(GridInput, CommentBetweenCountAndCoordinatesIsAReadError) {
  CaseSpec desc = minimal_case();
  desc.grid.raw = "1\n1\n2\n# no comment here\n0\n1\n2\n2\n0\n1\n2\n2\n0\n1\n2\n";
  const Captured run = run_input(folder, desc, Stage::kGrid);
  EXPECT_TRUE(run.stopped);
  const auto lines = after_echo(run.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], " ERR 0001 (Sbr get_Bnd_Grid):");
  // The line that holds a comment where a coordinate must stand, quoted.
  EXPECT_TRUE(lines[2].ends_with("grid.dat, line 4: expected 3 grid-line coordinates along x of block 1; it reads "
                                 "\"# no comment here\""))
      << lines[2];
  EXPECT_EQ(lines[3], " >>>>> Internal solver error # 101");
}

// ---- hybrid cells --------------------------------------------------------------------------

HybridTriangleSpec triangle(std::array<double, 3> p1, std::array<double, 3> p2, std::array<double, 3> p3,
                            std::array<double, 3> normal) {
  return {normal, p1, p2, p3};
}

TEST_F(GridInput, HybridCellsFullAndCut) {
  CaseSpec desc = minimal_case();
  HybridSpec hybrid;
  HybridCellSpec full;  // flag 1 makes it a full cell whatever kind it had
  full.flag = 1;
  full.kind = 2;
  full.i = 2;
  full.j = 1;
  full.k = 2;
  full.owner = 5;
  hybrid.cells.push_back(full);
  HybridCellSpec cut;
  cut.kind = 3;
  cut.i = cut.j = cut.k = 1;
  cut.triangles = {triangle({0, 0, 0.25}, {0.5, 0, 0.25}, {0, 0.5, 0.25}, {0, 0, 1}),
                   triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 1}),  // degenerate: dropped
                   triangle({0.5, 0, 0.25}, {0.5, 0.5, 0.25}, {0, 0.5, 0.25}, {0, 0, 2})};
  cut.closing_value = 7.5;
  hybrid.cells.push_back(cut);
  desc.hybrid = hybrid;
  const Captured run = run_input(folder, desc, Stage::kGrid);
  ASSERT_FALSE(run.stopped) << run.out;
  solver::HybridCells& h = hybrid_cells();
  ASSERT_EQ(h.NHybridCells, 2);
  EXPECT_EQ(h.NFullHybrid, 1);
  const HybridCell& a = h(1);
  EXPECT_EQ(a.kind, 5);
  // The preset of kind 2 (as read) puts the reference point on the x face.
  EXPECT_DOUBLE_EQ(a.refPoint[0], 1.0);
  EXPECT_DOUBLE_EQ(a.box[0], 0.25);
  EXPECT_DOUBLE_EQ(a.box[1], 0.75);
  EXPECT_DOUBLE_EQ(a.refPoint[2], 0.75);
  const HybridCell& b = h(2);
  EXPECT_EQ(b.ntri, 2);
  EXPECT_DOUBLE_EQ(b.area[0][2], 0.125);
  EXPECT_DOUBLE_EQ(b.plane[1], -0.5);  // d = -(p1 . n) with the file's normal (0, 0, 2)
  EXPECT_DOUBLE_EQ(b.box[0], 0.0);
  EXPECT_DOUBLE_EQ(b.box[1], 0.5);
  EXPECT_DOUBLE_EQ(b.refPoint[0], (0 + 0.5 + 0 + 0.5 + 0.5 + 0) / 6.0);
  EXPECT_DOUBLE_EQ(b.closing, 7.5);
  EXPECT_EQ(b.extra[1], -1);
}

TEST_F(GridInput, HybridCellChecks) {
  struct Case {
    const char* name;
    void (*change)(HybridSpec&);
    std::vector<std::string> expected;
    int status;
  } cases[] = {
      {"cell outside block 1", [](HybridSpec& h) { h.cells[0].i = 3; },
       {" ERR 0002 (Sbr Read_HybridCells):", padded50(" Hybrid cell outside block 1, record       1"),
        " >>>>> Internal solver error # 102"},
       102},
      {"negative triangle count", [](HybridSpec& h) { h.cells[0].triangle_count = -1; },
       {" ERR 0002 (Sbr Read_HybridCells):", padded50(" Wrong number of triangles, hybrid cell       1"),
        " >>>>> Internal solver error # 102"},
       102},
      {"negative record count", [](HybridSpec& h) { h.record_count = -3; },
       {" ERR 0002 (Sbr Read_HybridCells):", padded50(" Wrong number of hybrid cells:      -3"),
        " >>>>> Internal solver error # 102"},
       102},
      {"full cell without owner",
       [](HybridSpec& h) {
         h.cells[0].flag = 1;
         h.cells[0].owner = 0;
       },
       {" >>>>> Internal solver error #  66"},
       66},
      {"triangle off its plane",
       [](HybridSpec& h) {
         h.cells[0].triangles = {triangle({0, 0, 0.25}, {0.5, 0, 0.25}, {0, 0.5, 0.2500021}, {0, 0, 1})};
       },
       {"Bad tri:     1    1  2.10000E-06"},
       1},
      {"file ends early", [](HybridSpec& h) { h.record_count = 2; },
       {" ERR 0001 (Sbr Read_HybridCells):", " Error I/O: -1", " >>>>> Internal solver error # 101"},
       101},
  };
  for (const Case& c : cases) {
    CaseSpec desc = minimal_case();
    HybridSpec hybrid;
    hybrid.cells.push_back(HybridCellSpec{});
    c.change(hybrid);
    desc.hybrid = hybrid;
    const Captured run = run_input(folder, desc, Stage::kGrid);
    EXPECT_TRUE(run.stopped) << c.name;
    EXPECT_EQ(run.status, c.status) << c.name;
    auto lines = after_echo(run.out);
    if (c.status == 1 && !lines.empty()) lines[0] = lines[0].substr(0, 22) + lines[0].substr(22, 11);
    EXPECT_EQ(lines, c.expected) << c.name;
  }
}

TEST_F(GridInput, NoHybridFileMeansNoHybridCells) {
  const Captured run = run_input(folder, minimal_case(), Stage::kGrid);
  ASSERT_FALSE(run.stopped);
  EXPECT_EQ(hybrid_cells().NHybridCells, 0);
}

}  // namespace
}  // namespace solver::testing
