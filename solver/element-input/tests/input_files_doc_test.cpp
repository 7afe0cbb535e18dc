// docs/input-files.md against the solver's own element reader: every worked record on the page
// is cut out and read into a block of the fan-box's grid, and must read without a message.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model_fixture.hpp"

namespace solver::element_input {
namespace {

struct DocRecord {
  std::string info;  // the fence's words after "record"
  std::vector<std::string> lines;
};

std::vector<DocRecord> doc_records() {
  std::ifstream in(SUITE_SOURCE_DIR "/docs/input-files.md");
  std::vector<DocRecord> records;
  std::string line;
  DocRecord* open = nullptr;
  while (std::getline(in, line)) {
    if (open) {
      if (line == "```") open = nullptr;
      else open->lines.push_back(line);
    } else if (line.rfind("```record ", 0) == 0) {
      records.push_back({line.substr(10), {}});
      open = &records.back();
    }
  }
  return records;
}

TEST(InputFilesDoc, EveryWorkedRecordReadsCleanly) {
  const std::vector<DocRecord> records = doc_records();
  ASSERT_GE(records.size(), 15u);
  for (const DocRecord& record : records) {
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

}  // namespace
}  // namespace solver::element_input
