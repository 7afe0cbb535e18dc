#include <gtest/gtest.h>

#include <cmath>

#include "loader/outline_builder.hpp"
#include "parser/record_types.hpp"

namespace crestle {
namespace {

// The point fields of one occurrence, filled from lines "label x y angle".
struct Points {
  CRecordType record{true};
  PointFields fields{record.Add<CIntValue>(), record.Add<CFloatValue>(), record.Add<CFloatValue>(),
                     record.Add<CFloatValue>()};
  explicit Points(const std::vector<std::string>& lines) {
    record.BeginGroup();
    for (const auto& line : lines) record.ReadLine(line);
    record.EndGroup();
    record.Rewind();
  }
};

// The kinds of an outline's segments, e.g. "LLAC".
std::string Kinds(COutline* outline) {
  std::string kinds;
  IEnumIdfOutlineSegment* e = nullptr;
  if (outline->GetSegments(&e) != S_OK) return kinds;
  IUnknown* s = nullptr;
  while (e->Next(1, &s, nullptr) == S_OK) {
    void* p = nullptr;
    if (s->QueryInterface(IID_IIdfLineSegment, &p) == S_OK) kinds += 'L';
    else if (s->QueryInterface(IID_IIdfArcSegment, &p) == S_OK) kinds += 'A';
    else if (s->QueryInterface(IID_IIdfCircleSegment, &p) == S_OK) kinds += 'C';
    static_cast<IUnknown*>(p)->Release();
    s->Release();
  }
  e->Release();
  return kinds;
}

TEST(OutlineBuilder, BoardOutlineRuns) {
  const struct {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> outlines;
  } cases[] = {
      {"closed square", {"0 0 0 0", "0 1 0 0", "0 1 1 0", "0 0 1 0", "0 0 0 0"}, {"LLLL"}},
      {"two loops", {"0 0 0 0", "0 1 0 0", "0 1 1 0", "0 0 1 0", "0 0 0 0",
                     "1 2 2 0", "1 3 2 0", "1 3 3 0", "1 2 3 0", "1 2 2 0"}, {"LLLL", "LLLL"}},
      {"circle cut-out", {"0 0 0 0", "0 9 0 0", "0 10 1 90", "0 0 0 0", "1 5 5 0", "1 6 5 360"}, {"LAL", "C"}},
      {"labels 1 then 0", {"1 0 0 0", "1 1 0 0", "1 0 0 0", "0 5 5 0", "0 6 5 -360"}, {"LL", "C"}},
      {"missing X leaves a gap", {"0 0 0 0", "0 x 0 0", "0 1 1 0", "0 0 0 0"}, {"L"}},
      {"single point", {"0 0 0 0"}, {}},
      {"359.9 is an arc", {"0 0 0 0", "0 1 0 359.9"}, {"A"}},
  };
  for (const auto& c : cases) {
    Points points(c.lines);
    const auto outlines = BuildOutlines(points.fields, 0.001);
    ASSERT_TRUE(outlines) << c.name;
    ASSERT_EQ(outlines->size(), c.outlines.size()) << c.name;
    for (std::size_t i = 0; i < c.outlines.size(); ++i) EXPECT_EQ(Kinds((*outlines)[i].Get()), c.outlines[i]) << c.name;
  }
  Points none({});
  none.record.Rewind();
  EXPECT_FALSE(BuildOutlines(none.fields, 0.001));
}

TEST(OutlineBuilder, ClockwiseComponentCircleKeepsItsCentre) {
  Points points({"1 3 4 0", "1 6 8 360"});  // centre (3, 4), rim (6, 8)
  const auto outlines = BuildComponentOutline(points.fields, 1.0);
  ASSERT_TRUE(outlines);
  IEnumIdfOutlineSegment* e = nullptr;
  ASSERT_EQ((*outlines)[0]->GetSegments(&e), S_OK);
  IUnknown* s = nullptr;
  ASSERT_EQ(e->Next(1, &s, nullptr), S_OK);
  IIdfCircleSegment* circle = nullptr;
  ASSERT_EQ(s->QueryInterface(IID_IIdfCircleSegment, reinterpret_cast<void**>(&circle)), S_OK);
  IDFPOINT2 centre{};
  double radius = 0;
  circle->GetCenter(&centre);
  circle->GetRadius(&radius);
  EXPECT_EQ(centre.X, 3.0);
  EXPECT_EQ(centre.Y, 4.0);
  EXPECT_EQ(radius, 5.0);
  circle->Release();
  s->Release();
  e->Release();
  Points single({"0 1 1 0"});
  EXPECT_FALSE(BuildComponentOutline(single.fields, 1.0));  // no segment: no list
}

}  // namespace
}  // namespace crestle
