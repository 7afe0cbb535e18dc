// The parametric study: the case map's order, duplicates and limit, the case projects with their
// values, the batch list, the case-map page, the failures told, and the centre in the project.
#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/archive/archive.hpp"
#include "common/archive/byte_stream.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/studies/case_map_limit.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/tests/study_kinds_environment.hpp"
#include "common/testing/temp_folder.hpp"

namespace modeller::parametrization_center_test {

namespace fs = std::filesystem;

namespace {

std::string TextOf(const fs::path& path) { return common::testing::ReadAll(path.string()); }

struct StudyFixture : doc_testing::DocFixture {
  StudyFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.2, 0.1, 0.05};
    doc.ResizeModel(size, nullptr, false);
    block = grid_testing::AddBlock(doc.GetRoot()->GetInterior(), {0.05, 0.02, 0.01, 0.08, 0.05, 0.02}, "Chip");
    folder = fs::temp_directory_path() / ("studies-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    doc.SetPathName((folder / "Board.hcb").string());
  }
  ~StudyFixture() { fs::remove_all(folder); }
  CParametrizationCenter& Center() { return GetParametrizationCenter(doc); }
  void AddRow(std::int32_t property, std::initializer_list<double> values) {
    COptCaseInstance& row = Center().InsertRow(-1, nullptr);
    row.object.reset(block);
    row.property = property;
    for (double v : values) row.parameter->AddValue(v);
  }
  std::vector<double> CaseValues(int i) {
    std::vector<double> out;
    for (const auto& part : Center().Case(i).params) out.push_back(part->value);
    return out;
  }
  CaseFilesResult Save(const std::string& batch) {
    return Center().SaveFiles(doc, batch, app.Units(), [this](const std::vector<std::string>& projects,
                                                              const std::string& path) {
      listed = projects;
      std::ofstream out(path);
      return static_cast<bool>(out << projects.size());
    });
  }
  CCompObj* block = nullptr;
  fs::path folder;
  std::vector<std::string> listed;
};

}  // namespace

TEST(ParametrizationMap, OdometerOrderDuplicatesAndEmptyRows) {
  StudyFixture f;
  f.AddRow(param_ids::kPower, {1, 2, 3});
  f.AddRow(param_ids::kSizeX, {});  // takes no part
  f.AddRow(param_ids::kSizeY, {0.01, 0.02});
  f.AddRow(param_ids::kSizeZ, {0.005, 0.006});
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  ASSERT_EQ(f.Center().CaseCount(), 12);
  EXPECT_EQ(f.CaseValues(0), (std::vector<double>{1, 0.01, 0.005}));
  EXPECT_EQ(f.CaseValues(1), (std::vector<double>{1, 0.01, 0.006}));
  EXPECT_EQ(f.CaseValues(2), (std::vector<double>{1, 0.02, 0.005}));
  EXPECT_EQ(f.CaseValues(11), (std::vector<double>{3, 0.02, 0.006}));
  EXPECT_EQ(f.Center().Case(0).name, "Board-1.hcb");
  EXPECT_EQ(f.Center().Case(11).name, "Board-12.hcb");

  f.Center().RemoveAllRows();
  f.AddRow(param_ids::kPower, {1, 2, 1});  // a value listed twice
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  ASSERT_EQ(f.Center().CaseCount(), 2);
  EXPECT_EQ(f.Center().Case(1).name, "Board-2.hcb");
  EXPECT_EQ(f.CaseValues(1), (std::vector<double>{2}));

  f.Center().RemoveAllRows();
  f.AddRow(param_ids::kPower, {});
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  EXPECT_EQ(f.Center().CaseCount(), 0);
}

// Counted in 64 bits and refused above the limit before anything is built; the old map goes.
TEST(ParametrizationMap, TooManyCasesAreRefusedWithTheCount) {
  StudyFixture f;
  f.AddRow(param_ids::kPower, {1, 2});
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  std::vector<double> many(1000);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i);
  f.Center().RemoveAllRows();
  for (int r = 0; r < 7; ++r) {  // 1000^7 overflows 32 bits many times over
    COptCaseInstance& row = f.Center().InsertRow(-1, nullptr);
    row.object.reset(f.block);
    row.property = param_ids::kPower;
    for (double v : r == 0 ? std::vector<double>{1, 2} : many) row.parameter->AddValue(v);
  }
  f.Center().RemoveRow(6);
  f.Center().RemoveRow(5);
  f.Center().RemoveRow(4);
  f.Center().RemoveRow(3);
  f.Center().RemoveRow(2);  // rows: {1,2} and 1000 values, then 100 of them below
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  EXPECT_EQ(f.Center().CaseCount(), 2000);
  COptCaseInstance& third = f.Center().InsertRow(-1, nullptr);
  third.object.reset(f.block);
  third.property = param_ids::kSizeX;
  for (int i = 1; i <= 100; ++i) third.parameter->AddValue(i * 0.001);
  const CaseMapResult r = f.Center().BuildCaseMap("Board");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "The case map would hold 200000 cases; at most 100000 are allowed.");
  EXPECT_EQ(f.Center().CaseCount(), 0);
}

// A product of the lists past 64 bits is named by the lists' counts and its size, not by a
// saturated count; one that fits keeps its exact count.
TEST(ParametrizationMap, AMapPastSixtyFourBitsIsNamedByItsListsAndSize) {
  StudyFixture f;
  std::vector<double> many(1000);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i);
  for (int r = 0; r < 7; ++r) {
    COptCaseInstance& row = f.Center().InsertRow(-1, nullptr);
    row.object.reset(f.block);
    row.property = param_ids::kPower;
    for (double v : many) row.parameter->AddValue(v);
  }
  const CaseMapResult r = f.Center().BuildCaseMap("Board");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message,
            "The case map would hold 1000 x 1000 x 1000 x 1000 x 1000 x 1000 x 1000 = about 1.0e+21 cases; at most "
            "100000 are allowed.");
  EXPECT_EQ(f.Center().CaseCount(), 0);

  struct Case {
    std::vector<std::int64_t> counts;
    std::int64_t count;
    const char* text;
  };
  const Case cases[] = {
      {{200, 1000}, 200000, "The case map would hold 200000 cases; at most 100000 are allowed."},
      {{3037000499, 3037000499}, 9223372030926249001, "The case map would hold 9223372030926249001 cases; at most 100000 are allowed."},
      {{3037000500, 3037000500}, INT64_MAX, "The case map would hold 3037000500 x 3037000500 = about 9.2e+18 cases; at most 100000 are allowed."},
      {{9999999999, 9999999999}, INT64_MAX, "The case map would hold 9999999999 x 9999999999 = about 1.0e+20 cases; at most 100000 are allowed."},
      {std::vector<std::int64_t>(10, 100), INT64_MAX,
       "The case map would hold 100 x 100 x 100 x 100 x 100 x 100 x 100 x 100 x ... = about 1.0e+20 cases; at most 100000 are allowed."},
      {{1000, 0, 1000}, 0, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaseMapCount(c.counts), c.count);
    if (c.text != nullptr) EXPECT_EQ(CaseMapTooLargeText(c.counts), c.text);
  }
}

// Six case projects each with its values, the model back as before, the batch list in map order
// and the page with one row a case, names escaped.
TEST(ParametrizationFiles, CaseProjectsBatchAndPage) {
  StudyFixture f;
  f.block->SetName("Chip <1> & co");
  double power0 = 0, dx0 = 0;
  ASSERT_EQ(f.block->GetParam(param_ids::kPower, power0), 1);
  ASSERT_EQ(f.block->GetParam(param_ids::kSizeX, dx0), 1);
  f.AddRow(param_ids::kPower, {1, 2, 3});
  f.AddRow(param_ids::kSizeX, {0.02, 0.04});
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  const std::string batch = (f.folder / "Board-batch.bqf").string();
  const CaseFilesResult r = f.Save(batch);
  EXPECT_EQ(r.written, 6);
  EXPECT_TRUE(r.failures.empty());
  ASSERT_EQ(f.listed.size(), 6u);
  EXPECT_EQ(f.listed[1], (f.folder / "Board-2.hcb").string());
  double v = 0;
  EXPECT_EQ(f.block->GetParam(param_ids::kPower, v), 1);
  EXPECT_EQ(v, power0);
  EXPECT_EQ(f.block->GetParam(param_ids::kSizeX, v), 1);
  EXPECT_EQ(v, dx0);
  EXPECT_EQ(f.doc.GetPathName(), (f.folder / "Board.hcb").string());
  for (int k = 0; k < 6; ++k) {
    CAppContext other;
    CKelviaDoc back(other);
    ASSERT_TRUE(back.OpenProject(f.listed[static_cast<std::size_t>(k)])) << k;
    auto* chip = back.GetRoot()->GetInterior()->GetChildAt(0)->AsCompObj();
    ASSERT_NE(chip, nullptr);
    double power = 0, dx = 0;
    chip->GetParam(param_ids::kPower, power);
    chip->GetParam(param_ids::kSizeX, dx);
    EXPECT_EQ(power, 1.0 + k / 2) << k;
    EXPECT_DOUBLE_EQ(dx, k % 2 == 0 ? 0.02 : 0.04) << k;
    // Each case project carries the study, so it can be varied again.
    EXPECT_EQ(GetParametrizationCenter(back).CaseCount(), 6);
  }
  const std::string page = TextOf(f.folder / "Board-map.htm");
  EXPECT_NE(page.find("<td width=\"120\">Chip &lt;1&gt; &amp; co<br>Power("), std::string::npos) << page;
  EXPECT_EQ(page.find("<1>"), std::string::npos);
  EXPECT_NE(page.find("<tr bgcolor=\"#FFFFFF\"><td>Board-6.hcb</td><td align=center> <span class=\"value\">3</span>"),
            std::string::npos)
      << page;
}

// A case whose object left the model is left out; a batch file or page that cannot be written
// is told while the projects stay; a case project that cannot be written is told and not listed.
TEST(ParametrizationFiles, LeftOutCasesAndWriteFailures) {
  StudyFixture f;
  CCompObj* other = grid_testing::AddBlock(f.doc.GetRoot()->GetInterior(), {0.1, 0.02, 0.01, 0.12, 0.05, 0.02}, "Gone");
  f.AddRow(param_ids::kPower, {1, 2});
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  COptCenterCase& second = f.Center().Case(1);
  auto part = std::make_unique<COptCenterCasePart>();
  part->object.reset(other);
  part->property = param_ids::kPower;
  part->value = 5;
  second.params.push_back(std::move(part));
  other->GetParent()->RemoveChild(other);
  fs::create_directories(f.folder / "Board-map.htm");  // a folder where the page belongs
  const CaseFilesResult r = f.Save((f.folder / "Board-batch.bqf").string());
  EXPECT_EQ(r.written, 1);
  EXPECT_EQ(f.Center().Case(1).state, kCaseInvalid);
  EXPECT_EQ(f.Center().CountIncludedCases(), 1);
  ASSERT_EQ(r.failures.size(), 1u);
  EXPECT_EQ(r.failures[0], "Unable to write '" + (f.folder / "Board-map.htm").string() + "'.");
  EXPECT_TRUE(fs::exists(f.folder / "Board-1.hcb"));
  EXPECT_FALSE(fs::exists(f.folder / "Board-2.hcb"));
  EXPECT_EQ(f.listed, (std::vector<std::string>{(f.folder / "Board-1.hcb").string()}));

  const std::string missing = (f.folder / "out" / "Board-batch.bqf").string();  // no folder "out"
  const CaseFilesResult none = f.Center().SaveFiles(f.doc, missing, f.app.Units(), {});
  EXPECT_EQ(none.written, 0);
  EXPECT_EQ(none.failures,
            (std::vector<std::string>{"Unable to write '" + (f.folder / "out" / "Board-1.hcb").string() + "'."}));
}

// The study goes with the project: written, read and written again, the same bytes.
TEST(ParametrizationArchive, ProjectRoundTripGivesTheSameBytes) {
  StudyFixture f;
  f.AddRow(param_ids::kPower, {1, 2.5});
  f.AddRow(param_ids::kSizeX, {0.03});
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  f.Center().ColumnWidths() = {400, 1200, 1200};
  CCmdParametersLib& lib = GetCmdParametersLib(f.doc);
  auto* p = new CCmdParameter;
  p->SetName("width");
  p->AddValue(0.1);
  lib.Add(p);
  const std::string first = (f.folder / "a.hcb").string();
  const std::string second = (f.folder / "b.hcb").string();
  ASSERT_TRUE(StoreDocumentToFile(f.doc, first));
  CAppContext other;
  CKelviaDoc back(other);
  ASSERT_TRUE(back.OpenProject(first));
  CParametrizationCenter& center = GetParametrizationCenter(back);
  ASSERT_EQ(center.RowCount(), 2);
  EXPECT_EQ(center.Row(0).object.get(), back.GetRoot()->GetInterior()->GetChildAt(0));
  EXPECT_EQ(center.Row(0).parameter->Values(), (std::vector<double>{1, 2.5}));
  ASSERT_EQ(center.CaseCount(), 2);
  EXPECT_EQ(center.Case(1).name, "Board-2.hcb");
  EXPECT_EQ(center.Case(1).params[0]->object.get(), center.Row(0).object.get());
  EXPECT_EQ(center.ColumnWidths(), (std::vector<std::int32_t>{400, 1200, 1200}));
  ASSERT_NE(GetCmdParametersLib(back).FindByName("width"), nullptr);
  ASSERT_TRUE(StoreDocumentToFile(back, second));
  // A project read once is in the form it keeps: read again and written, the same bytes.
  CAppContext third_app;
  CKelviaDoc again(third_app);
  ASSERT_TRUE(again.OpenProject(second));
  const std::string third = (f.folder / "c.hcb").string();
  ASSERT_TRUE(StoreDocumentToFile(again, third));
  EXPECT_EQ(TextOf(second), TextOf(third));
}

// Cases stored by older schemas load with the defaults of the fields they lack; a newer schema
// is refused.
TEST(ParametrizationArchive, OlderCaseSchemasTakeTheirDefaults) {
  // A class tag of its own: the new-class word, the schema, the name's length and the name.
  auto tagged = [](std::uint16_t schema, std::vector<std::uint8_t> body) {
    const std::string name = "COptCenterCase";
    std::vector<std::uint8_t> bytes = {0xFF, 0xFF, static_cast<std::uint8_t>(schema), 0,
                                       static_cast<std::uint8_t>(name.size()), 0};
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
  };
  const std::vector<std::uint8_t> counts_and_state = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0};  // no parts, solved
  const std::vector<std::uint8_t> named = {3, 'C', '-', '1'};
  const std::vector<std::uint8_t> totals = {0, 0, 0, 0,                             // no constraints
                                            0, 0, 0, 0, 0, 0, 0xF8, 0x3F,           // total 1.5
                                            0, 0, 0, 0, 0, 0, 0xE0, 0x3F};          // penalty 0.5
  auto join = [](std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  struct Row {
    std::uint16_t schema;
    std::vector<std::uint8_t> body;
    const char* name;
    double total, penalty;
    std::int32_t map_member;
  };
  const Row rows[] = {
      {0, counts_and_state, "", DBL_MAX, 0.0, 0},
      {1, join({counts_and_state, named}), "C-1", DBL_MAX, 0.0, 0},
      {2, join({counts_and_state, named, totals}), "C-1", 1.5, 0.5, 0},
      {3, join({counts_and_state, named, totals, {1, 0, 0, 0}}), "C-1", 1.5, 0.5, 1},
  };
  RegisterStudyKinds();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.schema);
    const auto bytes = tagged(row.schema, row.body);
    common::MemorySource source(bytes);
    common::Archive ar(source, "case");
    std::unique_ptr<COptCenterCase> c(ar.readObjectOf<COptCenterCase>());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->state, kCaseSolved);
    EXPECT_EQ(c->name, row.name);
    EXPECT_EQ(c->total, row.total);
    EXPECT_EQ(c->penalty, row.penalty);
    EXPECT_EQ(c->mapMember, row.map_member);
    EXPECT_EQ(ar.remaining(), 0u);
  }
  const auto newer = tagged(4, join({counts_and_state, named, totals, {1, 0, 0, 0}}));
  common::MemorySource source(newer);
  common::Archive ar(source, "case");
  try {
    delete ar.readObjectOf<COptCenterCase>();
    ADD_FAILURE() << "a newer schema was read";
  } catch (const common::ArchiveError& e) {
    EXPECT_EQ(e.cause(), common::ArchiveCause::BadSchema);
  }
}

}  // namespace modeller::parametrization_center_test

namespace modeller::parametrization_center_test {

// The document's changes reach the study: a row whose object no longer offers its property (its
// property set changed) goes with the case map; an object going takes its rows and the map.
TEST(ParametrizationUpdates, RowsOfChangedOrGoneObjectsAreDropped) {
  StudyFixture f;
  CCompObj* other = grid_testing::AddBlock(f.doc.GetRoot()->GetInterior(), {0.12, 0.02, 0.01, 0.15, 0.05, 0.02}, "Other");
  f.AddRow(param_ids::kPower, {1, 2});
  COptCaseInstance& row = f.Center().InsertRow(-1, nullptr);
  row.object.reset(other);
  row.property = param_ids::kPower;
  row.parameter->AddValue(3);
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  ASSERT_EQ(f.Center().CaseCount(), 2);
  // Another object's change that leaves every row offered keeps all.
  f.doc.NotifyUpdate(nullptr, doc_hints::kObjectProps, other);
  EXPECT_EQ(f.Center().RowCount(), 2);
  EXPECT_EQ(f.Center().CaseCount(), 2);
  // A row asking for what its object does not offer is gone at the next change.
  f.Center().Row(1).property = param_ids::kColdSideTemperature;
  f.doc.NotifyUpdate(nullptr, doc_hints::kObjectProps, other);
  ASSERT_EQ(f.Center().RowCount(), 1);
  EXPECT_EQ(f.Center().Row(0).object.get(), f.block);
  EXPECT_EQ(f.Center().CaseCount(), 0);
  ASSERT_TRUE(f.Center().BuildCaseMap("Board").ok);
  f.Center().OnUpdate(nullptr, doc_hints::kNodeDestroyed, f.block);
  EXPECT_EQ(f.Center().RowCount(), 0);
  EXPECT_EQ(f.Center().CaseCount(), 0);
}

// A group's own grid tolerances, changed while a case is applied, are back afterwards, as are
// the case's values.
TEST(ParametrizationUpdates, ModelStateKeepsValuesAndGridTolerances) {
  StudyFixture f;
  CGroupObj* interior = f.doc.GetRoot()->GetInterior();
  interior->CreateObjectGrid(0);
  CGridGenSettings& settings = *interior->GetObjectGrid()->GetSettings();
  settings.ATolerance.Data = {0.001, 0.002, 0.003};
  settings.ETolerance.Isotropic = 1;
  COptCenterCase c;
  auto part = std::make_unique<COptCenterCasePart>();
  part->object.reset(f.block);
  part->property = param_ids::kPower;
  part->value = 7;
  c.params.push_back(std::move(part));
  double power_before = 0;
  f.block->GetParam(param_ids::kPower, power_before);
  StudyModelState state;
  state.Save(c.params, f.doc.GetRoot());
  f.block->SetParam(param_ids::kPower, 7);
  settings.ATolerance.Data = {0.5, 0.5, 0.5};
  settings.ETolerance.Isotropic = 0;
  state.Restore();
  double power = 0;
  f.block->GetParam(param_ids::kPower, power);
  EXPECT_EQ(power, power_before);
  EXPECT_EQ(settings.ATolerance.Data, (std::array<double, 3>{0.001, 0.002, 0.003}));
  EXPECT_EQ(settings.ETolerance.Isotropic, 1);
}

}  // namespace modeller::parametrization_center_test
