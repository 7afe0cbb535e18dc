#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/mem_file.hpp"

using namespace common;

namespace {
// Counts the allocations and can refuse to grow.
class CountingMemFile : public CMemFileEx {
 public:
  using CMemFileEx::CMemFileEx;
  int allocs = 0, reallocs = 0;
  bool refuse_growth = false;

 protected:
  std::uint8_t* Alloc(std::size_t size) override {
    ++allocs;
    return CMemFileEx::Alloc(size);
  }
  std::uint8_t* Realloc(std::uint8_t* block, std::size_t old_size, std::size_t new_size) override {
    ++reallocs;
    return refuse_growth ? nullptr : CMemFileEx::Realloc(block, old_size, new_size);
  }
};

constexpr std::size_t kMiB = 1024 * 1024;
}  // namespace

TEST(MemFile, GrowsInWholeStepsAndReusesTheBufferAfterReset) {
  CountingMemFile file;
  const std::vector<std::uint8_t> chunk(kMiB, 0xAB);
  for (int i = 0; i < 11; ++i) file.write(chunk.data(), chunk.size());
  EXPECT_EQ(file.GetLength(), 11 * kMiB);
  EXPECT_EQ(file.BufferSize(), 2 * CMemFileEx::kDocumentGrowBy) << "the next multiple of 10 MiB";
  EXPECT_EQ(file.allocs, 1);
  EXPECT_EQ(file.reallocs, 1);
  EXPECT_EQ(file.Buffer()[11 * kMiB - 1], 0xAB) << "data written before the growth was carried over";
  EXPECT_EQ(file.Buffer()[kMiB], 0xAB);

  const std::uint8_t* region = file.Buffer();
  EXPECT_EQ(file.ResetBuffer(), region);
  EXPECT_EQ(file.GetLength(), 0u);
  for (int i = 0; i < 3; ++i) file.write(chunk.data(), chunk.size());
  EXPECT_EQ(file.Buffer(), region);
  EXPECT_EQ(file.allocs + file.reallocs, 2) << "a smaller snapshot allocates nothing";
}

TEST(MemFile, FailedGrowthThrowsAndKeepsTheData) {
  CountingMemFile file(16);
  const std::uint8_t first[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  file.write(first, sizeof first);
  file.refuse_growth = true;
  const std::vector<std::uint8_t> more(100, 7);
  EXPECT_THROW(file.write(more.data(), more.size()), std::bad_alloc);
  EXPECT_EQ(file.GetLength(), 10u);
  EXPECT_EQ(file.BufferSize(), 16u);
  file.SeekToBegin();
  std::uint8_t back[10] = {};
  EXPECT_EQ(file.read(back, 20), 10u) << "reading stops at the end of the data";
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + 10), std::vector<std::uint8_t>(first, first + 10));
}

TEST(MemFile, CarriesAnArchiveSnapshotAndBack) {
  CMemFileEx file(64);
  {
    Archive out(static_cast<ByteSink&>(file));
    out.writeU32(0xDEADBEEF);
    out.writeString(std::string(300, 'x'));
    out.writeF64(-2.5);
  }
  const std::size_t length = file.GetLength();
  EXPECT_EQ(length, 4u + 3 + 300 + 8);
  file.SeekToBegin();
  Archive in(static_cast<ByteSource&>(file));
  EXPECT_EQ(in.readU32(), 0xDEADBEEFu);
  EXPECT_EQ(in.readString(), std::string(300, 'x'));
  EXPECT_EQ(in.readF64(), -2.5);
  EXPECT_THROW(in.readU8(), ArchiveError) << "end of the snapshot";

  // Writing past the end leaves zeros in the gap.
  file.Seek(length + 4);
  const std::uint8_t one = 1;
  file.write(&one, 1);
  EXPECT_EQ(file.GetLength(), length + 5);
  EXPECT_EQ(file.Buffer()[length + 2], 0);
}
