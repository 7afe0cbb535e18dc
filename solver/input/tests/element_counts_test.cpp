// The first pass over the elements file: counts per block, maxima and their checks.
#include "input_fixture.hpp"

namespace solver::testing {
namespace {


class ElementCountsTest : public ::testing::Test {
 protected:
  Captured run(const CaseSpec& desc) { return run_input(folder, desc, Stage::kElementCounts); }
  static CaseSpec two_blocks() {
    CaseSpec desc = minimal_case();
    desc.grid.blocks[0] = uniform_block(1, {0, 0, 0}, {1, 1, 1}, {10, 20, 30});
    desc.grid.blocks.push_back(uniform_block(2, {0.2, 0.2, 0.2}, {0.6, 0.6, 0.6}, {2, 2, 2}));
    ElementBlockSpec b1, b2;
    b1.number = 1;
    b2.number = 2;
    desc.elements.blocks = {b2, b1};  // blocks may stand in any order
    return desc;
  }
  RunFolder folder;
};

TEST_F(ElementCountsTest, CountsSumsAndMaxima) {
  CaseSpec desc = two_blocks();
  ElementCounts& c1 = desc.elements.blocks[1].counts;
  c1.solid = 10;
  c1.tec = 2;
  c1.pcm = 3;
  c1.fan = 4;
  c1.cyclic = 2;
  c1.vent = 1;
  c1.bndelem = 5;
  c1.max_table_size = 7;
  desc.elements.blocks[1].records = {"DELPHI", "data", "DELPHI", " VSOLID", "VSOLID", "STUBBLK", "SURFACE"};
  ElementCounts& c2 = desc.elements.blocks[0].counts;
  c2.fan = 9;
  c2.msrc = 1;
  c2.grdblk = 1;
  c2.max_table_size = 3;
  desc.elements.probe_count = 3;
  HybridSpec hybrid;
  HybridCellSpec full;
  full.flag = 1;
  hybrid.cells = {full, full};
  desc.hybrid = hybrid;
  const Captured r = run(desc);
  ASSERT_FALSE(r.stopped) << r.out;
  EXPECT_TRUE(reported(r.out).empty());
  const GridBlock& g = grid();
  EXPECT_EQ(g.N_SOLID[1], 10 + 2 + 3 + 2 + 2);  // coolers, phase-change solids, compact models, full cells
  EXPECT_EQ(g.N_DELPHI[1], 2);
  EXPECT_EQ(g.N_VSOLID[1], 1);  // a line with a blank before the keyword is not counted
  EXPECT_EQ(g.N_STUBBLK[1], 1);
  EXPECT_EQ(g.NSurfaces, 1);
  EXPECT_EQ(g.NStubBlocks, 1);
  EXPECT_EQ(g.N_VOLEL[1], 19 + 1 + 0 + 0 + 1);
  EXPECT_EQ(g.N_VOLEL[2], 0 + 0 + 0 + 1 + 1);
  EXPECT_EQ(g.N_FACEEL[1], 4 + 2 + 1);
  EXPECT_EQ(g.MaxN_SOLID, 15 + 5);  // taken when the boundary elements are read
  EXPECT_EQ(g.MaxN_VOLEL, 5 + 21);
  EXPECT_EQ(g.MaxN_FAN, 9);
  EXPECT_EQ(g.MaxN_FACEEL, 10);
  EXPECT_EQ(g.MaxTableSize, 7);
  EXPECT_EQ(g.NProbes, 3);
  EXPECT_TRUE(g.HasMassSources);
}

TEST_F(ElementCountsTest, SubDomainInputReservesEveryBoundaryFace) {
  CaseSpec desc = two_blocks();
  desc.task.ReadSbdFile = true;
  desc.elements.blocks[1].counts.fan = 1;
  const Captured r = run(desc);
  ASSERT_FALSE(r.stopped) << r.out;
  EXPECT_EQ(grid().N_FAN[1], 2201);
  EXPECT_EQ(grid().N_OPEN[1], 2200);
  EXPECT_EQ(grid().MaxN_WALL, 2200);
  EXPECT_EQ(grid().N_FAN[2], 0);
}

TEST_F(ElementCountsTest, LimitOfTheElementIndex) {
  CaseSpec desc = two_blocks();
  desc.elements.blocks[0].counts.plate = 16777215;
  Captured r = run(desc);
  ASSERT_FALSE(r.stopped) << r.out;
  EXPECT_EQ(grid().MaxN_PLATE, 16777215);
}

struct BadElements {
  const char* name;
  void (*change)(CaseSpec&);
  std::vector<std::string> expected;
};

TEST_F(ElementCountsTest, MalformedElementFilesStop) {
  const std::string label1 = " ERR 0001 (Sbr get_Elms_Num):", label2 = " ERR 0002 (Sbr get_Elms_Num):";
  const std::string stop102 = " >>>>> Internal solver error # 102", stop101 = " >>>>> Internal solver error # 101";
  const BadElements cases[] = {
      {"version 33", [](CaseSpec& s) { s.elements.version = 33; },
       {label2, padded50(" Incorrect versionNumber value."), stop102}},
      {"missing file", [](CaseSpec& s) {
         s.write_elements = false;
         s.run_files[kElementsFile] = "/no-such-folder/no-such-elements.dat";
       },
       {label1, padded50(" Impossible to open the Elements file."),
        " Elements file cannot be opened: /no-such-folder/no-such-elements.dat (No such file or directory)", stop101}},
      {"begin label", [](CaseSpec& s) { s.elements.blocks[0].begin_label = "BEGIN GB"; },
       {label2, padded50(" Begin label of the block not found."), stop102}},
      {"block number", [](CaseSpec& s) { s.elements.blocks[0].number = 3; },
       {label2, padded50(" Wrong number of the block."), stop102}},
      {"repeated block", [](CaseSpec& s) { s.elements.blocks[1].number = 2; },
       {label2, padded50(" Repeated number of the block    2"), stop102}},
      {"count above the limit", [](CaseSpec& s) { s.elements.blocks[0].counts.plate = 16777216; },
       {label2, padded50(" Wrong N_PLATE in block     2"), stop102}},
      {"negative count", [](CaseSpec& s) { s.elements.blocks[1].counts.hsrc = -1; },
       {label2, padded50(" Wrong N_HSRC in block     1"), stop102}},
      {"cooler count", [](CaseSpec& s) { s.elements.blocks[1].counts.tec = -5; },
       {label2, padded50(" Incorrect N_TEC in block     1"), stop102}},
      {"cyclic in a nested block", [](CaseSpec& s) { s.elements.blocks[0].counts.cyclic = 2; },
       {label2, padded50(" Not even number of CYCLIC    2"), stop102}},
      {"odd cyclic", [](CaseSpec& s) { s.elements.blocks[1].counts.cyclic = 3; },
       {label2, padded50(" Not even number of CYCLIC    1"), stop102}},
      {"negative cyclic", [](CaseSpec& s) { s.elements.blocks[1].counts.cyclic = -2; },
       {label2, padded50(" Wrong N_CYCLIC in block     1"), stop102}},
      {"boundary elements", [](CaseSpec& s) { s.elements.blocks[1].counts.bndelem = 20000000; },
       {label2, padded50(" Wrong N_BNDELEM in block     1"), stop102}},
      {"table size", [](CaseSpec& s) { s.elements.blocks[1].counts.max_table_size = 0; },
       {label2, padded50(" Incorrect Max. Table Size value."), stop102}},
      {"probes", [](CaseSpec& s) { s.elements.probe_count = -1; },
       {label2, padded50(" Wrong Number of PROBEs in block     1"), stop102}},
      {"no ENDGB", [](CaseSpec& s) { s.elements.blocks[1].end_label = false; },
       {label1, " Error I/O: -1", stop101}},
  };
  for (const BadElements& c : cases) {
    CaseSpec desc = two_blocks();
    c.change(desc);
    const Captured r = run(desc);
    EXPECT_TRUE(r.stopped) << c.name;
    EXPECT_EQ(reported(r.out), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace solver::testing
