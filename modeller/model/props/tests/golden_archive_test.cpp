// Every kind's stored form, byte for byte, against archives kept in tests/golden: a new set with
// its defaults, and the same set after every stored member was changed in turn. A reader or
// writer that moves, drops or re-types a field fails here even when it still reads its own
// output. PROPS_GOLDEN_WRITE=1 in the environment rewrites the files (only when the stored form
// is meant to change: a new schema version).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "modeller/model/props/tests/test_paths.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/testing/prop_mutators.hpp"

namespace modeller {
namespace {

std::string GoldenPath(std::int32_t kind, const char* variant) {
  return std::string(PROPS_GOLDEN) + "/" + GetPropsKindInfo(kind).code + "." + variant + ".hex";
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char cell[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(cell, sizeof cell, "%02X", bytes[i]);
    out += cell;
    out += (i % 32 == 31 || i + 1 == bytes.size()) ? '\n' : ' ';
  }
  return out;
}

std::vector<std::uint8_t> ReadGolden(const std::string& path, bool& found) {
  std::ifstream in(path);
  found = static_cast<bool>(in);
  std::stringstream text;
  text << in.rdbuf();
  return testing::Hex(text.str());
}

void CheckGolden(std::int32_t kind, const char* variant, const CModelProps& set) {
  const std::vector<std::uint8_t> stored = testing::Store(const_cast<CModelProps*>(&set));
  const std::string path = GoldenPath(kind, variant);
  if (const char* write = std::getenv("PROPS_GOLDEN_WRITE"); write != nullptr && std::string(write) == "1") {
    std::ofstream(path) << ToHex(stored);
    return;
  }
  bool found = false;
  const std::vector<std::uint8_t> golden = ReadGolden(path, found);
  ASSERT_TRUE(found) << path;
  EXPECT_EQ(ToHex(stored), ToHex(golden)) << path;
  // A kept archive holding a value past its field's range (the changed emissivities, 1.475) is
  // refused naming that field; any other reads back to a set that stores the same bytes again.
  if (const PropField* outside = testing::FieldOutsideLoadRange(set)) {
    try {
      testing::Load<CModelProps>(golden);
      ADD_FAILURE() << path << ": " << outside->name << " out of its range was read";
    } catch (const common::ArchiveError& e) {
      EXPECT_NE(e.detail().find(outside->name), std::string::npos) << path << ": " << e.detail();
    }
    return;
  }
  const Ref<CModelProps> back = testing::Load<CModelProps>(golden);
  ASSERT_TRUE(back) << path;
  EXPECT_EQ(back->GetKind(), kind);
  EXPECT_EQ(ToHex(testing::Store(back.get())), ToHex(golden)) << path;
}

TEST(PropsGoldenArchives, EveryKindStoresAsBefore) {
  for (std::int32_t kind = 0; kind < kPropsKindCount; ++kind) {
    SCOPED_TRACE(GetPropsKindInfo(kind).code);
    Ref<CModelProps> set(CreateModelProps(kind));
    ASSERT_TRUE(set);
    CheckGolden(kind, "defaults", *set);
    bool changed = false;
    for (const testing::Mutator& m : testing::Mutators())
      if (m.kind == kind) {
        m.apply(*set);
        changed = true;
      }
    if (changed) CheckGolden(kind, "changed", *set);
  }
}

// Every older record the sets' tests read (each older schema of each kind, and records refused as
// bad), kept with what the set stored after reading it: they read to the same values still.
TEST(PropsGoldenArchives, OlderRecordsReadAsBefore) {
  std::ifstream in(std::string(PROPS_GOLDEN) + "/older_records.txt");
  ASSERT_TRUE(in);
  std::string line;
  int records = 0, refused = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    ASSERT_NE(space, std::string::npos);
    const std::vector<std::uint8_t> record = testing::Hex(line.substr(0, space));
    const std::string then = line.substr(space + 1);
    ++records;
    if (then == "refused") {
      ++refused;
      EXPECT_THROW(testing::Load<CModelProps>(record), common::ArchiveError) << line.substr(0, 80);
      continue;
    }
    const Ref<CModelProps> back = testing::Load<CModelProps>(record);
    ASSERT_TRUE(back) << line.substr(0, 80);
    EXPECT_EQ(ToHex(testing::Store(back.get())), ToHex(testing::Hex(then))) << line.substr(0, 80);
  }
  EXPECT_GT(records, 50);
  EXPECT_GT(refused, 5);
}

}  // namespace
}  // namespace modeller
