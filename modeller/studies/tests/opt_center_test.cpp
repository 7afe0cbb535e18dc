// The optimisation study's centre: where entries go, the validity texts, identical cases,
// objects leaving the model, the result folder that keeps a user's files, and the archive (the
// project's round trip, every older schema, damaged bytes).
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/archive/archive.hpp"
#include "common/archive/byte_stream.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/studies/study_kinds.hpp"
#include "modeller/studies/tests/study_kinds_environment.hpp"
#include "common/testing/temp_folder.hpp"

namespace modeller::opt_center_test {

namespace fs = std::filesystem;

namespace {

// An objective's value as the study logs it: the solver's single-precision answer in the current
// unit of the kind, its digits and no more, then the unit's name; a kind without a row shows
// the number alone.
TEST(ObjectiveValueText, TheUnitShownAndTheDigitsASinglePrecisionAnswerHas) {
  common::CUnitsTable units;
  units.SetDefaults();
  const int temperature = GetObjFuncKindType(1), pressure = GetObjFuncKindType(5);
  const std::string kelvin_unit = units.Category(temperature).CurrentUnit().name;
  const double answered = static_cast<float>(435.966);  // as the objective file gives it
  const std::string text = ObjectiveValueText(1, answered, units);
  ASSERT_EQ(text.substr(text.size() - kelvin_unit.size() - 1), " " + kelvin_unit) << text;
  const std::string number = text.substr(0, text.size() - kelvin_unit.size() - 1);
  const double shown = units.FromSICurrent(temperature, answered, false);
  // The shortest text that is the single-precision value shown.
  EXPECT_EQ(std::stof(number), static_cast<float>(shown)) << text;
  EXPECT_LE(number.size(), 9u) << text;
  EXPECT_EQ(ObjectiveValueText(5, static_cast<float>(101325.5), units),
            "101325.5 " + units.Category(pressure).CurrentUnit().name);
  EXPECT_EQ(ObjectiveValueText(99, 0.25, units), "0.25");
}

std::string TextOf(const fs::path& path) { return common::testing::ReadAll(path.string()); }

fs::path FreshFolder() {
  const fs::path folder = fs::temp_directory_path() / ("opt-center-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

struct OptFixture : doc_testing::DocFixture {
  OptFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.2, 0.1, 0.05};
    doc.ResizeModel(size, nullptr, false);
    block = grid_testing::AddBlock(doc.GetRoot()->GetInterior(), {0.05, 0.02, 0.01, 0.08, 0.05, 0.02}, "Chip");
    other = grid_testing::AddBlock(doc.GetRoot()->GetInterior(), {0.12, 0.02, 0.01, 0.15, 0.05, 0.02}, "Other");
    folder = FreshFolder();
    doc.SetPathName((folder / "Board.hcb").string());
  }
  ~OptFixture() { fs::remove_all(folder); }
  COptCenter& Center() { return GetOptCenter(doc); }
  CCompObj* block = nullptr;
  CCompObj* other = nullptr;
  fs::path folder;
};

std::unique_ptr<COptCenterCase> CaseOf(std::initializer_list<double> values, int constraints = 0, int objectives = 0) {
  auto c = std::make_unique<COptCenterCase>();
  for (double v : values) {
    auto part = std::make_unique<COptCenterCasePart>();
    part->property = param_ids::kPower;
    part->value = v;
    c->params.push_back(std::move(part));
  }
  for (int i = 0; i < constraints; ++i) c->constraints.push_back(std::make_unique<COptCenterConstraintPart>());
  for (int i = 0; i < objectives; ++i) c->objectives.push_back(std::make_unique<COptCenterFuncPart>());
  return c;
}

// Little-endian words of a hand-made record.
struct Bytes {
  std::vector<std::uint8_t> b;
  Bytes& I32(std::int32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
    return *this;
  }
  Bytes& F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int k = 0; k < 8; ++k) b.push_back(static_cast<std::uint8_t>(bits >> (8 * k)));
    return *this;
  }
  // A class tag of its own: the new-class word, the schema, the name's length and the name.
  Bytes& Tag(const std::string& name, std::uint16_t schema) {
    b.insert(b.end(), {0xFF, 0xFF, static_cast<std::uint8_t>(schema), 0, static_cast<std::uint8_t>(name.size()), 0});
    b.insert(b.end(), name.begin(), name.end());
    return *this;
  }
};

std::unique_ptr<COptCenter> LoadCenter(const std::vector<std::uint8_t>& bytes) {
  common::MemorySource source(bytes);
  common::Archive ar(source, "study");
  return std::unique_ptr<COptCenter>(ar.readObjectOf<COptCenter>());
}

std::vector<std::uint8_t> StoreCenter(COptCenter& center) {
  common::MemorySink sink;
  common::Archive ar(sink, "study");
  ar.writeObject(&center);
  return sink.take();
}

}  // namespace

TEST(OptCenterEntries, InsertPlacesAndTemplates) {
  COptCenter center;
  for (int i = 0; i < 3; ++i) center.InsertParamInstance(-1, nullptr).property = i;
  center.InsertParamInstance(7, nullptr).property = 10;   // past the end: appended
  center.InsertParamInstance(-5, nullptr).property = 11;  // below 0: the front
  center.InsertParamInstance(2, nullptr).property = 12;   // before the third
  std::vector<std::int32_t> order;
  for (int i = 0; i < center.GetParamInstanceCount(); ++i) order.push_back(center.GetParamInstance(i).property);
  EXPECT_EQ(order, (std::vector<std::int32_t>{11, 0, 12, 1, 2, 10}));

  // A template gives its id and shares its parameter, unless the entry is appended with -1.
  COptCaseInstance& source = center.GetParamInstance(1);
  source.parameter.reset(new CCmdParameter);
  COptCaseInstance& copy = center.InsertParamInstance(0, &source);
  EXPECT_EQ(copy.property, 0);
  EXPECT_EQ(copy.parameter.get(), center.GetParamInstance(2).parameter.get());
  EXPECT_EQ(copy.object.get(), nullptr);
  EXPECT_EQ(center.InsertParamInstance(-1, &source).property, -1);
  CObjFuncInstance fn;
  fn.function = 3;
  EXPECT_EQ(center.InsertObjFuncInstance(0, &fn).function, 3);
  CConstraintInstance limit;
  limit.constraint = 2;
  EXPECT_EQ(center.InsertConstraintInstance(4, &limit).constraint, 2);

  center.DeleteAllCases();
  EXPECT_TRUE(center.IsCaseMapCurrent());
  center.RemoveParamInstance(99);  // nothing removed, the map out of date all the same
  EXPECT_EQ(center.GetParamInstanceCount(), 8);
  EXPECT_FALSE(center.IsCaseMapCurrent());
}

TEST(OptCenterEntries, ValidityTextsInTheirOrder) {
  OptFixture f;
  auto length = common::Ref<CCmdParameter>(new CCmdParameter);
  length->SetType(unit_categories::kLength);
  auto power = common::Ref<CCmdParameter>(new CCmdParameter);
  power->SetType(unit_categories::kPower);
  struct ParamCase {
    CNodeObj* object;
    std::int32_t property;
    CCmdParameter* parameter;
    const char* text;
  };
  const ParamCase params[] = {
      {nullptr, param_ids::kPower, power.get(), "Parameterized Object not selected"},
      {f.block, -1, power.get(), "Property not selected"},
      {f.block, param_ids::kPower, nullptr, "Parameter not selected"},
      {f.block, param_ids::kPower, length.get(), "Parameter Type and Property incompatible"},
      {f.block, param_ids::kColdSideTemperature, nullptr, "Parameter not selected"},
      {f.block, param_ids::kSizeX, length.get(), ""},
      {f.block, param_ids::kPower, power.get(), ""},
  };
  for (const ParamCase& c : params) {
    COptCaseInstance entry;
    entry.object.reset(c.object);
    entry.property = c.property;
    entry.parameter.reset(c.parameter);
    std::string text = "stale";
    EXPECT_EQ(ValidateParamInstance(entry, text), *c.text == '\0') << c.text;
    EXPECT_EQ(text, c.text);
  }
  // A block answers no cold-side temperature: the object and property do not go together.
  auto cold = common::Ref<CCmdParameter>(new CCmdParameter);
  cold->SetType(unit_categories::kTemperature);
  COptCaseInstance entry;
  entry.object.reset(f.block);
  entry.property = param_ids::kColdSideTemperature;
  entry.parameter = cold;
  std::string text;
  EXPECT_FALSE(ValidateParamInstance(entry, text));
  EXPECT_EQ(text, "Specified Object and Property incompatible");

  CObjFuncInstance fn;
  EXPECT_FALSE(fn.Validate(text));
  EXPECT_EQ(text, "Object not selected");
  fn.object.reset(f.block);
  EXPECT_FALSE(fn.Validate(text));
  EXPECT_EQ(text, "Objective Function not selected");
  fn.function = 900;
  EXPECT_FALSE(fn.Validate(text));
  EXPECT_EQ(text, "Specified Object and Objective Function incompatible");
  fn.function = 0;
  EXPECT_TRUE(fn.Validate(text));
  EXPECT_EQ(text, "");

  CConstraintInstance limit;
  EXPECT_FALSE(limit.Validate(text));
  EXPECT_EQ(text, "Object not selected");
  limit.object.reset(f.block);
  EXPECT_FALSE(limit.Validate(text));
  EXPECT_EQ(text, "Constraint not selected");
  limit.constraint = 900;
  EXPECT_FALSE(limit.Validate(text));
  EXPECT_EQ(text, "Specified Object and Constraint Function incompatible");
  limit.constraint = 1;
  EXPECT_TRUE(limit.Validate(text));
}

TEST(OptCenterCases, FindIdenticalCaseByRelativeDifference) {
  COptCenter center;
  const auto with_limit = [](std::uint32_t relation, double bound) {
    auto c = CaseOf({2.0, 0.0}, 1);
    c->constraints[0]->relation = relation;
    c->constraints[0]->bound = bound;
    return c;
  };
  center.AddCase(CaseOf({1.0, 0.0}));               // 0
  center.AddCase(with_limit(0, 5.0));               // 1: with a constraint, none like it before
  center.AddCase(CaseOf({2.0, 0.0}));               // 2
  center.AddCase(CaseOf({1.0 + 0.5e-5, 0.0}));      // 3: within 1e-5 of 0
  center.AddCase(CaseOf({1.0 + 2e-5, 0.0}));        // 4: beyond
  center.AddCase(with_limit(0, 5.0));               // 5: its own copy of 1's constraint: the same run
  center.AddCase(CaseOf({1.0}));                    // 6: fewer parts
  center.AddCase(CaseOf({1.0, 0.0}, 0, 1));         // 7: another objective count
  center.AddCase(CaseOf({2.0, -0.0}));              // 8: zero against zero is equal
  center.AddCase(with_limit(0, 6.0));               // 9: another bound
  center.AddCase(with_limit(2, 5.0));               // 10: another relation
  auto elsewhere = CaseOf({2.0, 0.0});
  elsewhere->params[1]->property = param_ids::kPower + 1;
  center.AddCase(std::move(elsewhere));             // 11: another property
  const int expected[] = {-1, -1, -1, 0, -1, 1, -1, -1, 2, -1, -1, -1};
  for (int k = 0; k < center.CaseCount(); ++k) EXPECT_EQ(center.FindIdenticalCase(k), expected[k]) << k;
  EXPECT_EQ(center.FindIdenticalCase(99), -1);
}

TEST(OptCenterCases, ObjectsLeavingTheModelTakeTheirEntriesAndTheCases) {
  OptFixture f;
  COptCenter& center = f.Center();
  center.InsertParamInstance(-1, nullptr).object.reset(f.block);
  center.InsertParamInstance(-1, nullptr).object.reset(f.other);
  center.InsertObjFuncInstance(-1, nullptr).object.reset(f.block);
  center.InsertObjFuncInstance(-1, nullptr).object.reset(f.block);
  center.InsertConstraintInstance(-1, nullptr).object.reset(f.other);
  center.AddCase(CaseOf({1.0}));
  center.bestCase = 0;
  center.settingsChanged = 0;
  EXPECT_FALSE(center.DropObjectsOutside(f.doc.GetRoot()));
  EXPECT_EQ(center.CaseCount(), 1);
  ASSERT_TRUE(f.doc.GetRoot()->GetInterior()->RemoveChild(f.block));
  EXPECT_TRUE(center.DropObjectsOutside(f.doc.GetRoot()));
  EXPECT_EQ(center.GetParamInstanceCount(), 1);
  EXPECT_EQ(center.GetParamInstance(0).object.get(), f.other);
  EXPECT_EQ(center.GetObjFuncInstanceCount(), 0);
  EXPECT_EQ(center.GetConstraintInstanceCount(), 1);
  EXPECT_EQ(center.CaseCount(), 0);
  EXPECT_EQ(center.bestCase, -1);
  EXPECT_EQ(center.settingsChanged, 0);
}

TEST(OptCenterFolder, NamesAndAUsersFilesStay) {
  EXPECT_EQ(OptResultFolderOf("/p/runs.old/fan.hcb"), "/p/runs.old/fan-Optimization/");
  EXPECT_EQ(OptResultFolderOf("/p/runs.old/fan"), "/p/runs.old/fan-Optimization/");
  EXPECT_EQ(OptResultFolderOf(""), "");  // never saved: no folder, and preparing it fails
  COptCenter unsaved;
  unsaved.UpdateResultFolder("");
  EXPECT_FALSE(unsaved.PrepareResultFolder(true, true, nullptr));
  EXPECT_EQ(DefaultCaseName(0), "Case-1");
  const fs::path root = FreshFolder();
  COptCenter center;
  const std::string folder = center.GetResultFolder((root / "Board.hcb").string());
  EXPECT_EQ(folder, (root / "Board-Optimization/").string());
  EXPECT_TRUE(center.PrepareResultFolder(false, true, nullptr));
  EXPECT_FALSE(fs::exists(folder));
  ASSERT_TRUE(center.PrepareResultFolder(true, true, nullptr));
  ASSERT_TRUE(fs::is_directory(folder));
  const char* const study_files[] = {"Case-1.hcb", "Case-1.fld", "Case-12.plt"};
  const char* const users[] = {"notes.txt", "Case-1.txt", "Case-x.hcb", "Case-.fld", "Case-2.hcb.bak"};
  for (const char* name : study_files) std::ofstream(fs::path(folder) / name) << "case";
  for (const char* name : users) std::ofstream(fs::path(folder) / name) << "mine";
  fs::create_directories(fs::path(folder) / "Case-3.hcb" / "deep");
  std::ofstream(fs::path(folder) / "Case-3.hcb" / "deep" / "keep.dat") << "mine";
  std::vector<std::string> kept;
  ASSERT_TRUE(center.PrepareResultFolder(true, true, &kept));
  for (const char* name : study_files) EXPECT_FALSE(fs::exists(fs::path(folder) / name)) << name;
  for (const char* name : users) EXPECT_EQ(TextOf(fs::path(folder) / name), "mine") << name;
  EXPECT_TRUE(fs::exists(fs::path(folder) / "Case-3.hcb" / "deep" / "keep.dat"));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"Case-.fld", "Case-1.txt", "Case-2.hcb.bak", "Case-3.hcb", "Case-x.hcb",
                                            "notes.txt"}));
  fs::remove_all(root);
}

// A project with a parameter library, an optimisation study with solved cases and a parametric
// study reads back whole, and read once and written gives the same bytes.
TEST(OptCenterArchive, ProjectRoundTripGivesTheSameBytes) {
  OptFixture f;
  CCmdParametersLib& lib = GetCmdParametersLib(f.doc);
  auto* flow = new CCmdParameter;
  flow->SetName("heat");
  flow->SetType(unit_categories::kPower);
  flow->AddValue(1.0);
  flow->AddValue(4.0);
  lib.Add(flow);
  COptCenter& center = f.Center();
  COptCaseInstance& entry = center.InsertParamInstance(-1, nullptr);
  entry.object.reset(f.block);
  entry.property = param_ids::kPower;
  entry.parameter.reset(flow);
  CObjFuncInstance& fn = center.InsertObjFuncInstance(-1, nullptr);
  fn.object.reset(f.block);
  fn.function = 1;
  fn.kind = 1;
  fn.weight = 2.5;
  CConstraintInstance& limit = center.InsertConstraintInstance(-1, nullptr);
  limit.object.reset(f.other);
  limit.constraint = 2;
  limit.relation = 2;
  limit.bound = 40.0;
  for (int i = 0; i < 2; ++i) {
    auto c = CaseOf({1.0 + 3.0 * i}, 1, 1);
    c->params[0]->object.reset(f.block);
    c->objectives[0]->object.reset(f.block);
    c->objectives[0]->value = 330.0 + i;
    c->constraints[0]->object.reset(f.other);
    c->constraints[0]->value = 12.0 * (i + 1);
    c->state = kCaseSolved;
    c->name = DefaultCaseName(i);
    c->total = 0.5 + i;
    c->mapMember = 1;
    center.AddCase(std::move(c));
  }
  center.studyType = 1;
  center.bestCase = 1;
  center.bestObjective = 1.5;
  center.bestPenalty = 0.0;
  center.casesPerParameter = 3;
  center.optimisationPrecision = 0.002;
  center.unconvergedPrecision = 0.05;
  center.fixAutomatically = 0;
  center.settingsChanged = 0;
  COptCaseInstance& row = GetParametrizationCenter(f.doc).InsertRow(-1, nullptr);
  row.object.reset(f.other);
  row.property = param_ids::kSizeX;
  row.parameter->AddValue(0.02);

  const std::string first = (f.folder / "a.hcb").string();
  const std::string second = (f.folder / "b.hcb").string();
  const std::string third = (f.folder / "c.hcb").string();
  ASSERT_TRUE(StoreDocumentToFile(f.doc, first));
  CAppContext other_app;
  CKelviaDoc back(other_app);
  ASSERT_TRUE(back.OpenProject(first));
  COptCenter& read = GetOptCenter(back);
  CNodeObj* chip = back.GetRoot()->GetInterior()->GetChildAt(0);
  CNodeObj* other = back.GetRoot()->GetInterior()->GetChildAt(1);
  ASSERT_EQ(read.GetParamInstanceCount(), 1);
  EXPECT_EQ(read.GetParamInstance(0).object.get(), chip);
  EXPECT_EQ(read.GetParamInstance(0).parameter.get(), GetCmdParametersLib(back).FindByName("heat"));
  ASSERT_EQ(read.GetObjFuncInstanceCount(), 1);
  EXPECT_EQ(read.GetObjFuncInstance(0).weight, 2.5);
  EXPECT_EQ(read.GetObjFuncInstance(0).kind, 1u);
  ASSERT_EQ(read.GetConstraintInstanceCount(), 1);
  EXPECT_EQ(read.GetConstraintInstance(0).object.get(), other);
  EXPECT_EQ(read.GetConstraintInstance(0).bound, 40.0);
  ASSERT_EQ(read.CaseCount(), 2);
  EXPECT_EQ(read.GetCase(1).state, kCaseSolved);
  EXPECT_EQ(read.GetCase(1).name, "Case-2");
  EXPECT_EQ(read.GetCase(1).params[0]->value, 4.0);
  EXPECT_EQ(read.GetCase(1).objectives[0]->value, 331.0);
  EXPECT_EQ(read.GetCase(1).constraints[0]->object.get(), other);
  EXPECT_EQ(read.bestCase, 1);
  EXPECT_EQ(read.studyType, 1);
  EXPECT_EQ(read.casesPerParameter, 3);
  EXPECT_EQ(read.optimisationPrecision, 0.002);
  EXPECT_EQ(read.unconvergedPrecision, 0.05);
  EXPECT_EQ(read.fixAutomatically, 0);
  EXPECT_EQ(GetParametrizationCenter(back).RowCount(), 1);
  ASSERT_TRUE(StoreDocumentToFile(back, second));
  CAppContext third_app;
  CKelviaDoc again(third_app);
  ASSERT_TRUE(again.OpenProject(second));
  ASSERT_TRUE(StoreDocumentToFile(again, third));
  EXPECT_EQ(TextOf(second), TextOf(third));
}

// Centres stored by every older schema load with the defaults of the fields they lack; schemas 4
// and 5 hold a word before the cases per parameter that is read and dropped.
TEST(OptCenterArchive, EverySchemaLoadsWithItsDefaults) {
  struct Expected {
    std::uint16_t schema;
    std::int32_t study_type, fix, per_parameter;
    double best_objective, unconverged, precision;
  };
  const Expected rows[] = {
      {0, 0, 1, 5, DBL_MAX, 0.01, 0.01}, {1, 0, 1, 5, DBL_MAX, 0.01, 0.01}, {2, 1, 1, 5, 2.5, 0.01, 0.01},
      {3, 1, 0, 5, 2.5, 0.05, 0.01},     {4, 1, 0, 7, 2.5, 0.05, 0.01},     {5, 1, 0, 7, 2.5, 0.05, 0.002},
      {6, 1, 0, 7, 2.5, 0.05, 0.002},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.schema);
    Bytes b;
    b.Tag("COptCenter", e.schema).I32(0).I32(0).I32(0).I32(0);  // no entries; map current; details off
    if (e.schema >= 1) b.I32(0);                                  // no cases
    if (e.schema >= 2) b.I32(0).I32(-1).F64(2.5).F64(0.25).I32(1);
    if (e.schema >= 3) b.I32(0).F64(0.05);
    if (e.schema == 4 || e.schema == 5) b.I32(12345);
    if (e.schema >= 4) b.I32(7);
    if (e.schema >= 5) b.F64(0.002);
    const auto center = LoadCenter(b.b);
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->settingsChanged, 0);
    EXPECT_EQ(center->showDetails, 0);
    EXPECT_EQ(center->studyType, e.study_type);
    EXPECT_EQ(center->fixAutomatically, e.fix);
    EXPECT_EQ(center->casesPerParameter, e.per_parameter);
    EXPECT_EQ(center->bestObjective, e.best_objective);
    EXPECT_EQ(center->unconvergedPrecision, e.unconverged);
    EXPECT_EQ(center->optimisationPrecision, e.precision);
    EXPECT_EQ(center->bestCase, -1);
    // Written again, it is the newest schema with every field.
    const auto again = LoadCenter(StoreCenter(*center));
    EXPECT_EQ(again->casesPerParameter, e.per_parameter);
    EXPECT_EQ(again->optimisationPrecision, e.precision);
  }
  Bytes newer;
  newer.Tag("COptCenter", 7).I32(0).I32(0).I32(0).I32(0);
  EXPECT_THROW(LoadCenter(newer.b), common::ArchiveError);
}

TEST(OptCenterArchive, DamagedBytesFailWithTheArchiveError) {
  COptCenter center;
  center.InsertObjFuncInstance(-1, nullptr).function = 2;
  auto c = CaseOf({1.0, 2.0}, 1, 1);
  c->state = kCaseSolved;
  center.AddCase(std::move(c));
  center.bestCase = 0;
  const auto bytes = StoreCenter(center);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(LoadCenter(part), common::ArchiveError) << cut;
  }
  // A flipped byte loads or fails with the archive's error; a best case it spoils names none.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto flipped = bytes;
    flipped[i] ^= 0x5A;
    try {
      const auto loaded = LoadCenter(flipped);
      if (loaded) EXPECT_TRUE(loaded->bestCase >= -1 && loaded->bestCase < loaded->CaseCount()) << i;
    } catch (const common::ArchiveError&) {
    }
  }
  for (std::size_t at : {std::size_t{16}, std::size_t{20}}) {  // the first two counts, after the tag
    auto huge = bytes;
    huge[at] = 0xFF;
    huge[at + 1] = 0xFF;
    huge[at + 2] = 0xFF;
    huge[at + 3] = 0x7F;
    EXPECT_THROW(LoadCenter(huge), common::ArchiveError) << at;
  }
}

}  // namespace modeller::opt_center_test
