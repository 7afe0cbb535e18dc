// The turbulence sweeps' runs: for every entry of a block whose bodies share their start planes
// by the hundred, overlap in pairs and lie under porous copies, whether an earlier element
// reaches a line is the rule's (an earlier element other than the block, with the same start,
// covering the line), for every line through the entry's box and one beyond each side; and
// preparing an entry's lines looks at about one other entry, not at all the earlier ones.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "elements/earlier_starts.hpp"
#include "elements/element_lists.hpp"
#include "turbulence/tests/turb_model.hpp"
#include "turbulence/turb_block.hpp"

namespace solver {
namespace {

using testing::TurbBlock;
using testing::TurbBody;

TurbBlock crowded_block() {
  TurbBlock b{testing::Faces(64, 0.0, 6.4), testing::Faces(64, 0.0, 6.4), testing::Faces(8, 0.0, 0.8), {}, {}};
  for (int bi = 0; bi < 16; ++bi)
    for (int bj = 0; bj < 16; ++bj) {
      const int n = static_cast<int>(b.bodies.size());
      const TurbBody body{kCellSolid, 4 * bi + 1, 4 * bi + 2, 4 * bj + 1, 4 * bj + 2, 2, 3};
      if (n % 11 == 0) b.bodies.push_back({kCellPorous, body.i1, body.i2, body.j1, body.j2, body.k1, body.k2});
      b.bodies.push_back(body);
      if (n % 7 == 0) b.bodies.push_back({kCellSolid, body.i1, body.i2, body.j1 + 1, body.j2 + 1, body.k1, body.k2});
    }
  return b;
}

std::array<int, 3> lo_of(const VolElem& v) { return {v.iBeg, v.jBeg, v.kBeg}; }
std::array<int, 3> hi_of(const VolElem& v) { return {v.iEnd, v.jEnd, v.kEnd}; }
int start_of(const VolElem& v, int a) { return v.kind == kVolBlock ? lo_of(v)[a] : hi_of(v)[a] + 1; }

// The rule itself, over every earlier entry.
bool reached_by_rule(std::int32_t e, int axis, const std::array<int, 3>& c) {
  const VolElem& v = VolElemList(e, 1);
  for (std::int32_t f = 1; f < e; ++f) {
    const VolElem& o = VolElemList(f, 1);
    if (o.kind == kVolBlock || start_of(o, axis) != start_of(v, axis)) continue;
    bool covers = true;
    for (int d = 0; d < 3; ++d)
      if (d != axis && (c[d] < lo_of(o)[d] || c[d] > hi_of(o)[d])) covers = false;
    if (covers) return true;
  }
  return false;
}

TEST(EntryLines, EveryLineIsReachedAsTheRuleSays) {
  testing::Build_TurbModel({crowded_block()}, 3);
  const std::int32_t count = turb::Entry_Count();
  int reached = 0, asked = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const int p = (axis + 1) % 3, q = (axis + 2) % 3;
    for (std::int32_t e = 1; e <= count; ++e) {
      const turb::EntryLines lines = turb::Entry_Lines(e, axis);
      const VolElem& v = VolElemList(e, 1);
      EXPECT_EQ(lines.start, start_of(v, axis));
      for (int cp = lo_of(v)[p] - 1; cp <= hi_of(v)[p] + 1; ++cp)
        for (int cq = lo_of(v)[q] - 1; cq <= hi_of(v)[q] + 1; ++cq) {
          std::array<int, 3> c{};
          c[p] = cp, c[q] = cq;
          const bool rule = reached_by_rule(e, axis, c);
          ASSERT_EQ(turb::Reached_Earlier(lines, axis, c), rule) << "entry " << e << " axis " << axis << " at " << cp << " " << cq;
          reached += rule;
          ++asked;
        }
    }
  }
  EXPECT_GT(asked, 10000);
  EXPECT_GT(reached, 100);
}

TEST(EntryLines, PreparingAnEntryLooksAtAboutOneOther) {
  testing::Build_TurbModel({crowded_block()}, 3);
  const std::int32_t count = turb::Entry_Count();
  ASSERT_GT(count, 300);
  Clear_EarlierStartsScanned();
  std::int64_t prepared = 0;
  for (int sweep = 0; sweep < 2; ++sweep)
    for (int axis = 0; axis < 3; ++axis)
      for (std::int32_t e = 1; e <= count; ++e) {
        (void)turb::Entry_Lines(e, axis);
        ++prepared;
      }
  // Looking for an earlier twin costs up to count / 2 an entry.
  EXPECT_LT(EarlierStarts_Scanned(), 4 * prepared) << EarlierStarts_Scanned() / prepared << " an entry";
}

}  // namespace
}  // namespace solver
