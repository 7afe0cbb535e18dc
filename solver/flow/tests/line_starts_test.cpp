// Where the sweeps start their lines: every entry's answer, for every line through its box and
// one beyond on each side, is the rule's (a line is taken when an earlier entry that is not
// porous starts at the same cell and covers it), on a block whose bodies share their start
// planes by the hundred, overlap in pairs and lie under porous copies; and preparing an entry
// looks at about one other entry, not at all the earlier ones.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "elements/earlier_starts.hpp"
#include "elements/element_lists.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "testing/test_model.hpp"

namespace solver::flow {
namespace {

struct Box {
  std::int32_t kind;
  std::array<int, 3> lo, hi;
};

// A 64 x 64 x 8 block holding 16 x 16 bodies of 2 x 2 x 2 cells on a pitch of 4 (a column of 16
// shares its start along x, a row along y, all 256 along z), every seventh with a copy one cell
// over along y (overlapping it, the same start along x and z) and every eleventh under a porous
// copy of itself.
std::vector<Box> crowded_bodies() {
  std::vector<Box> boxes;
  for (int bi = 0; bi < 16; ++bi)
    for (int bj = 0; bj < 16; ++bj) {
      const Box b{kVolSolid, {4 * bi + 1, 4 * bj + 1, 2}, {4 * bi + 2, 4 * bj + 2, 3}};
      const int n = static_cast<int>(boxes.size());
      if (n % 11 == 0) boxes.push_back({kVolPorous, b.lo, b.hi});
      boxes.push_back(b);
      if (n % 7 == 0) boxes.push_back({kVolSolid, {b.lo[0], b.lo[1] + 1, b.lo[2]}, {b.hi[0], b.hi[1] + 1, b.hi[2]}});
    }
  return boxes;
}

void build(const std::vector<Box>& bodies) {
  testing::TestModel()
      .box({64, 64, 8})
      .count(&GridBlock::N_VOLEL, 1, static_cast<std::int32_t>(bodies.size()) + 1)
      .count(&GridBlock::N_SOLID, 1, static_cast<std::int32_t>(bodies.size()))
      .build();
  VolElem& block = VolElemList(1, 1);
  block.kind = kVolBlock;
  block.iBeg = block.jBeg = block.kBeg = 1;
  block.iEnd = 64, block.jEnd = 64, block.kEnd = 8;
  for (std::size_t n = 0; n < bodies.size(); ++n) {
    VolElem& v = VolElemList(static_cast<std::int32_t>(n) + 2, 1);
    v.kind = bodies[n].kind;
    v.iBeg = bodies[n].lo[0], v.jBeg = bodies[n].lo[1], v.kBeg = bodies[n].lo[2];
    v.iEnd = bodies[n].hi[0], v.jEnd = bodies[n].hi[1], v.kEnd = bodies[n].hi[2];
  }
}

int start_of(const VolElem& v, int a) {
  const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
  return v.kind == kVolBlock ? lo[a] : hi[a] + 1;
}

// The rule itself, over every earlier entry.
bool taken_by_rule(std::int32_t e, int a, int p, int q) {
  const VolElem& v = VolElemList(e, 1);
  for (std::int32_t f = 1; f < e; ++f) {
    const VolElem& o = VolElemList(f, 1);
    const int lo[3] = {o.iBeg, o.jBeg, o.kBeg}, hi[3] = {o.iEnd, o.jEnd, o.kEnd};
    const int pa = (a + 1) % 3, qa = (a + 2) % 3;
    if (o.kind != kVolPorous && start_of(o, a) == start_of(v, a) && p >= lo[pa] && p <= hi[pa] && q >= lo[qa] &&
        q <= hi[qa])
      return true;
  }
  return false;
}

TEST(LineStarts, EveryLineIsTakenAsTheRuleSays) {
  const std::vector<Box> bodies = crowded_bodies();
  build(bodies);
  const std::int32_t count = grid().N_VOLEL[1];
  int taken = 0, asked = 0;
  for (int a = 0; a < 3; ++a)
    for (std::int32_t e = 1; e <= count; ++e) {
      const VolElem& v = VolElemList(e, 1);
      const LineStarts starts(1, e, a);
      EXPECT_EQ(starts.skip(), v.kind == kVolPorous);
      if (starts.skip()) continue;
      EXPECT_EQ(starts.start(), start_of(v, a));
      const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
      const int pa = (a + 1) % 3, qa = (a + 2) % 3;
      // The entry's lines, one beyond each side, and a few far from it (the block's corners).
      std::vector<std::array<int, 2>> lines = {{1, 1}, {64, 8}, {1, 64}, {8, 1}};
      for (int p = lo[pa] - 1; p <= hi[pa] + 1; ++p)
        for (int q = lo[qa] - 1; q <= hi[qa] + 1; ++q) lines.push_back({p, q});
      for (const auto& [p, q] : lines) {
        const bool rule = taken_by_rule(e, a, p, q);
        ASSERT_EQ(starts.taken(p, q), rule) << "entry " << e << " axis " << a << " line " << p << " " << q;
        taken += rule;
        ++asked;
      }
    }
  // The layout is what the comparison needs: many lines asked, the overlaps' lines taken.
  EXPECT_GT(asked, 10000);
  EXPECT_GT(taken, 100);
}

TEST(LineStarts, PreparingAnEntryLooksAtAboutOneOther) {
  build(crowded_bodies());
  const std::int32_t count = grid().N_VOLEL[1];
  Clear_EarlierStartsScanned();
  std::int64_t prepared = 0;
  // Two sweeps along each axis, as a pass makes them: the index is formed once an axis.
  for (int sweep = 0; sweep < 2; ++sweep)
    for (int a = 0; a < 3; ++a)
      for (std::int32_t e = 1; e <= count; ++e) {
        const LineStarts starts(1, e, a);
        if (!starts.skip()) ++prepared;
      }
  ASSERT_GT(count, 300);
  // Each entry looking at the earlier ones costs count / 2 an entry.
  EXPECT_LT(EarlierStarts_Scanned(), 4 * prepared) << EarlierStarts_Scanned() / prepared << " an entry";
}

// An entry changed after the index was formed is seen by the next sweep: the body moved onto
// another's start plane shares its lines from then on.
TEST(LineStarts, AChangedEntryRenewsTheIndex) {
  std::vector<Box> bodies = {{kVolSolid, {2, 2, 2}, {3, 3, 3}}, {kVolSolid, {6, 2, 2}, {7, 3, 3}}};
  build(bodies);
  EXPECT_FALSE(LineStarts(1, 3, 0).taken(2, 2));
  VolElemList(3, 1).iBeg = 2, VolElemList(3, 1).iEnd = 3;
  for (std::int32_t e = 1; e <= 2; ++e) (void)LineStarts(1, e, 0);
  EXPECT_TRUE(LineStarts(1, 3, 0).taken(2, 2));
}

}  // namespace
}  // namespace solver::flow
