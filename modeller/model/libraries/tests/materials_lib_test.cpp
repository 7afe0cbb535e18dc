#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/testing/temp_folder.hpp"
#include "modeller/model/libraries/materials_lib.hpp"
#include "modeller/model/libraries/obj_lib.hpp"

namespace modeller {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void WriteAll(const fs::path& p, std::span<const std::uint8_t> bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class LibraryFiles : public ::testing::Test {
 protected:
  common::testing::TempFolder temp;
  fs::path dir{temp.path()};
};

// A material whose storing fails half-way, as a full disk would.
class FailingMaterial : public CMaterialSolid {
 public:
  void serialize(Archive& ar) override {
    CMaterialSolid::serialize(ar);
    if (ar.isStoring()) ar.fail(common::ArchiveCause::Generic, "disk full");
  }
};

void FillSmallList(CMaterialsContainer& list) {
  std::unique_ptr<CMaterialsContainer> catalogue(CMaterialsContainer::CreateDefault());
  for (int i : {0, 292, 302, 312, 360, 502}) list.Add(catalogue->GetAt(i)->Clone());
}

TEST_F(LibraryFiles, MaterialsLibraryNewSaveLoadIdenticalBytes) {
  CMaterialsLib lib;
  ASSERT_TRUE(lib.New());
  EXPECT_EQ(lib.untitled, 1);
  EXPECT_EQ(lib.version, 0u);
  FillSmallList(*lib.GetContent());
  lib.modified = 1;
  const fs::path file = dir / "mine.mtq";
  ASSERT_TRUE(lib.Save(file.string()));
  EXPECT_EQ(lib.modified, 0);
  EXPECT_EQ(lib.untitled, 0);
  const auto bytes = ReadAll(file);
  ASSERT_GT(bytes.size(), 32u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 20), "Kelvia Library File ");

  CMaterialsLib back;
  ASSERT_TRUE(back.Load(file.string()));
  EXPECT_EQ(back.GetContent()->GetCount(), 6);
  EXPECT_EQ(back.version, LibraryProgramInfo{}.version);
  const fs::path again = dir / "again.mtq";
  ASSERT_TRUE(back.Save(again.string()));
  EXPECT_EQ(ReadAll(again), bytes);
}

TEST_F(LibraryFiles, FailedSaveKeepsTheOldFileAndTheFlags) {
  CMaterialsLib lib;
  lib.New();
  FillSmallList(*lib.GetContent());
  const fs::path file = dir / "keep.mtq";
  ASSERT_TRUE(lib.Save(file.string()));
  const auto before = ReadAll(file);
  lib.GetContent()->Add(new FailingMaterial);
  lib.modified = 1;
  EXPECT_FALSE(lib.Save(file.string()));
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(lib.modified, 1);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  // A folder that cannot take the file.
  EXPECT_FALSE(lib.Save((dir / "absent" / "x.mtq").string()));
}

TEST_F(LibraryFiles, DamagedMaterialsFilesFailCleanly) {
  CMaterialsLib lib;
  lib.New();
  FillSmallList(*lib.GetContent());
  const fs::path file = dir / "src.mtq";
  ASSERT_TRUE(lib.Save(file.string()));
  const auto good = ReadAll(file);
  const fs::path bad = dir / "bad.mtq";
  CMaterialsLib probe;
  // Every cut.
  for (std::size_t n = 0; n < good.size(); ++n) {
    WriteAll(bad, std::span<const std::uint8_t>(good.data(), n));
    EXPECT_FALSE(probe.Load(bad.string())) << n;
    EXPECT_FALSE(probe.HasContent());
  }
  // Another banner.
  auto other = good;
  std::memcpy(other.data(), "Kelvia Project File ", 20);
  WriteAll(bad, other);
  EXPECT_FALSE(probe.Load(bad.string()));
  // A count of 0x7FFFFFFF.
  const std::string name = "CMaterialsContainer";
  auto at = std::search(good.begin(), good.end(), name.begin(), name.end());
  ASSERT_NE(at, good.end());
  auto huge = good;
  const std::size_t count_at = static_cast<std::size_t>(at - good.begin()) + name.size();
  const std::uint32_t big = 0x7FFFFFFF;
  std::memcpy(&huge[count_at], &big, 4);
  WriteAll(bad, huge);
  EXPECT_FALSE(probe.Load(bad.string()));
  // An objects library is content of another class.
  CObjLib objects(dir.string(), 0);
  objects.New();
  const fs::path hdp = dir / "objects.hdp";
  ASSERT_TRUE(objects.Save(hdp.string()));
  EXPECT_FALSE(probe.Load(hdp.string()));
  EXPECT_FALSE(probe.HasContent());
  CMaterialsLib none;
  EXPECT_FALSE(none.Load((dir / "missing.mtq").string()));
}

}  // namespace
}  // namespace modeller
