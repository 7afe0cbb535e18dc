#include <gtest/gtest.h>

#include <numeric>

#include "common/model-base/json_access.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/fake_document.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

using testing::Hex;

Ref<CPieceLinearFunc> Table(std::initializer_list<TPlfPoint> points) {
  Ref<CPieceLinearFunc> t(new CPieceLinearFunc);
  for (const auto& p : points) t->Add(p.argument, p.value);
  return t;
}

template <class Write>
std::vector<std::uint8_t> ArchivedBytes(Write write) {
  common::MemorySink sink;
  common::Archive ar(sink);
  write(ar);
  return sink.take();
}

template <class Read>
void FromBytes(const std::vector<std::uint8_t>& bytes, Read read) {
  common::MemorySource source(bytes);
  common::Archive ar(source);
  read(ar);
}

TEST(DependentProp, SwitchRules) {
  CDependentPropImpl v;
  v.SetFunction(nullptr);
  EXPECT_FALSE(v.IsDependent());
  EXPECT_FALSE(v.SetDependent(true));
  EXPECT_FALSE(v.IsDependent());
  EXPECT_TRUE(v.SetDependent(false));
  v.SetFunction(Table({{0, 1}}).get());
  EXPECT_FALSE(v.IsDependent());  // a table alone does not switch
  v.SetDependenceFunc(Table({{0, 1}}).get());
  EXPECT_TRUE(v.IsDependent());
  v.SetValue(5.0);
  EXPECT_FALSE(v.IsDependent());
  EXPECT_FALSE(v.IsZero());
  v.SetValue(0.0);
  EXPECT_TRUE(v.IsZero());
}

TEST(DependentProp, SignOfTables) {
  struct Case {
    std::initializer_list<TPlfPoint> points;
    int sign;
  };
  const Case cases[] = {{{{0, -1}, {1, 0}}, -1}, {{{0, 0}, {1, 2}}, 1}, {{{0, -1}, {1, 2}}, 0}, {{{0, 0}, {1, 0}}, 0}};
  for (const auto& c : cases) {
    CDependentPropImpl v;
    v.SetDependenceFunc(Table(c.points).get());
    EXPECT_EQ(v.GetSign(), c.sign);
  }
  CDependentPropImpl nan_value(std::nan(""));
  EXPECT_EQ(nan_value.GetSign(), 0);
  EXPECT_EQ(CDependentPropImpl(-3).GetSign(), -1);
}

TEST(DependentProp, ScaleOffsetAssignScaledAndCopiesNeverShare) {
  CDependentPropImpl v(2.0);
  v.SetDependenceFunc(Table({{0, 1}, {10, 3}}).get());
  CDependentPropImpl copy = v;
  copy.Scale(2.0);
  EXPECT_EQ(v.GetFunction()->At(1).value, 3.0);  // the source's table is untouched
  EXPECT_EQ(copy.GetFunction()->At(1).value, 6.0);
  EXPECT_EQ(copy.GetFunction()->At(1).argument, 10.0);
  EXPECT_EQ(copy.GetIndependentValue(), 4.0);
  copy.AddOffset(-273.15);
  EXPECT_DOUBLE_EQ(copy.GetFunction()->At(0).value, 2.0 - 273.15);

  CDependentPropImpl scaled;
  scaled.AssignScaled(v, 0.5, 60.0);  // per minute to per second, say
  EXPECT_TRUE(scaled.IsDependent());
  EXPECT_EQ(scaled.GetFunction()->At(1).argument, 600.0);
  EXPECT_EQ(scaled.GetFunction()->At(1).value, 1.5);
  scaled.AssignScaled(v, 0.0, 1.0);
  EXPECT_FALSE(scaled.IsDependent());
  EXPECT_TRUE(scaled.IsZero());
  EXPECT_EQ(GetDependentPropMax(v, false), 3.0);
  EXPECT_EQ(GetDependentPropMax(v, true), 2.0);
  EXPECT_EQ(GetDependentPropMin(v, false), 1.0);
}

TEST(DependentProp, ArchiveAndJsonRoundTrips) {
  CDependentPropImpl v(1.5);
  v.SetDependenceFunc(Table({{300, 10}, {350, 12.5}}).get());
  const auto bytes = ArchivedBytes([&](common::Archive& ar) { v.WriteArchive(ar); });
  CDependentPropImpl back;
  FromBytes(bytes, [&](common::Archive& ar) { back.ReadArchive(ar); });
  EXPECT_TRUE(back.IsEqual(v));
  EXPECT_EQ(ArchivedBytes([&](common::Archive& ar) { back.WriteArchive(ar); }), bytes);

  Json json;
  v.ToJson(json);
  EXPECT_EQ(json["DependenceFunc"]["Type"], "CPieceLinearFunc");
  CDependentPropImpl from_json;
  from_json.FromJson(json);
  EXPECT_TRUE(from_json.IsEqual(v));
  Json again;
  from_json.ToJson(again);
  EXPECT_EQ(again, json);
}

TEST(DependentProp, SwitchWithoutTableLoadsOff) {
  CDependentPropImpl v;
  FromBytes(Hex("01  00 00 00 00 00 00 14 40  00 00"), [&](common::Archive& ar) { v.ReadArchive(ar); });
  EXPECT_FALSE(v.IsDependent());
  EXPECT_EQ(v.GetIndependentValue(), 5.0);
}

TEST(DependentProp, OlderTableForms) {
  CDependentPropImpl one;
  FromBytes(Hex("01 00 00 00  00 00 00 00 00 00 24 40  00 00 00 00 00 00 0C 40"),
            [&](common::Archive& ar) { ReadDependentPropFromTable(ar, one); });
  EXPECT_FALSE(one.IsDependent());
  EXPECT_EQ(one.GetIndependentValue(), 3.5);
  CDependentPropImpl many;
  FromBytes(Hex("FF FF FF 7F  00 00"), [&](common::Archive& ar) {
    EXPECT_THROW(ReadDependentPropFromTable(ar, many), common::ArchiveError);
  });
}

TEST(DependentPropObj, FirstFormatPathsResolveFromTheModelRoot) {
  testing::FakeDocument doc;
  Ref<CGroupObj> root(new CGroupObj), board(new CGroupObj);
  root->SetDocument(&doc);
  Ref<CNodeObj> chip(new CNodeObj);
  board->SetName("Board");
  chip->SetName("Chip");
  root->AddChild(board.get());
  board->AddChild(chip.get());
  doc.root = root.get();
  // Leading byte 1: the first format, dependent, with a table of one point and two paths.
  const auto bytes = Hex(
      "01  00 00 00 00 00 00 F0 3F"
      "FF FF 00 00 10 00 43 50 69 65 63 65 4C 69 6E 65 61 72 46 75 6E 63  01 00 00 00"
      "00 00 00 00 00 C0 72 40  00 00 00 00 00 00 24 40"
      "0B 2F 42 6F 61 72 64 2F 43 68 69 70  00"
      "00 00 00 00 00 40 74 40  01 00 00 00");
  CDependentPropObjImpl v;
  FromBytes(bytes, [&](common::Archive& ar) { v.ReadArchive(ar); });
  EXPECT_TRUE(v.IsDependent());
  EXPECT_TRUE(v.ArePathsPending());
  EXPECT_EQ(v.GetStoredPath(0), "/Board/Chip");
  EXPECT_EQ(v.GetMode(), 1);
  v.ResolveObjects(root.get());
  EXPECT_EQ(v.GetObject(0), chip.get());
  EXPECT_EQ(v.GetObject(1), nullptr);
  doc.active = board.get();  // the open group does not change the name the solver gets
  EXPECT_EQ(v.GetObjectPath(0), "/Board/Chip");
  EXPECT_TRUE(v.CheckObjects());
}

TEST(PieceLinearFunc, EditorsKeepOrderAndRefuseDuplicates) {
  Ref<CPieceLinearFunc> t = Table({{3, 30}, {1, 10}, {2, 20}});
  CPlfEditor by_argument(false);
  by_argument.SetFunction(t.get());
  EXPECT_EQ(t->At(0).argument, 1.0);
  EXPECT_EQ(by_argument.Insert({2, 99}), -1);
  EXPECT_EQ(t->GetCount(), 3);
  EXPECT_EQ(by_argument.Insert({2.5, 25}), 2);
  EXPECT_EQ(by_argument.ReplacePoint(0, {3, 1}), -1);  // would duplicate argument 3
  EXPECT_EQ(t->At(0), (TPlfPoint{1, 10}));
  Ref<CPieceLinearFunc> ten(new CPieceLinearFunc);
  for (int i = 0; i < 10; ++i) ten->Add(i, i);
  CPlfEditor editor(true);
  editor.SetFunction(ten.get());
  EXPECT_EQ(editor.RemoveRows(-2, 5), 7);
  EXPECT_EQ(ten->At(0).argument, 3.0);
}

TEST(PieceLinearFunc, JsonPairsOnlyWhatIsThereAndEmptyArchive) {
  CPieceLinearFunc t;
  t.FromJson(Json::parse(R"({"Size": 1000000000, "Argument": [1.0, 2.0, 3.0], "Value": [4.0, 5.0]})"));
  EXPECT_EQ(t.GetCount(), 2);
  CPieceLinearFunc none;
  none.FromJson(Json::parse(R"({"Size": 3, "Argument": [1.0, 2.0, 3.0]})"));
  EXPECT_EQ(none.GetCount(), 0);
  Ref<CPieceLinearFunc> empty(new CPieceLinearFunc);
  const auto bytes = testing::Store(empty.get());
  EXPECT_EQ(bytes.size(), 2u + 2 + 2 + 16 + 4);  // tag, schema, name length, name, count 0
  Ref<CPieceLinearFunc> doubled(new CPieceLinearFunc(*Table({{1, 2}}), 2.0, 1.0));
  EXPECT_EQ(doubled->At(0), (TPlfPoint{1, 4}));
}

}  // namespace
}  // namespace modeller
