#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "state/embedded_files.hpp"
#include "state/file_table.hpp"
#include "testing/work_folder.hpp"

using namespace solver;

namespace {
void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}
}  // namespace

// The result-file header carries each file padded with zero bytes to a multiple of 4, with its
// own length beside it; a file that is not there is carried empty, without a message.
TEST(EmbeddedFiles, AreLoadedWholeAndPaddedToFourBytes) {
  solver::testing::OwnWorkFolder folder("embedded-files");
  write_file("picture.dat", "BM123");
  write_file("jex.dat", std::string("\x01\x02\x00\x04", 4));
  reset_file_table();
  files().names[kBitmapFile] = "picture.dat";
  files().names[kInfoBlockFile] = "jex.dat";
  files().names[kReportFile] = "absent.dat";
  Load_EmbedFiles();
  const EmbeddedFiles& e = embedded_files();
  EXPECT_EQ(e.bitmap.length, 5);
  EXPECT_EQ(e.bitmap.bytes, (std::vector<std::uint8_t>{'B', 'M', '1', '2', '3', 0, 0, 0}));
  EXPECT_EQ(e.info_block.length, 4);
  EXPECT_EQ(e.info_block.bytes, (std::vector<std::uint8_t>{1, 2, 0, 4}));
  EXPECT_EQ(e.report.length, 0);
  EXPECT_TRUE(e.report.bytes.empty());
}
