// Damaged and hostile archives: each fails with a clear archive error, builds nothing half-way
// and leaks nothing (the sanitizer pass checks the last).
#include <gtest/gtest.h>

#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/model/tree/node_notes.hpp"
#include "modeller/model/testing/allocation_limit.hpp"

namespace modeller {
namespace {

using common::ArchiveCause;
using testing::Hex;
using testing::Load;
using testing::Store;

const std::string kGroupClass = "FF FF 02 00 09 00 43 47 72 6F 75 70 4F 62 6A";
const std::string kNodeClass = "FF FF 03 00 08 00 43 4E 6F 64 65 4F 62 6A";

// A node part of schema 3 named by one letter.
std::string NodeBody(char letter, const char* flags = "30 00 00 00") {
  char name[8];
  std::snprintf(name, sizeof name, "01 %02X ", letter);
  return std::string(name) + flags + std::string(48, '0') + "12 00  00 00" + std::string(32, '0') + "00";
}

template <class T>
ArchiveCause LoadCause(const std::vector<std::uint8_t>& bytes, std::string* what = nullptr) {
  try {
    Load<T>(bytes);
  } catch (const common::ArchiveError& e) {
    if (what) *what = e.what();
    return e.cause();
  }
  ADD_FAILURE() << "loaded without an error";
  return ArchiveCause::Generic;
}

Ref<CGroupObj> Fixture() {
  Ref<CGroupObj> root(new CGroupObj);
  root->SetName("Package");
  root->CreateObjectGrid(0);
  Ref<CGroupObj> a(new CGroupObj);
  a->SetName("A");
  a->SetNotes(new CNodeNotes("notes"));
  root->AddChild(a.get());
  for (int i = 0; i < 3; ++i) {
    Ref<CNodeObj> n(new CNodeObj);
    n->SetName("n" + std::to_string(i));
    n->SetNotes(a->GetNotes());  // shared notes: back references
    a->AddChild(n.get());
  }
  a->CreateObjectGrid(1);
  a->GetObjectGrid()->GetAxis(1)->AddPosition(0.5);
  return root;
}

TEST(ArchiveFaults, EveryCutEndsWithEndOfFile) {
  const auto bytes = Store(Fixture().get());
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + cut);
    EXPECT_EQ(LoadCause<CGroupObj>(part), ArchiveCause::EndOfFile) << "cut at " << cut;
  }
}

TEST(ArchiveFaults, HugeChildCountInAShortFile) {
  auto bytes = Hex(kGroupClass + kNodeClass + NodeBody('G') + "FF FF FF 7F");
  bytes.resize(100, 0);
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_EQ(LoadCause<CGroupObj>(bytes), ArchiveCause::EndOfFile);
}

TEST(ArchiveFaults, AGroupHoldingItselfIsRefused) {
  std::string what;
  EXPECT_EQ(LoadCause<CGroupObj>(Hex(kGroupClass + kNodeClass + NodeBody('G') + "01 00 00 00  02 00  00 00"), &what),
            ArchiveCause::Generic);
  EXPECT_NE(what.find("still being read"), std::string::npos) << what;
}

TEST(ArchiveFaults, ANodeInTwoGroupsIsRefused) {
  // R { X { n }, Y { n again, by reference } }
  const std::string x = "01 80  03 80" + NodeBody('X') + "01 00 00 00  03 80" + NodeBody('n') + "00 00";
  const std::string y = "01 80  03 80" + NodeBody('Y') + "01 00 00 00  07 00  00 00";
  std::string what;
  EXPECT_EQ(LoadCause<CGroupObj>(Hex(kGroupClass + kNodeClass + NodeBody('R') + "02 00 00 00" + x + y + "00 00"), &what),
            ArchiveCause::Generic);
  EXPECT_NE(what.find("two groups"), std::string::npos) << what;
}

TEST(ArchiveFaults, NullChildIsRefused) {
  EXPECT_EQ(LoadCause<CGroupObj>(Hex(kGroupClass + kNodeClass + NodeBody('G') + "01 00 00 00  00 00  00 00")),
            ArchiveCause::Generic);
}

TEST(ArchiveFaults, WrongBaseTagIsABadClass) {
  // The base part names the group class instead of the node class.
  EXPECT_EQ(LoadCause<CGroupObj>(Hex(kGroupClass + "01 80" + NodeBody('G') + "00 00 00 00  00 00")),
            ArchiveCause::BadClass);
}

TEST(ArchiveFaults, NewerSchemasOfCheckedClassesAreRefused) {
  // Notes of schema 7 inside a node; a mate of schema 7.
  const auto notes = Hex("FF FF 03 00 08 00 43 4E 6F 64 65 4F 62 6A  01 41 00 00 00 00" + std::string(48, '0') +
                         "12 00  FF FF 07 00 0A 00 43 4E 6F 64 65 4E 6F 74 65 73 00");
  EXPECT_EQ(LoadCause<CNodeObj>(notes), ArchiveCause::BadSchema);
  const auto mate = Hex("FF FF 07 00 08 00 43 4D 61 74 65 4F 62 6A  00 00  01 00 00 00  01 00 00 00" + std::string(16, '0') +
                        "00 00");
  EXPECT_EQ(LoadCause<CMateObj>(mate), ArchiveCause::BadSchema);
}

TEST(ArchiveFaults, GridZoneOfAnotherOwnerOrWithSharedAxesIsRefused) {
  Ref<CGroupObj> g(new CGroupObj);
  g->CreateObjectGrid(0);
  auto bytes = Store(g.get());
  // The grid's owner reference follows its class tag; point it at nothing (null).
  const std::vector<std::uint8_t> grid_tag = Hex("0B 00 43 4F 62 6A 65 63 74 47 72 69 64");
  auto at = std::search(bytes.begin(), bytes.end(), grid_tag.begin(), grid_tag.end());
  ASSERT_NE(at, bytes.end());
  const std::size_t owner = (at - bytes.begin()) + grid_tag.size();
  bytes[owner] = 0;
  bytes[owner + 1] = 0;
  EXPECT_EQ(LoadCause<CGroupObj>(bytes), ArchiveCause::Generic);
}

}  // namespace
}  // namespace modeller
