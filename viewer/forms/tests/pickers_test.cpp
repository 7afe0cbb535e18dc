// The variable pickers' and the results table dialog's rules.
#include <gtest/gtest.h>

#include "components/quantities.hpp"
#include "document/tests/doc_fixture.hpp"
#include "forms/results_table.hpp"
#include "forms/variable_pickers.hpp"

namespace viewer::forms {
namespace {

std::vector<std::int32_t> Codes(const std::vector<const QuantityInfo*>& entries) {
  std::vector<std::int32_t> out;
  for (const QuantityInfo* q : entries) out.push_back(q->code);
  return out;
}

TEST(ParamPicker, NineGroupsInOrderEachWithTheCodesTheTableHolds) {
  const QuantityTable table;
  const std::vector<ParamGroup> groups = ParamPickerGroups(table, ~(1 << 1));
  ASSERT_EQ(groups.size(), 9u);
  EXPECT_EQ(groups[0].title, "Common Variables");
  EXPECT_EQ(Codes(groups[0].entries), (std::vector<std::int32_t>{1, 2, 3, 8, 9, 10, 24}));
  EXPECT_EQ(groups[0].entries[6]->caption, "Power");
  // Code 60 has no entry and is left out.
  EXPECT_EQ(groups[3].title, "Resistor Model Variables");
  EXPECT_EQ(Codes(groups[3].entries), (std::vector<std::int32_t>{31, 32, 63, 34, 35, 33, 64}));
  EXPECT_EQ(Codes(groups[8].entries), (std::vector<std::int32_t>{48, 49, 50, 51, 52, 53, 54, 55}));
  std::size_t total = 0;
  for (const ParamGroup& g : groups) total += g.entries.size();
  EXPECT_EQ(total, 63u);
  EXPECT_TRUE(groups[0].expanded);
  EXPECT_FALSE(groups[1].expanded);
  EXPECT_TRUE(groups[8].expanded);
}

TEST(ParamPicker, TheStoredMaskClearsTheBitsOfCollapsedGroupsOnly) {
  std::vector<bool> expanded(9, true);
  EXPECT_EQ(ExpandedGroupsMask(expanded), -1);
  expanded[1] = expanded[8] = false;
  const std::int32_t mask = ExpandedGroupsMask(expanded);
  EXPECT_EQ(mask, ~((1 << 1) | (1 << 8)));
  const auto groups = ParamPickerGroups(QuantityTable(), mask);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(groups[static_cast<std::size_t>(i)].expanded, expanded[static_cast<std::size_t>(i)]) << i;
}

struct SectionChoices : ::testing::Test {
  void SetUp() override { testing::BuildResult(doc); }
  CPlot3DDoc doc;
};

TEST_F(SectionChoices, NoneComesFirstComponentOnlyVariablesAreLeftOutAndTheSectionsAreSelected) {
  doc.scalars[2]->set_kind(4);  // V_y, on components only
  CPlotSection* s = doc.GetCurrentSection();
  ASSERT_NE(s, nullptr);
  doc.SetSectionScalarVariable(doc.scalars[3].get(), s);
  doc.SetSectionVectorVariable(nullptr, s);
  const SectionVariableChoices c = LoadSectionVariableChoices(doc);
  EXPECT_EQ(c.scalars, (std::vector<const CSVarDescriptor*>{nullptr, doc.scalars[0].get(), doc.scalars[1].get(), doc.scalars[3].get()}));
  EXPECT_EQ(c.scalar_selection, 3);
  EXPECT_EQ(c.vectors.size(), 2u);
  EXPECT_EQ(c.vector_selection, 0);  // the section shows none: "None"
  // Choosing the vector and "None" as scalar; an unselected list changes nothing.
  ApplySectionVariables(doc, c, 0, 1);
  EXPECT_EQ(s->scalar_variable(), nullptr);
  EXPECT_EQ(s->vector_variable(), doc.vectors[0].get());
  ApplySectionVariables(doc, LoadSectionVariableChoices(doc), -1, 0);
  EXPECT_EQ(s->scalar_variable(), nullptr);
  EXPECT_EQ(s->vector_variable(), nullptr);
  ASSERT_TRUE(doc.UndoViewChange());  // the sections are restored anew
  EXPECT_EQ(doc.GetCurrentSection()->vector_variable(), doc.vectors[0].get());
}

TEST_F(SectionChoices, WithoutACurrentSectionNoneIsSelectedAndApplyDoesNothing) {
  doc.SetCurrentSection(nullptr);
  const SectionVariableChoices c = LoadSectionVariableChoices(doc);
  EXPECT_EQ(c.scalar_selection, 0);
  EXPECT_EQ(c.vector_selection, 0);
  const std::uint64_t sent = doc.sent_hints;
  ApplySectionVariables(doc, c, 1, 1);
  EXPECT_EQ(doc.sent_hints, sent);
}

TEST(ResultsTableForm, LoadsTheTableAddsQuantitiesOnceAndOkWritesItBack) {
  const QuantityTable quantities;
  CObjManTable table;
  table.name = "Table-1";
  table.grouping = 1;
  table.objects = {"/Model/A"};
  table.codes = {2, 60, 13};  // 60 has no entry: dropped
  ResultsTableForm f = LoadResultsTableForm(table, quantities);
  EXPECT_EQ(f.name, "Table-1");
  EXPECT_EQ(f.grouping, 1);
  EXPECT_EQ(Codes(f.quantities), (std::vector<std::int32_t>{2, 13}));
  // Code 48 is named "Volum. Flow Rate" like 14: one entry of that name.
  AddTableQuantities(f, quantities, {2, 14, 48, 999, 57});
  EXPECT_EQ(Codes(f.quantities), (std::vector<std::int32_t>{2, 13, 14, 57}));
  RemoveTableQuantities(f, {3, 0, 3});
  EXPECT_EQ(Codes(f.quantities), (std::vector<std::int32_t>{13, 14}));
  f.name = "Temperatures";
  f.objects.push_back("/Model/B");
  ApplyResultsTableForm(f, table);
  EXPECT_EQ(table.name, "Temperatures");
  EXPECT_EQ(table.objects, (std::vector<std::string>{"/Model/A", "/Model/B"}));
  EXPECT_EQ(table.codes, (std::vector<std::int32_t>{13, 14}));
  EXPECT_EQ(table.grouping, 1);
}

}  // namespace
}  // namespace viewer::forms
