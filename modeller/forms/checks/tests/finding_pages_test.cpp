#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/checks/finding_pages.hpp"

namespace modeller {
namespace {

// A conflict row keeps its finding: the list may be cleared by a re-run under an open page.
TEST(FindingPages, ConflictRowsKeepTheirFindings) {
  CModelErrorSettings s;
  auto c = std::make_shared<CComponentConflict>();
  c->path1 = "/Interior/A";
  c->path2 = "/Interior/B";
  c->typeName1 = "Fan";
  c->typeName2 = "Solid Block";
  c->geomKind1 = c->geomKind2 = 1;
  AddError(s, c);
  const auto rows = ComponentConflictRows(s);
  ClearErrors(s);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text, "Intersection and/or touching between Fan and Solid Block");
  EXPECT_EQ(rows[0].path1, "/Interior/A");
  EXPECT_EQ(rows[0].path2, "/Interior/B");
  EXPECT_EQ(static_cast<const CComponentConflict&>(*rows[0].finding).path2, "/Interior/B");
}

TEST(FindingPages, PropertyConflictLinesAndKeys) {
  CModelErrorSettings s;
  struct Case {
    std::int32_t code;
    std::string name, text, line, key;
  };
  const Case cases[] = {
      {5, "", "", "Incorrect Solar Radiation settings.", "MRKR_GLOBALSETTINGS"},
      {14, "Fan 1", "", "'Fan 1' fan curves are not allowed in transient flows.", "/Interior/Fan 1"},
      {8, "Thin", "Component's Thin z-size, 0 mm, is less than ...", "Component's Thin z-size, 0 mm, is less than ...",
       "/Interior/Thin"},
      {18, "Model", "", "It is not possible to use Fast solver with cyclic Enclosure boundary conditions.",
       "MRKR_SOLVERSETTINGS"},
      {7, "X", "", "", "/Interior/X"},  // a code without a line
  };
  for (const Case& c : cases) {
    auto f = std::make_shared<CCompPropsConflict>();
    f->code = c.code;
    f->objectName = c.name;
    f->text = c.text;
    f->objectPath = c.code == 5 ? "" : c.code == 18 ? kSolverSettingsKey : "/Interior/" + c.name;
    AddError(s, f);
  }
  const auto rows = PropertyConflictRows(s, "");
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].text, cases[i].line) << cases[i].code;
    EXPECT_EQ(rows[i].key, cases[i].key) << cases[i].code;
  }
  EXPECT_EQ(TargetOfKey(rows[0].key).kind, RowTarget::kGlobalConditions);
  EXPECT_EQ(TargetOfKey(rows[3].key).kind, RowTarget::kSolverSettings);
  EXPECT_EQ(TargetOfKey(rows[1].key).kind, RowTarget::kObject);
  EXPECT_EQ(TargetOfKey(rows[1].key).path, "/Interior/Fan 1");
  EXPECT_EQ(TargetOfKey("").kind, RowTarget::kNothing);

  CCompPropsConflict snap;
  snap.code = 17;
  EXPECT_EQ(PropertyConflictLine(snap, ""), "Conflict encountered during snapping. Please e-mail this case to technical support.");
  EXPECT_EQ(PropertyConflictLine(snap, "help@example.org"),
            "Conflict encountered during snapping. Please e-mail this case to help@example.org.");
}

TEST(FindingPages, MiscellaneousLinesAlternate) {
  CModelErrorSettings s;
  for (const char* text : {"one", "two", "three"}) {
    auto w = std::make_shared<CPropsMiscWarning>();
    w->text = text;
    AddError(s, w);
  }
  const auto rows = MiscellaneousRows(s);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].background, 0xF0F0F0u);
  EXPECT_EQ(rows[1].background, 0xFFFFFFu);
  EXPECT_EQ(rows[2].background, 0xF0F0F0u);
  EXPECT_EQ(rows[2].text, "three");
}

// The limit: 0 is refused with the message and changes nothing, 12 is stored as 12 m/s; in
// ft/min the value shown and stored convert.
TEST(FindingPages, FanVelocityLimitAndRows) {
  CModelErrorSettings s;
  common::CUnitsTable units;
  units.SetDefaults();
  std::string message;
  EXPECT_FALSE(ApplyLimit(kFanVelocityPage, s, units, 0.0, message));
  EXPECT_EQ(message, "Please enter a number greater than 0.");
  EXPECT_DOUBLE_EQ(s.maxFanVelocity, 50.0);
  message.clear();
  EXPECT_TRUE(ApplyLimit(kFanVelocityPage, s, units, 12.0, message));
  EXPECT_TRUE(message.empty());
  EXPECT_DOUBLE_EQ(s.maxFanVelocity, 12.0);
  EXPECT_FALSE(ApplyLimit(kFanVelocityPage, s, units, 12.0, message));  // unchanged: not modified

  auto w = std::make_shared<CPropsFanVWarning>();
  w->objectPath = "/Interior/Fan";
  w->value = 12.5;
  AddError(s, w);
  EXPECT_EQ(LimitPageRows(kFanVelocityPage, s, units)[0].value, " 12.50");
  units.Category(25).current = 1;  // ft/min
  EXPECT_EQ(LimitPageRows(kFanVelocityPage, s, units)[0].value, "2460.63");
  EXPECT_TRUE(ApplyLimit(kFanVelocityPage, s, units, 1000.0, message));
  EXPECT_NEAR(s.maxFanVelocity, 5.08, 1e-12);

  EXPECT_FALSE(ApplyLimit(kConductivityPage, s, units, 0.01, message));
  EXPECT_EQ(message, "Please enter a number greater than 0.01.");
}

// With the document, a new limit is one step of the project and marks it modified.
TEST(FindingPages, ALimitIsAStepOfTheDocument) {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  f.doc.SetModifiedFlag(false);
  CModelErrorSettings& s = *f.doc.GetModelErrors();
  const auto steps = f.doc.UndoPosition();
  std::string message;
  EXPECT_TRUE(ApplyLimit(kFanVelocityPage, s, f.app.Units(), 12.0, message, &f.doc));
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_EQ(f.doc.UndoPosition(), steps + 1);
  EXPECT_DOUBLE_EQ(s.maxFanVelocity, 12.0);
}

}  // namespace
}  // namespace modeller
