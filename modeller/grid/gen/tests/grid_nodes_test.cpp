#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "modeller/grid/gen/grid_nodes.hpp"
#include "modeller/grid/gen/approximation.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace {

void Fill(CGridNodesArray& a, std::initializer_list<double> xs) {
  for (double x : xs) a.InsertNode(std::make_unique<CAnchorGridNode>(x), 0.0, false);
  a.Renumber();
}

TEST(GridNodes, InsertionWithinTheToleranceIsRefusedOrReplaces) {
  CGridNodesArray a;
  Fill(a, {0.0, 1.0});
  // Exactly at the tolerance: refused; just beyond: placed before the node.
  EXPECT_EQ(a.InsertNode(std::make_unique<CEditableGridNode>(1.0 - 0.125), 0.125, false), -1);
  EXPECT_EQ(a.InsertNode(std::make_unique<CEditableGridNode>(1.0 - 0.125 - 1e-9), 0.125, false), 1);
  EXPECT_EQ(a.Count(), 3);
  EXPECT_EQ(a.InsertNode(std::make_unique<CFixedGridNode>(1.0), 0.01, true), 2);
  EXPECT_EQ(a.At(2)->GetKind(), node_kinds::kFixed);
  EXPECT_EQ(a.InsertNode(std::make_unique<CEditableGridNode>(5.0), 0.01, false), 3);
}

// The insertion as a walk from the front would place it: before the first node past x + tol,
// refused (or replacing) at the first within tol. Coordinates as bits, so that no-numbers compare.
struct Line {
  double coord;
  std::uint32_t kind;
  bool operator==(const Line& o) const {
    return kind == o.kind && (coord == o.coord || (std::isnan(coord) && std::isnan(o.coord)));
  }
};

std::int32_t WalkInsert(std::vector<Line>& lines, Line line, double tol, bool replace) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double c = lines[i].coord;
    if (c > line.coord + tol) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), line);
      return static_cast<std::int32_t>(i);
    }
    if (line.coord - tol <= c) {
      if (!replace) return -1;
      lines[i] = line;
      return static_cast<std::int32_t>(i);
    }
  }
  lines.push_back(line);
  return static_cast<std::int32_t>(lines.size()) - 1;
}

std::vector<Line> LinesOf(const CGridNodesArray& a) {
  std::vector<Line> out;
  for (std::int32_t i = 0; i < a.Count(); ++i) out.push_back({a.Coord(i), a.At(i)->GetKind()});
  return out;
}

// Random arrays, sorted and not (lines put at any index, moved, shifted, removed between the
// insertions), with lines on a coarse lattice so that many fall exactly on, just inside and just
// outside a tolerance of one already there, and tolerances of zero, below zero and no number.
TEST(GridNodes, InsertionPlacesEveryLineWhereTheWalkFromTheFrontDid) {
  std::mt19937 random(149);
  const double kTols[] = {0.0, 0.25, 0.125, 0.5, 1e-12, -0.125, std::numeric_limits<double>::quiet_NaN()};
  std::uniform_int_distribution<int> lattice(-8, 8), tol_of(0, 6), percent(0, 99);
  int refused = 0, replaced = 0, unsorted = 0;
  for (int trial = 0; trial < 300; ++trial) {
    CGridNodesArray a;
    for (int op = 0; op < 80; ++op) {
      const int what = percent(random);
      const double tol = kTols[tol_of(random)];
      double x = 0.25 * lattice(random);
      if (a.Count() > 0 && percent(random) < 50) {
        // On, or a step either side of, a line's reach.
        const double c = a.Coord(std::uniform_int_distribution<int>(0, a.Count() - 1)(random));
        const double t = std::isnan(tol) ? 0.25 : tol;
        const double base[] = {c, c - t, c + t};
        x = base[percent(random) % 3];
        if (percent(random) < 50) x = std::nextafter(x, percent(random) < 50 ? -INFINITY : INFINITY);
      }
      if (percent(random) < 2) x = std::numeric_limits<double>::quiet_NaN();
      if (what < 8 && a.Count() > 0) {
        a.InsertNodeAt(std::uniform_int_distribution<int>(0, a.Count())(random), std::make_unique<CFixedGridNode>(x));
        continue;
      }
      if (what < 11 && a.Count() > 0) {
        a.DeleteNodeAt(std::uniform_int_distribution<int>(0, a.Count() - 1)(random));
        continue;
      }
      if (what < 14 && a.Count() > 1) {
        a.MoveNode(std::uniform_int_distribution<int>(0, a.Count() - 1)(random), x, 0.0);
        continue;
      }
      if (what < 16) {
        a.ShiftKinds(0.25 * lattice(random), node_kinds::kFixed);
        continue;
      }
      if (what < 17) {
        a.RemoveKinds(node_kinds::kFixed);
        continue;
      }
      const bool replace = percent(random) < 20;
      std::vector<Line> expect = LinesOf(a);
      const bool fixed = percent(random) < 30;
      const std::uint32_t kind = fixed ? node_kinds::kFixed : node_kinds::kEditable;
      const std::int32_t want = WalkInsert(expect, {x, kind}, tol, replace);
      std::unique_ptr<CGridNode> node;
      if (fixed)
        node = std::make_unique<CFixedGridNode>(x);
      else
        node = std::make_unique<CEditableGridNode>(x);
      const std::vector<Line> before = LinesOf(a);
      ASSERT_EQ(a.InsertNode(std::move(node), tol, replace), want)
          << "trial " << trial << " op " << op << " x " << x << " tol " << tol << " replace " << replace;
      ASSERT_EQ(LinesOf(a), expect) << "trial " << trial << " op " << op;
      refused += want < 0 ? 1 : 0;
      replaced += replace && want >= 0 && expect.size() == before.size() ? 1 : 0;
      for (std::size_t i = 1; i < before.size(); ++i)
        if (before[i].coord < before[i - 1].coord) {
          ++unsorted;
          break;
        }
    }
  }
  // The table reached every road: refusals, replacements and arrays out of order.
  EXPECT_GT(refused, 500);
  EXPECT_GT(replaced, 100);
  EXPECT_GT(unsorted, 1000);
}

// Lines put into an axis of 4,096 lines look at about the logarithm of its length each, not at
// the lines before their place (a board's channels had cost the whole axis each).
TEST(GridNodes, AnInsertionLooksAtTheLogarithmOfTheLinesNotAtThemAll) {
  CGridNodesArray a;
  for (int i = 0; i < 4096; ++i) a.InsertNode(std::make_unique<CAnchorGridNode>(i), 0.0, false);
  const std::int64_t start = a.InsertionProbes();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> where(0.0, 4096.0);
  int placed = 0;
  for (int i = 0; i < 1000; ++i) placed += a.InsertNode(std::make_unique<CEditableGridNode>(where(random)), 1e-6, false) >= 0;
  EXPECT_EQ(placed, 1000);
  const double per_line = static_cast<double>(a.InsertionProbes() - start) / 1000.0;
  EXPECT_LE(per_line, 16.0);  // log2(5,096) is 12.3; the walk looked at 2,500 on average
  EXPECT_GE(per_line, 1.0);
}

TEST(GridNodes, CellLookupAndNearestNodes) {
  CGridNodesArray a;
  Fill(a, {0.0, 1.0, 3.0});
  EXPECT_EQ(a.FindCell(0.0), 0);
  EXPECT_EQ(a.FindCell(1.0), 1);  // an interior line belongs to the cell above it
  EXPECT_EQ(a.FindCell(3.0), -1);
  EXPECT_EQ(a.FindCell(-0.1), -1);
  EXPECT_EQ(a.FindNearestNode(1.9, node_kinds::kAll), 1);
  EXPECT_EQ(a.FindNearestNode(1.9, node_kinds::kEditable), -1);
  EXPECT_EQ(a.FindNodeNear(2.95, 0.1, node_kinds::kAnchor, -1), 2);
  EXPECT_EQ(a.FindNodeNear(2.95, 0.1, node_kinds::kAnchor, 2), -1);
}

// Edges in no order: one within the tolerance of a line joins it, else it makes its own line;
// each edge goes to its nearest line, the lower of two equally near ones; a zone's own sides
// keep their node apart.
TEST(GridNodes, AnchorsTakeEdgesOutsideTheToleranceAndEachEdgeItsNearestLine) {
  struct Edge {
    double at;
    double line;  // the line it ends on
  };
  const Edge edges[] = {{5, 5},       {0, 0},       {1.5, 1.5},  {0.75, 0},  // halfway: the lower
                        {2.25, 1.5},  {-0.875, 0},  {3.5, 3.5},  {4.25, 3.5},  // halfway again
                        {1.0, 1.5},   {6.0, 5},     {5.25, 5}};
  std::vector<CApproxEdge> plain(std::size(edges));
  CApproxEdgeZone side;
  side.coord = 4.75;
  std::vector<CGridNodesArray::AnchorEntry> entries;
  for (std::size_t i = 0; i < std::size(edges); ++i) {
    plain[i].coord = edges[i].at;
    entries.push_back({&plain[i], false});
  }
  entries.push_back({&side, true});
  CGridNodesArray a;
  a.BuildAnchors(entries, 1.0);
  EXPECT_EQ(a.GetCoordinates(), (std::vector<double>{0, 1.5, 3.5, 5}));
  for (std::int32_t i = 0; i < a.Count(); ++i) EXPECT_EQ(a.At(i)->index, i);
  for (std::size_t i = 0; i < std::size(edges); ++i) {
    ASSERT_NE(plain[i].node, nullptr) << edges[i].at;
    EXPECT_EQ(plain[i].node->coord, edges[i].line) << edges[i].at;
  }
  ASSERT_NE(side.own_node, nullptr);
  EXPECT_EQ(side.own_node->coord, 5);
  EXPECT_EQ(side.node, nullptr);
}

TEST(GridNodes, MovingKeepsOrderAndRefusesACrowdedPlace) {
  CGridNodesArray a;
  Fill(a, {0.0, 1.0, 2.0, 3.0});
  EXPECT_EQ(a.MoveNode(1, 2.5, 0.1), 2);
  EXPECT_EQ(a.GetCoordinates(), (std::vector<double>{0.0, 2.0, 2.5, 3.0}));
  EXPECT_EQ(a.MoveNode(2, 2.05, 0.1), 2);  // a line lies within the tolerance: nothing moves
  EXPECT_EQ(a.Coord(2), 2.5);
}

TEST(GridNodes, MergingDropsListNodesOnExistingLines) {
  CGridNodesArray a;
  Fill(a, {0.0, 0.5, 1.0});
  std::vector<std::unique_ptr<CGridNode>> list;
  list.push_back(std::make_unique<CEditableGridNode>(0.25));
  list.push_back(std::make_unique<CEditableGridNode>(0.5 + 1e-7));
  list.push_back(std::make_unique<CEditableGridNode>(0.75));
  a.MergeNodes(list, 8e-7, false);
  EXPECT_EQ(a.GetCoordinates(), (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
  EXPECT_EQ(a.At(2)->GetKind(), node_kinds::kAnchor);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->coord, 0.5 + 1e-7);
}

TEST(GridNodes, SplittingCells) {
  struct Case {
    const char* what;
    std::int32_t count;
    double min_step;
    std::vector<double> expect;
  };
  const Case cases[] = {
      {"three parts", 2, 0.0, {0.0, 1.0 / 3, 2.0 / 3, 1.0}},
      {"minimum step lowers the parts", 9, 0.3, {0.0, 1.0 / 3, 2.0 / 3, 1.0}},
      {"minimum step longer than the cell", 3, 2.0, {0.0, 1.0}},
  };
  for (const Case& c : cases) {
    CGridNodesArray a;
    Fill(a, {0.0, 1.0});
    a.SplitCell(0, c.count, c.min_step);
    const auto got = a.GetCoordinates();
    ASSERT_EQ(got.size(), c.expect.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expect[i], 1e-15) << c.what;
  }
  CGridNodesArray b;
  Fill(b, {0.0, 1.0});
  EXPECT_EQ(b.AddLinesToRange(0, 1, 2, 0.0), 2);
  EXPECT_EQ(b.Count(), 4);
  EXPECT_NEAR(b.Coord(1), 1.0 / 3, 1e-15);
  // Several cells: the longest pieces get the lines.
  CGridNodesArray c;
  Fill(c, {0.0, 1.0, 4.0});
  EXPECT_EQ(c.AddLinesToRange(0, 2, 3, 0.0), 2);
  EXPECT_EQ(c.GetCoordinates(), (std::vector<double>{0.0, 1.0, 2.0, 3.0, 4.0}));
  CGridNodesArray d;
  Fill(d, {0.0, 1.0, 1.25});
  EXPECT_EQ(d.SplitLargeCells(0, 2, 0.3, 0.0), 2);
  EXPECT_NEAR(d.Coord(1), 1.0 / 3, 1e-15);
}

TEST(GridNodes, InsertedLinePatterns) {
  struct Case {
    std::int32_t kind, count;
    double ratio;
    std::vector<double> expect;
  };
  const Case cases[] = {
      {0, 3, 1.0, {0.0, 0.25, 0.5, 0.75, 1.0}},
      {1, 2, 2.0, {0.0, 1.0 / 7, 3.0 / 7, 1.0}},
      {2, 2, 2.0, {0.0, 4.0 / 7, 6.0 / 7, 1.0}},
      {3, 1, 1.0, {0.0, 0.5, 1.0}},
  };
  for (const Case& c : cases) {
    CGridNodesArray a;
    Fill(a, {0.0, 1.0});
    CGridInsSettings settings;
    settings.Kind = c.kind;
    settings.Count = c.count;
    settings.Ratio = c.ratio;
    a.InsertLines(0, settings, 0.0);
    const auto got = a.GetCoordinates();
    ASSERT_EQ(got.size(), c.expect.size()) << c.kind;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expect[i], 1e-12) << c.kind;
  }
}

TEST(GridNodes, DistributionReachesTheTargetWithinTheRatio) {
  for (double length : {0.2, 0.1, 0.05}) {
    CGridNodesArray a;
    Fill(a, {0.0, length});
    TNodesDistribAxis axis;  // 20 cells, ratio 1.2
    a.Distribute(axis);
    ASSERT_EQ(a.Count(), 21) << length;
    for (std::int32_t i = 1; i + 1 < a.Count(); ++i) {
      const double lo = a.Coord(i) - a.Coord(i - 1), hi = a.Coord(i + 1) - a.Coord(i);
      EXPECT_LE(std::max(lo, hi) / std::min(lo, hi), 1.2 + 1e-9) << length << " at " << i;
    }
    // Symmetric about the middle: fine at both walls.
    EXPECT_NEAR(a.Coord(1) - a.Coord(0), a.Coord(20) - a.Coord(19), 1e-12);
  }
}

TEST(GridNodes, DistributionWithEnoughCellsAddsOnlyWhereTheLargestStepFits) {
  CGridNodesArray a;
  for (int i = 0; i <= 30; ++i) a.InsertNode(std::make_unique<CAnchorGridNode>(i / 30.0), 0.0, false);
  a.Renumber();
  a.Distribute(TNodesDistribAxis{});
  EXPECT_EQ(a.Count(), 31);
}

TEST(GridNodes, JoiningWithoutToleranceKeepsEveryAnchor) {
  CGridNodesArray a;
  Fill(a, {0.0, 1e-5, 1.0});
  CGridGenSettings settings;
  settings.ATolerance.Data = {0, 0, 0};
  a.JoinAnchors(settings);
  EXPECT_EQ(a.Count(), 3);
}

TEST(GridNodes, KindRuleRefusesChannelsAgainstSymmetrySides) {
  EXPECT_EQ(KindInteraction(kPropsSBL, kPropsESW), 2);
  EXPECT_EQ(KindInteraction(kPropsSMO, kPropsSBL), 3);
  EXPECT_EQ(KindInteraction(kPropsSBL, kPropsSBL), 1);
  EXPECT_EQ(KindInteraction(-1, 0), 0);
}

}  // namespace
}  // namespace modeller
