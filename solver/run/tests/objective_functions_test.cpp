#include "run/objective_functions.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "numkit/fortran_format.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"

using namespace solver;
namespace fs = std::filesystem;

namespace {

class ObjectiveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_task();
    reset_grid();
    reset_file_table();
    reset_error_context();
    reset_objective_functions();
    path_ = folder_.file("objfunc.dat");
    fs::remove(path_);
    files().names[kObjFuncFile] = path_.string();
    files().objective_function_ok = true;
  }
  void TearDown() override { fs::remove(path_); }
  void write(const std::string& text) { std::ofstream(path_) << text; }
  std::string read() {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  numkit::testing::TempFolder folder_{"objfunc"};
  fs::path path_;
};

TEST_F(ObjectiveFile, RequestLinesGiveCodesNamesAndPositions) {
  write("    3Number OF\r\n1 Package\r\n12 Chip1 top\r\n0 \r\n   42Number Case\r\n");
  ReadObjFnc();
  ASSERT_TRUE(files().objective_function_ok);
  const auto& f = objective_functions();
  ASSERT_EQ(f.table.size(), 3u);
  EXPECT_EQ(f.case_number, 42);
  EXPECT_EQ(f.table[1].code, 12);
  EXPECT_EQ(std::string(textio::trim_right(f.table[1].name)), "Chip1 top");
  EXPECT_EQ(f.table[2].value, 3.0);  // the record's position until the run ends
}

TEST_F(ObjectiveFile, MissingOrEmptyRequestSwitchesTheFunctionsOff) {
  ReadObjFnc();  // no file: created empty, nothing read
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_FALSE(files().objective_function_ok);
  WriteObjFnc();
  EXPECT_EQ(read(), "");
}

TEST_F(ObjectiveFile, UnreadableFunctionLinesStopWithCode101) {
  for (const char* bad : {"    1\n  \n    5\n", "    1\n1234567890 x\n    5\n", "    1\nx name\n    5\n",
                          "    2\n1 a\n", "   -1\n    5\n"}) {
    SetUp();
    write(bad);
    const auto run = solver::testing::capture([] { ReadObjFnc(); });
    EXPECT_TRUE(run.stopped) << bad;
    EXPECT_NE(run.out.find(" ERR 0001 (Sbr ReadObjFnc):"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("error # 101"), std::string::npos) << run.out;
  }
}

TEST_F(ObjectiveFile, ResultsReplaceTheRequest) {
  write("    4Number OF\n0 Anything\n1 Package\n2 Mean\n7 TEC\n    9Number Case\n");
  ReadObjFnc();
  WriteObjFnc();
  // Nothing matches in an empty model: minima and maxima keep the largest double.
  EXPECT_EQ(read(), "    4\n    0  1.79769+308\n    1 -1.79769+308\n    2  0.00000E+00\n    7  0.00000E+00\n    9\n");
  EXPECT_FALSE(files().objective_function_ok);
}

TEST_F(ObjectiveFile, CountZeroWritesTwoLines) {
  write("    0Number OF\n   3Number Case\n");
  ReadObjFnc();
  WriteObjFnc();
  EXPECT_EQ(read(), "    0\n    3\n");
}

}  // namespace

// An object's request takes its own elements and those of its parts, never a sibling whose
// name begins with the same characters.
TEST(ObjectiveNames, APrefixTakesOnlyTheObjectAndItsParts) {
  const struct {
    const char* requested;
    const char* element;
    bool matches;
  } rows[] = {
      {"/B/U1", "/B/U1", true},         {"/B/U1", "/B/U1/Pin 1", true}, {"/B/U1", "/B/U10", false},
      {"/B/U1", "/B/U1-cap", false},    {"/B/U1  ", "/B/U1   ", true},  {"/B/U1", "/B/U", false},
      {"/B/", "/B/U1", true},           {"/B/U1", "/C/U1", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ObjectiveNameMatches(row.requested, row.element), row.matches) << row.requested << " " << row.element;
}
