#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/model-base/json_access.hpp"
#include "common/model-base/transform.hpp"
#include "common/testing/bytes.hpp"

using namespace common;
using namespace common::testing;

namespace {
// Rz(c) * Ry(b) * Rx(a) as a transform: x turns first.
CTransform FromTurns(int a, int b, int c) {
  CTransform z, y, x;
  z.RotateQuarterTurns(2, c);
  y.RotateQuarterTurns(1, b);
  x.RotateQuarterTurns(0, a);
  CTransform r;
  r.SetProduct(z, y);
  r.Multiply(x);
  return r;
}

std::vector<CTransform> AllRotations() {
  std::vector<CTransform> out;
  std::set<std::vector<int>> seen;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      for (int c = 0; c < 4; ++c) {
        CTransform t = FromTurns(a, b, c);
        std::vector<int> key(t.Rot.index.begin(), t.Rot.index.end());
        key.insert(key.end(), t.Rot.sign.begin(), t.Rot.sign.end());
        if (seen.insert(key).second) out.push_back(t);
      }
  return out;
}

Bytes Stored(const CTransform& t) {
  MemorySink sink;
  Archive ar(sink);
  WriteTransform(ar, t);
  return sink.take();
}
}  // namespace

TEST(Transform, AllTwentyFourRotationsRebuildFromTheirQuarterTurns) {
  const auto rotations = AllRotations();
  ASSERT_EQ(rotations.size(), 24u);
  for (const CTransform& r : rotations) {
    int turns[3];
    r.GetQuarterTurns(turns);
    for (int t : turns) EXPECT_TRUE(t >= 0 && t <= 3);
    EXPECT_EQ(FromTurns(turns[0], turns[1], turns[2]).Rot, r.Rot);
  }
  CTransform half_y;
  half_y.Rot = {{0, 1, 2}, {-1, 1, -1}};
  int turns[3];
  half_y.GetQuarterTurns(turns);
  EXPECT_EQ(std::vector<int>(turns, turns + 3), (std::vector<int>{0, 2, 0}));
}

TEST(Transform, CompositionInverseAndApply) {
  CTransform t;
  t.Trans = {1, 2, 3};
  t.RotateQuarterTurns(2, 1);
  t.RotateQuarterTurns(0, 3);
  const double p[3] = {0.5, -2, 7};
  double world[3], back[3];
  t.Apply(p, world);
  CTransform inv = t;
  inv.Invert();
  inv.Apply(world, back);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], p[i]);
  CTransform id;
  id.SetProduct(t, inv);
  EXPECT_EQ(id, CTransform{});
  CTransform same = t;
  same.SetProduct(same, t);  // target is an operand
  CTransform separate;
  separate.SetProduct(t, t);
  EXPECT_EQ(same, separate);
  // One quarter turn about Z maps local x onto world y.
  CTransform z;
  z.RotateQuarterTurns(2, 1);
  const double x[3] = {1, 0, 0};
  double out[3];
  z.Apply(x, out);
  EXPECT_EQ(out[1], 1.0);
  for (int axis = 0; axis < 3; ++axis) {
    CTransform four = t;
    for (int i = 0; i < 4; ++i) four.RotateQuarterTurns(axis, 1);
    EXPECT_EQ(four, t);
  }
  CTransform cyc = t;
  cyc.CycleAxesYZX();
  cyc.CycleAxesZXY();
  EXPECT_EQ(cyc, t);
  // Conjugation expresses a motion in another frame: A^-1 T A.
  CTransform conj = t;
  conj.Conjugate(z);
  CTransform expect = z;
  expect.Invert();
  expect.Multiply(t);
  expect.Multiply(z);
  EXPECT_EQ(conj, expect);
}

TEST(Transform, SetAxesAcceptsOnlyPermutations) {
  CTransform t;
  EXPECT_TRUE(t.SetAxes(-3, 1, 2));
  EXPECT_EQ(t.Rot, (TAxisRotation{{2, 0, 1}, {-1, 1, 1}}));
  for (auto bad : std::vector<std::array<double, 3>>{{0, 1, 2}, {1, 1, 2}, {4, 1, 2}, {-0.5, 2, 3}})
    EXPECT_FALSE(t.SetAxes(bad[0], bad[1], bad[2])) << bad[0] << bad[1] << bad[2];
  EXPECT_EQ(t.Rot, (TAxisRotation{{2, 0, 1}, {-1, 1, 1}}));
  CTransform label;
  label.Rot = {{1, 0, 2}, {1, -1, 1}};
  EXPECT_EQ(FormatAxisLabel(label, 0, false), "-y");
  EXPECT_EQ(FormatAxisLabel(CTransform{}, 0, true), "+X");
}

TEST(Transform, ArchiveFormRoundTripsAndRefusesBadAxes) {
  EXPECT_EQ(ToHex(Stored(CTransform{})), ToHex(Bytes(24, 0) + Hex("12 00")));
  for (const CTransform& r : AllRotations()) {
    CTransform t = r;
    t.Trans = {0.25, -1e-3, 12};
    t.Rot.sign[0] = -t.Rot.sign[0];  // mirrors too
    const Bytes b = Stored(t);
    MemorySource source(b);
    Archive in(source);
    CTransform back;
    ReadTransform(in, back);
    EXPECT_EQ(back, t);
    EXPECT_EQ(ToHex(Stored(back)), ToHex(b));
  }
  for (const char* word : {"13 00", "11 00", "12 01"}) {  // Z index 3; Y and Z both 1; X and Y both 1
    const Bytes b = Bytes(24, 0) + Hex(word);
    MemorySource source(b);
    Archive in(source);
    CTransform t;
    t.Trans = {5, 5, 5};
    EXPECT_THROW(ReadTransform(in, t), ArchiveError) << word;
    EXPECT_EQ(t.Trans[0], 5.0);
  }
}

TEST(Transform, JsonFormKeepsWhatIsMissingOrInvalid) {
  CTransform t;
  t.Trans = {4, 5, 6};
  t.FromJson(Json::parse(R"({"Trans": [1, 2.5, 3]})"));
  EXPECT_EQ(t.Trans, (std::array<double, 3>{4, 2.5, 6}));
  t.FromJson(Json::object());
  EXPECT_EQ(t.Trans[1], 2.5);
  t.FromJson(Json::parse(R"({"RotX_I": 1, "RotY_I": 1})"));
  EXPECT_EQ(t.Rot, TAxisRotation{}) << "a repeated index keeps the rotation";
  CTransform r = FromTurns(1, 2, 3);
  r.Trans = {0.1, 0.2, 0.3};
  Json j;
  r.ToJson(j);
  CTransform back;
  back.FromJson(j);
  EXPECT_EQ(back, r);
}
