#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "fields/scalar_field.hpp"

namespace viewer {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::unique_ptr<CGrid> UnitCube() {
  auto g = std::make_unique<CGrid>();
  g->SetAxis(0, {0, 1});
  g->SetAxis(1, {0, 1});
  g->SetAxis(2, {0, 2});
  return g;
}

// The first positions of the smallest and largest values in node order, NaN passed over.
std::pair<std::size_t, std::size_t> PlainScan(const NodeValues& values) {
  std::size_t lo = values.size(), hi = lo;
  for (std::size_t q = 0; q < values.size(); ++q) {
    const float x = values[q];
    if (std::isnan(x)) continue;
    if (lo == values.size() || x < values[lo]) lo = q;
    if (hi == values.size() || x > values[hi]) hi = q;
  }
  return {lo, hi};
}

// Node q of a grid of unit spacing from the origin, ni x nj nodes a layer.
Point3 NodePoint(std::size_t q, std::size_t ni, std::size_t nj) {
  return Point3{static_cast<double>(q % ni), static_cast<double>(q / ni % nj), static_cast<double>(q / (ni * nj))};
}

TEST(ScalarField, RangeAndPointValuesUseValidNodesOnly) {
  auto grid = UnitCube();
  CSVarDescriptor t;
  t.SetName("T", 14);
  CScalarFieldContainer fields(grid.get());
  CScalarField* f = fields.AddField(&t);
  CScalarFieldBlock* b = f->AddBlock(*grid);
  ASSERT_TRUE(b);
  EXPECT_FALSE(f->AddBlock(*grid));
  // Value = 10 * x + 100 * z, one corner (1, 1, 1) without a value.
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i) b->values[b->Index(i, j, k)] = static_cast<float>(10 * i + 100 * 2 * k);
  b->values[b->Index(1, 1, 1)] = kNaN;
  fields.Finish();
  ASSERT_EQ(b->mask.size(), 8u);
  EXPECT_EQ(b->mask[7], 0);
  EXPECT_EQ(f->min(), 0.0);
  EXPECT_EQ(f->max(), 210.0);
  EXPECT_EQ(f->max_at(), (Point3{1, 0, 2}));
  EXPECT_TRUE(std::isnan(b->values[7]));  // the value stays as the solver meant it
  double v = 0;
  // On the face z = 0 every corner that weighs is valid: plain interpolation.
  ASSERT_TRUE(f->ValueAt(*grid, {0.5, 0.5, 0}, v));
  EXPECT_DOUBLE_EQ(v, 5.0);
  // At the missing corner the other corners share its weight: the weights left are 0 and the
  // point has no value; near it the valid corners are re-weighted.
  EXPECT_FALSE(f->ValueAt(*grid, {1, 1, 2}, v));
  ASSERT_TRUE(f->ValueAt(*grid, {1, 0.5, 2}, v));
  EXPECT_DOUBLE_EQ(v, 210.0);
  EXPECT_FALSE(f->ValueAt(*grid, {1.5, 0.5, 1}, v));
}

TEST(ScalarField, FieldWithoutNaNHasNoMaskAndMagnitudeIsBuilt) {
  auto grid = UnitCube();
  std::array<CSVarDescriptor, 4> s;
  CVVarDescriptor vel;
  vel.SetName("V", 14);
  EXPECT_EQ(vel.magnitude_caption(), "Velocity Magnitude");
  CScalarFieldContainer fields(grid.get());
  for (int a = 0; a < 3; ++a) {
    vel.components[static_cast<std::size_t>(a)] = &s[static_cast<std::size_t>(a)];
    auto* b = fields.AddField(&s[static_cast<std::size_t>(a)])->AddBlock(*grid);
    for (auto& x : b->values) x = static_cast<float>(a == 0 ? 3 : a == 1 ? 4 : 0);
  }
  CScalarField* m = fields.BuildMagnitudeField(vel, &s[3]);
  ASSERT_TRUE(m);
  fields.Finish();
  EXPECT_TRUE(m->blocks()[0]->mask.empty());
  EXPECT_EQ(m->min(), 5.0);
  EXPECT_EQ(m->max(), 5.0);
  EXPECT_EQ(fields.FindField(&s[3]), m);
}


// The range of a long field against a plain scan in node order (the first extreme wins, NaN is
// no value, infinities are values), with the extremes at and across the ends of the stretches
// the scan works in, ties between stretches, and stretches without any value.
TEST(ScalarField, RangeOfALongFieldIsThatOfAPlainScanInNodeOrder) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  auto grid = std::make_unique<CGrid>();
  std::vector<double> xs(101);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
  grid->SetAxis(0, xs);
  grid->SetAxis(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  grid->SetAxis(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // 101 * 10 * 11 = 11110 nodes
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, float>> set;  // over a background of 1
    bool leading_nan;                                // the first 5000 nodes without value
  };
  const Case cases[] = {
      {"plain", {{7, -3}, {9000, 8}}, false},
      {"extremes at stretch ends", {{2047, -5}, {2048, 9}, {4095, 9}, {4096, -5}}, false},
      {"ties across stretches", {{100, -2}, {3000, -2}, {6000, 4}, {11109, 4}}, false},
      {"signed zeros", {{10, -0.0f}, {20, 0.0f}}, false},
      {"leading stretches without value", {{6000, -1}, {7000, 5}}, true},
      {"infinite values", {{3, kInf}, {4, -kInf}, {5000, kInf}}, false},
      {"last partial stretch", {{11100, -7}, {11109, 7}}, false},
  };
  for (const Case& c : cases) {
    CSVarDescriptor t;
    t.SetName("T", 14);
    CScalarFieldContainer fields(grid.get());
    CScalarField* f = fields.AddField(&t);
    CScalarFieldBlock* b = f->AddBlock(*grid);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->values.size(), 11110u);
    for (float& v : b->values) v = 1;
    if (c.leading_nan)
      for (std::size_t q = 0; q < 5000; ++q) b->values[q] = kNaN;
    for (const auto& [at, value] : c.set) b->values[at] = value;
    const auto [lo, hi] = PlainScan(b->values);
    fields.Finish();
    const auto point = [](std::size_t q) { return NodePoint(q, 101, 10); };
    EXPECT_EQ(f->min(), b->values[lo]) << c.name;
    EXPECT_EQ(f->max(), b->values[hi]) << c.name;
    EXPECT_EQ(std::signbit(f->min()), std::signbit(b->values[lo])) << c.name;
    EXPECT_EQ(f->min_at(), point(lo)) << c.name;
    EXPECT_EQ(f->max_at(), point(hi)) << c.name;
    EXPECT_EQ(b->mask.empty(), !c.leading_nan) << c.name;
  }
}

// A long field is scanned in chunks side by side and merged in node order: the first extreme
// wins across chunks too, and a chunk without any value gives none.
TEST(ScalarField, RangeAcrossChunksIsThatOfAPlainScan) {
  auto grid = std::make_unique<CGrid>();
  std::vector<double> xs(1001), ys(301);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
  for (std::size_t j = 0; j < ys.size(); ++j) ys[j] = static_cast<double>(j);
  grid->SetAxis(0, xs);
  grid->SetAxis(1, ys);
  grid->SetAxis(2, {0, 1});  // 602,602 nodes: four chunks of 131,072 and a part
  const std::size_t chunk = 131072;
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, float>> set;  // over a background of 1
    bool first_chunk_empty;
  };
  const Case cases[] = {
      {"ties in later chunks", {{chunk + 5, -4}, {3 * chunk, -4}, {2 * chunk - 1, 9}, {4 * chunk, 9}}, false},
      {"extremes in the last part", {{602601, -2}, {4 * chunk + 3, 3}}, false},
      {"a first chunk without value", {{chunk, 0.5f}, {chunk + 1, 7}}, true},
  };
  for (const Case& c : cases) {
    CSVarDescriptor t;
    CScalarFieldContainer fields(grid.get());
    CScalarField* f = fields.AddField(&t);
    CScalarFieldBlock* b = f->AddBlock(*grid);
    for (float& v : b->values) v = 1;
    if (c.first_chunk_empty)
      for (std::size_t q = 0; q < chunk; ++q) b->values[q] = kNaN;
    for (const auto& [at, value] : c.set) b->values[at] = value;
    const auto [lo, hi] = PlainScan(b->values);
    fields.Finish();
    const auto point = [](std::size_t q) { return NodePoint(q, 1001, 301); };
    EXPECT_EQ(f->min(), b->values[lo]) << c.name;
    EXPECT_EQ(f->max(), b->values[hi]) << c.name;
    EXPECT_EQ(f->min_at(), point(lo)) << c.name;
    EXPECT_EQ(f->max_at(), point(hi)) << c.name;
    EXPECT_EQ(b->mask.empty(), !c.first_chunk_empty) << c.name;
  }
}

// A piece the reader cannot fill (the file shrank under it) fails the whole fill, whichever
// thread meets it, and leaves no extremes for Finish to take.
TEST(ScalarField, APieceThatCannotBeFilledFailsTheFill) {
  auto grid = std::make_unique<CGrid>();
  std::vector<double> xs(1001), ys(301);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
  for (std::size_t j = 0; j < ys.size(); ++j) ys[j] = static_cast<double>(j);
  grid->SetAxis(0, xs);
  grid->SetAxis(1, ys);
  grid->SetAxis(2, {0, 1});
  CSVarDescriptor t;
  CScalarFieldContainer fields(grid.get());
  CScalarField* f = fields.AddField(&t);
  CScalarFieldBlock* b = f->AddBlock(*grid);
  const auto fill = [](float* v, std::size_t from, std::size_t count) {
    std::fill(v, v + count, 1.0f);
    return from != 2 * CScalarField::kReadPiece;
  };
  EXPECT_FALSE(f->FillInPieces(*b, fill));
  EXPECT_FALSE(b->read_extremes);
}

// A magnitude keeps no values until they are asked for: its range (found over stretches of
// magnitudes made and dropped) is that of the values made later, and the values, their mask and
// their range come out the same when many threads ask at once.
TEST(ScalarField, AMagnitudeHasItsRangeBeforeItsValues) {
  auto grid = std::make_unique<CGrid>();
  std::vector<double> xs(101);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<double>(i);
  grid->SetAxis(0, xs);
  grid->SetAxis(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  grid->SetAxis(2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // 11110 nodes: five stretches and a part
  std::array<CSVarDescriptor, 4> s;
  CVVarDescriptor vel;
  vel.SetName("V", 14);
  CScalarFieldContainer fields(grid.get());
  for (std::size_t a = 0; a < 3; ++a) {
    vel.components[a] = &s[a];
    auto* b = fields.AddField(&s[a])->AddBlock(*grid);
    for (std::size_t q = 0; q < b->values.size(); ++q) b->values[q] = static_cast<float>((q * (a + 3)) % 17) - 8.0f;
    if (a == 1) b->values[4097] = kNaN;  // a node without value
    if (a == 2) b->values[11109] = 40;   // the largest, in the last partial stretch
  }
  CScalarField* m = fields.BuildMagnitudeField(vel, &s[3]);
  ASSERT_TRUE(m);
  fields.Finish();
  ASSERT_TRUE(m->values_deferred());
  const double min = m->min(), max = m->max();
  const Point3 min_at = m->min_at(), max_at = m->max_at();
  EXPECT_EQ(max_at, (Point3{100, 9, 10}));
  // Eight threads ask for the deferred values at once (plain threads: an OpenMP directive here
  // would keep this program's code with the optimised build's compiler).
  std::atomic<int> blocks_seen = 0;
  std::vector<std::thread> readers;
  for (int t = 0; t < 8; ++t) readers.emplace_back([&] { blocks_seen += static_cast<int>(m->blocks().size()); });
  for (std::thread& r : readers) r.join();
  EXPECT_EQ(blocks_seen, 8);
  EXPECT_FALSE(m->values_deferred());
  const CScalarFieldBlock& b = *m->blocks()[0];
  const auto& x = fields.FindField(&s[0])->blocks()[0]->values;
  const auto& y = fields.FindField(&s[1])->blocks()[0]->values;
  const auto& z = fields.FindField(&s[2])->blocks()[0]->values;
  for (std::size_t q : {std::size_t{0}, std::size_t{2048}, std::size_t{11109}})
    EXPECT_FLOAT_EQ(b.values[q], std::sqrt(x[q] * x[q] + y[q] * y[q] + z[q] * z[q]));
  ASSERT_EQ(b.mask.size(), b.values.size());
  EXPECT_EQ(b.mask[4097], 0);
  EXPECT_EQ(b.mask[4096], 1);
  // The range a full scan of the made values finds is the one found before.
  m->Finish();
  EXPECT_EQ(m->min(), min);
  EXPECT_EQ(m->max(), max);
  EXPECT_EQ(m->min_at(), min_at);
  EXPECT_EQ(m->max_at(), max_at);
}

}  // namespace
}  // namespace viewer
