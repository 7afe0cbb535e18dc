#include <gtest/gtest.h>

#include <sstream>

#include "app/result_file.hpp"
#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "numkit_testing/temp_folder.hpp"

using namespace tessar;

TEST(ResultFile, ThreeLinesReplacingALongerFile) {
  numkit::testing::TempFolder folder;
  const std::string path = folder.write("resistance.dat", "1\n2\n3\n4\n5\n6\n");
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Write_Result(path, {12.3456f, 5.0f});
  EXPECT_EQ(folder.read("resistance.dat"), "   0.12346E+02\n   0.50000E+01\n\n");
  EXPECT_EQ(out.str(), " JC:   5.0, JB:  12.3\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// A figure too wide for its field shows in E form, never as asterisks.
TEST(ResultFile, LargeResistanceShowsInFullOnTheConsole) {
  numkit::testing::TempFolder folder;
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Write_Result(folder.file("r.dat"), {10000.0f, 1.0f});
  EXPECT_EQ(out.str(), " JC:   1.0, JB: 1.000E+04\n");
  EXPECT_EQ(folder.read("r.dat"), "   0.10000E+05\n   0.10000E+01\n\n");
  out.str("");
  Write_Result(folder.file("r.dat"), {9999.9f, -174790.0f});
  EXPECT_EQ(out.str(), " JC: -1.748E+05, JB:9999.9\n");
}

TEST(ResultFile, OldResultIsRemovedAndUnwritableTargetFails) {
  numkit::testing::TempFolder folder;
  const std::string old = folder.write("output.dat", "stale\n");
  Remove_OldResult(old);
  EXPECT_FALSE(std::filesystem::exists(old));
  Remove_OldResult(old);  // nothing to remove is fine
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  try {
    Write_Result(folder.file("missing-folder/out.dat"), {1, 1});
    FAIL();
  } catch (const TessarExit& stop) {
    EXPECT_EQ(stop.code, kErrFile);
  }
  EXPECT_NE(out.str().find(" IO status: "), std::string::npos);
}
