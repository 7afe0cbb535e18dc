#include "fields/field_writer.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "errors/error_stop.hpp"
#include "fields/field_file_state.hpp"
#include "fields/tests/field_file_fixture.hpp"
#include "state/file_table.hpp"
#include "testing/capture.hpp"
#include "testing/folder_test.hpp"

namespace solver {
namespace {

using namespace fieldtest;
namespace fs = std::filesystem;

// Walks a field file by its published layout, from the first byte to the last, independently
// of the reader; records what it found so the test can compare it with what was written.
class LayoutWalker {
 public:
  explicit LayoutWalker(std::vector<unsigned char> bytes) : b_(std::move(bytes)) {}

  std::int32_t i32() {
    EXPECT_LE(pos_ + 4, b_.size()) << "record past the end of the file";
    std::int32_t v = 0;
    if (pos_ + 4 <= b_.size()) std::memcpy(&v, b_.data() + pos_, 4);
    pos_ += 4;
    return v;
  }
  float f32() {
    const std::int32_t bits = i32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  void skip(std::size_t records) { pos_ += 4 * records; }

  struct Block {
    std::int32_t ib, ni, nj, nk, turb, nwall;
    std::vector<float> first_values;  // first value of every solution field
  };

  // npatch: size of the radiation matrix the trailer must hold (0: none).
  std::vector<Block> walk(std::size_t npatch) {
    std::vector<Block> blocks;
    EXPECT_EQ(i32(), 0);
    EXPECT_FLOAT_EQ(f32(), 21.36f);
    const std::int32_t title_length = i32();
    skip(static_cast<std::size_t>((title_length + 3) / 4));
    const std::int32_t nb = i32();
    for (std::int32_t n = 1; n <= nb; ++n) {
      Block blk{};
      blk.ib = i32();
      blk.ni = i32();
      blk.nj = i32();
      blk.nk = i32();
      skip(static_cast<std::size_t>(blk.ni + blk.nj + blk.nk + 6));
      EXPECT_EQ(i32(), 16);
      EXPECT_EQ(i32(), 34);
      std::int32_t c[16];
      for (auto& v : c) v = i32();
      const std::int32_t max_table = i32(), nvol = i32(), nface = i32();
      skip(8 * static_cast<std::size_t>(nvol + 1) + 8 * static_cast<std::size_t>(nface + 1));
      // Values per element of each kind, in kind order (the fan curve has 2 x MaxTable).
      const std::int32_t per_element[16] = {2 * max_table + 7, 4, 9, 7, 10, 4, 0, 0, 1, 8, 12, 6, 0, 0, 3, 1};
      for (int k = 0; k < 16; ++k) skip(static_cast<std::size_t>(c[k] * per_element[k]));
      EXPECT_EQ(i32(), 27);
      skip(56);           // entries 2..57
      blk.turb = i32();   // entry 58
      skip(8);            // entries 59..66
      const std::size_t cells = static_cast<std::size_t>(blk.ni + 2) * (blk.nj + 2) * (blk.nk + 2);
      const int nfields = blk.turb > 2 ? 16 : blk.turb > 1 ? 15 : 14;
      for (int f = 0; f < nfields; ++f) {
        blk.first_values.push_back(f32());
        skip(cells - 1);
      }
      blk.nwall = i32();
      skip(cells + 3 * static_cast<std::size_t>(blk.nwall));
      blocks.push_back(blk);
    }
    skip(npatch * npatch);
    EXPECT_EQ(pos_, b_.size()) << "the walk must end exactly at the end of the file";
    return blocks;
  }

 private:
  std::vector<unsigned char> b_;
  std::size_t pos_ = 0;
};

// Copy names as the file table holds them (the task reader builds them at start-up).
void set_copy_names(const std::string& first, int keep) {
  files().FieldFileNames.clear();
  for (int n = 1; n <= keep; ++n) files().FieldFileNames.push_back(n == 1 ? first : first + "." + std::to_string(n));
}
const std::string& copy_name(int n) { return files().FieldFileNames[static_cast<std::size_t>(n - 1)]; }

class FieldWriterTest : public testing::FolderTest {
 protected:
  FieldWriterTest() : FolderTest("fields-test") {}
  void SetUp() override {
    reset_error_context();
    reset_field_files();
    reset_file_table();
  }
  void TearDown() override {
    reset_field_files();
  }
  // One whole pass over the blocks.
  void write_pass(std::vector<BlockData>& blocks, std::span<const double> rad = {}) {
    for (auto& b : blocks) Write_FieldBlock(b.rec, static_cast<std::int32_t>(blocks.size()), "Title  ", rad);
  }
};

TEST_F(FieldWriterTest, EveryFileWalksFromFirstByteToExactlyItsEnd) {
  struct Case {
    std::vector<int> turb_models;  // one block per entry
    std::int32_t count;
    std::size_t npatch;
  } cases[] = {{{0}, 0, 0}, {{1, 2}, 1, 0}, {{3, 3, 3}, 2, 3}, {{6}, 3, 2}};
  for (const Case& c : cases) {
    std::vector<BlockData> blocks;
    for (std::size_t n = 0; n < c.turb_models.size(); ++n)
      blocks.push_back(make_block(static_cast<std::int32_t>(n + 1), 2 + static_cast<int>(n), 3, 2, c.count,
                                  c.turb_models[n]));
    std::vector<double> rad(c.npatch * c.npatch, 0.25);
    files().output_fields_name = (dir_ / "case.fld").string();
    write_pass(blocks, rad);
    LayoutWalker walker(file_bytes(dir_ / "case.fld"));
    const auto found = walker.walk(c.npatch);
    ASSERT_EQ(found.size(), blocks.size());
    for (std::size_t n = 0; n < found.size(); ++n) {
      EXPECT_EQ(found[n].ib, static_cast<int>(n + 1));
      EXPECT_EQ(found[n].ni, 2 + static_cast<int>(n));
      EXPECT_EQ(found[n].turb, c.turb_models[n]);
      EXPECT_EQ(found[n].nwall, 4);
      // The fields follow in file order; tu and distance only for the models that carry them.
      std::vector<int> expected_order = {kF_p, kF_delta_r, kF_u, kF_v, kF_w, kF_th};
      if (c.turb_models[n] > 1) expected_order.push_back(kF_tu);
      if (c.turb_models[n] > 2) expected_order.push_back(kF_distance);
      for (int f = kF_rho; f <= kF_delta_p; ++f) expected_order.push_back(f);
      ASSERT_EQ(found[n].first_values.size(), expected_order.size());
      for (std::size_t f = 0; f < expected_order.size(); ++f)
        EXPECT_FLOAT_EQ(found[n].first_values[f], static_cast<float>(1000.0 * expected_order[f] + 0.5 * (n + 1)));
    }
    EXPECT_FALSE(fs::exists(dir_ / "case.fld.tmp"));
  }
}

TEST_F(FieldWriterTest, ReadersOfTheLayoutGiveBackWhatWasWritten) {
  BlockData b = make_block(1, 3, 2, 2, 2, 4, 4);
  MemorySink sink;
  Write_FieldHeader(sink, "A run title", 1);
  Write_BlockGrid(sink, 1, b.rec.grid);
  Write_ElementSection(sink, b.rec.elements);
  Write_ParamBlock(sink, b.rec.params);
  MemorySource source(sink.bytes());
  const FieldFileHeader h = Read_FieldHeader(source);
  EXPECT_NEAR(h.E, 21.359, 1e-12);
  EXPECT_TRUE(h.has_nblocks);
  EXPECT_EQ(h.nblocks, 1);
  EXPECT_EQ(Get_Int(source), 1);
  const StoredGrid g = Read_StoredGrid(source);
  EXPECT_EQ(g.Ni, 3);
  EXPECT_EQ(g.x, b.rec.grid.x);  // quarters and halves are exact in float32
  const StoredElements el = Read_StoredElements(source, h.E);
  EXPECT_EQ(el.counts, b.rec.elements.counts);
  EXPECT_EQ(el.MaxTable, 4);
  EXPECT_EQ(el.face, b.rec.elements.face);
  EXPECT_EQ(el.vol, b.rec.elements.vol);
  for (int k = 0; k < kStoredKindCount; ++k) EXPECT_EQ(el.values[k], b.rec.elements.values[k]) << k;
  const StoredParams p = Read_StoredParams(source, h.E);
  for (int e = 1; e <= kParamEntries; ++e) EXPECT_FLOAT_EQ(p.entry[e], b.rec.params.entry[e]) << e;
  EXPECT_EQ(source.remaining(), 0);
}

// Backup rotation: the copies move along only once the new file is complete.
TEST_F(FieldWriterTest, RotationMovesCopiesAlongAndKeepsTheLastGoodOne) {
  struct Case {
    int keep;
    std::vector<int> present;                 // copy numbers present before the pass
    std::map<int, std::string> after;         // copy number -> content ("new" for the new file)
  } cases[] = {
      {3, {1, 2}, {{1, "new"}, {2, "old1"}, {3, "old2"}}},
      {3, {1, 2, 3}, {{1, "new"}, {2, "old1"}, {3, "old2"}}},
      {3, {2}, {{1, "new"}, {2, "old2"}}},  // name 1 absent: nothing is moved
      {1, {1}, {{1, "new"}}},
  };
  for (const Case& c : cases) {
    reset_field_files();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    set_copy_names((dir_ / "run_1.fld").string(), c.keep);
    auto name = [&](int n) { return copy_name(n); };
    for (int n : c.present) write_bytes(name(n), {'o', 'l', 'd', static_cast<unsigned char>('0' + n)});
    Rotate_FieldFiles();
    EXPECT_EQ(files().output_fields_name, name(1));
    std::vector<BlockData> blocks{make_block(1, 2, 2, 2, 0, 0)};
    write_pass(blocks);
    for (int n = 1; n <= c.keep; ++n) {
      const auto it = c.after.find(n);
      if (it == c.after.end()) {
        EXPECT_FALSE(fs::exists(name(n))) << c.keep << ": copy " << n;
        continue;
      }
      const auto bytes = file_bytes(name(n));
      const std::string text(bytes.begin(), bytes.end());
      if (it->second == "new")
        EXPECT_GT(bytes.size(), 100u) << c.keep << ": copy " << n;
      else
        EXPECT_EQ(text, it->second) << c.keep << ": copy " << n;
    }
  }
}

TEST_F(FieldWriterTest, AnUnfinishedPassLeavesEveryCopyAsItWas) {
  set_copy_names((dir_ / "run.fld1").string(), 2);
  write_bytes(copy_name(1), {'o', 'l', 'd', '1'});
  write_bytes(copy_name(2), {'o', 'l', 'd', '2'});
  Rotate_FieldFiles();
  std::vector<BlockData> blocks{make_block(1, 2, 2, 2, 0, 0), make_block(2, 2, 2, 2, 0, 0)};
  Write_FieldBlock(blocks[0].rec, 2, "t", {});  // the run stops before block 2
  EXPECT_EQ(file_bytes(copy_name(1)), (std::vector<unsigned char>{'o', 'l', 'd', '1'}));
  EXPECT_EQ(file_bytes(copy_name(2)), (std::vector<unsigned char>{'o', 'l', 'd', '2'}));
  reset_field_files();
  EXPECT_FALSE(fs::exists(dir_ / "run.fld1.tmp")) << "the partial file is removed";
}

TEST_F(FieldWriterTest, AFailedOpenStopsWithIoErrorAndTouchesNoCopy) {
  set_copy_names((dir_ / "missing_folder" / "run.fld1").string(), 1);
  Rotate_FieldFiles();
  std::vector<BlockData> blocks{make_block(1, 2, 2, 2, 0, 0)};
  const auto result = testing::capture([&] { Write_FieldBlock(blocks[0].rec, 1, "t", {}); });
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.out, " ERR 0001 (Sbr Write_Fields):\n Error I/O: -1\n >>>>> Internal solver error # 101\n");
}

}  // namespace
}  // namespace solver
