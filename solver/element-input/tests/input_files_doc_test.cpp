// docs/input-files.md against the solver's own element reader: every worked record on the page
// is cut out and read into a block of the fan-box's grid, and must read without a message.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model_fixture.hpp"
#include "solver/element-input/tests/test_paths.hpp"

namespace solver::element_input {
namespace {

struct DocRecord {
  std::string info;  // the fence's words after "record"
  std::vector<std::string> lines;
};

// Every fenced block whose info begins with `prefix` ("record ", "probe", ...).
std::vector<DocRecord> doc_blocks(const std::string& prefix) {
  std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/docs/input-files.md");
  std::vector<DocRecord> records;
  std::string line;
  DocRecord* open = nullptr;
  while (std::getline(in, line)) {
    if (open) {
      if (line == "```") open = nullptr;
      else open->lines.push_back(line);
    } else if (line.rfind("```" + prefix, 0) == 0) {
      records.push_back({line.substr(3 + prefix.size()), {}});
      open = &records.back();
    }
  }
  return records;
}

TEST(InputFilesDoc, EveryWorkedRecordReadsCleanly) {
  const std::vector<DocRecord> records = doc_blocks("record ");
  ASSERT_GE(records.size(), 25u);
  for (const DocRecord& record : records) {
    if (record.info.ends_with(" nested")) continue;  // below, with its nested block
    ASSERT_FALSE(record.lines.empty()) << record.info;
    // The fence names the kind the record's keyword line opens.
    EXPECT_EQ(record.info.substr(0, record.info.find(' ')), record.lines.front());
    testing::ModelSetup m;
    m.blocks[0].cells = {20, 10, 10};
    m.blocks[0].high = {0.2, 0.1, 0.1};
    m.blocks[0].max_table_size = 2;
    m.blocks[0].records = record.lines;
    const auto result = testing::run_model(m);
    EXPECT_EQ(result.status, -1) << record.info << "\n" << result.console;
    EXPECT_EQ(result.console, "") << record.info;
  }
}

// A nested block's record in block 1 of the fan-box's grid, the nested block 2 over the cells it
// names (twice as fine); then the probe and property records after the blocks.
TEST(InputFilesDoc, NestedBlockProbeAndPropertyRecordsReadCleanly) {
  const std::vector<DocRecord> nested = doc_blocks("record GRDBLK nested");
  ASSERT_EQ(nested.size(), 1u);
  testing::ModelSetup m;
  m.blocks[0].cells = {20, 10, 10};
  m.blocks[0].high = {0.2, 0.1, 0.1};
  m.blocks[0].records = nested[0].lines;
  testing::BlockSetup inner;
  inner.number = 2;
  inner.cells = {8, 8, 8};
  inner.low = {0.02, 0.02, 0.02};
  inner.high = {0.06, 0.06, 0.06};
  m.blocks.push_back(inner);
  const std::vector<DocRecord> probes = doc_blocks("probe"), properties = doc_blocks("arbprop");
  ASSERT_EQ(probes.size(), 1u);
  ASSERT_EQ(properties.size(), 1u);
  m.probes = probes[0].lines;
  m.arbprops = properties[0].lines;
  const auto result = testing::run_model(m);
  EXPECT_EQ(result.status, -1) << result.console;
  EXPECT_EQ(result.console, "");
}

}  // namespace
}  // namespace solver::element_input
