// A record of every schema version of every kind, made from the rows of that version (the fields
// whose first and last schema take it in, each changed from its default), kept in
// tests/golden/schema_versions.txt with what the set stored again after reading it. A row whose
// schema bounds move changes the record of each version between its old and new bound, so a wrong
// bound of a middle version fails here even though the current record never shows it; a reader
// that reads any older version otherwise than before fails on the second half of the line.
// PROPS_GOLDEN_WRITE=1 in the environment rewrites the file (a new schema version).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/archive/archive_helpers.hpp"
#include "modeller/model/props/tests/test_paths.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/prop_mutators.hpp"

namespace modeller {
namespace {

std::string HexOf(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char cell[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(cell, sizeof cell, "%02X", b);
    out += cell;
  }
  return out;
}

// The kind's set with every stored member changed, but for changes no file may hold (an
// emissivity pushed past 1): those records would all be refused alike and show nothing.
Ref<CModelProps> ChangedSet(std::int32_t kind) {
  Ref<CModelProps> set(CreateModelProps(kind));
  for (const testing::Mutator& m : testing::Mutators()) {
    if (m.kind != kind) continue;
    Ref<CModelProps> before(CreateModelProps(kind));
    before->CopyFrom(*set);
    m.apply(*set);
    if (testing::FieldOutsideLoadRange(*set) != nullptr) set->CopyFrom(*before);
  }
  return set;
}

// The record of `schema` as the kind's rows hold it: the class with that schema, the base part,
// then each row the version holds.
std::vector<std::uint8_t> RecordOfSchema(CModelProps& set, std::uint32_t schema) {
  const ClassInfo& current = set.runtimeClass();
  const ClassInfo older{current.name, current.base, schema, current.versionable, current.factory};
  common::MemorySink sink;
  common::Archive ar(sink, "test.kpf");
  common::CTexturesLibsContainer textures;
  ar.setContext(&textures);
  common::WriteClassTag(ar, older);
  common::WriteClassTag(ar, CModelProps::kClass);
  WriteFieldsOfSchema(set.GetFields(), set, ar, schema);
  return sink.take();
}

// What the set stores after reading the record, or "refused".
std::string ReadAgain(const std::vector<std::uint8_t>& record) {
  try {
    const Ref<CModelProps> back = testing::Load<CModelProps>(record);
    return back ? HexOf(testing::Store(back.get())) : "none";
  } catch (const common::ArchiveError&) {
    return "refused";
  }
}

// Kinds whose record holds a part beside their rows (the heat sources' shared part, the fans'
// fan part, a flow source's inlets, a network's nodes): their row records pin the rows' bounds
// only, and may not read.
bool HasPartsBesideRows(std::int32_t kind) {
  for (std::int32_t k : {kPropsHS3, kPropsHS2, kPropsFAN, kPropsEFN, kPropsFSR, kPropsRNT})
    if (k == kind) return true;
  return false;
}

struct Kept {
  std::string record, then;
};

// "CODE SCHEMA RECORD THEN" lines, by kind code and schema.
std::map<std::string, Kept> ReadKept(const std::string& path) {
  std::map<std::string, Kept> kept;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string code, schema;
    Kept k;
    fields >> code >> schema >> k.record >> k.then;
    kept[code + " " + schema] = k;
  }
  return kept;
}

TEST(PropsSchemaVersions, EveryVersionOfEveryKindAsKept) {
  const std::string path = std::string(PROPS_GOLDEN) + "/schema_versions.txt";
  const char* write = std::getenv("PROPS_GOLDEN_WRITE");
  const bool rewrite = write != nullptr && std::string(write) == "1";
  const std::map<std::string, Kept> kept = ReadKept(path);
  std::ostringstream out;
  out << "# A record of each schema version of each kind, made by its rows from a set with every member\n"
         "# changed, and what the set stored again after reading it (or \"refused\"), in hex.\n";
  int versions = 0;
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    const Ref<CModelProps> set = ChangedSet(kind);
    if (set->GetFields().empty()) continue;
    const std::string code = GetPropsKindInfo(kind).code;
    for (std::uint32_t schema = 0; schema <= set->runtimeClass().schema; ++schema) {
      const std::string key = code + " " + std::to_string(schema);
      SCOPED_TRACE(key);
      const std::vector<std::uint8_t> record = RecordOfSchema(*set, schema);
      const std::string then = ReadAgain(record);
      out << key << ' ' << HexOf(record) << ' ' << then << '\n';
      ++versions;
      if (schema == set->runtimeClass().schema && !HasPartsBesideRows(kind)) EXPECT_NE(then, "refused") << "the current version is refused";
      if (rewrite) continue;
      const auto k = kept.find(key);
      ASSERT_NE(k, kept.end()) << "no record kept for this version in " << path;
      EXPECT_EQ(HexOf(record), k->second.record) << "the rows of this version hold other fields than before";
      EXPECT_EQ(ReadAgain(testing::Hex(k->second.record)), k->second.then) << "the kept record reads otherwise";
    }
  }
  if (rewrite) std::ofstream(path) << out.str();
  else EXPECT_EQ(kept.size(), static_cast<std::size_t>(versions)) << "records kept for versions no kind has";
  EXPECT_GT(versions, 100);
}

// The record the rows make of the current version is the record the set stores: the rows are in
// the order of the record, and the fixtures above are records of the kinds' own form.
TEST(PropsSchemaVersions, RowsOfTheCurrentVersionMakeTheStoredRecord) {
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    const Ref<CModelProps> set = ChangedSet(kind);
    if (set->GetFields().empty() || HasPartsBesideRows(kind)) continue;
    SCOPED_TRACE(GetPropsKindInfo(kind).code);
    EXPECT_EQ(HexOf(RecordOfSchema(*set, set->runtimeClass().schema)), HexOf(testing::Store(set.get())));
  }
}

}  // namespace
}  // namespace modeller
