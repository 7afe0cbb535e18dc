#include <gtest/gtest.h>

#include <sstream>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "core/testing/package_text.hpp"
#include "input/package_input.hpp"
#include "input/solid_ranges.hpp"
#include "numkit_testing/temp_folder.hpp"

using namespace tessar;
using numkit::testing::TempFolder;

namespace {

// Runs Read_Input on the text; returns the error code (0 for success) and the console.
int read(const std::string& text, std::string& console_text, Package* package = nullptr) {
  TempFolder folder;
  const std::string path = folder.write("input.sb", text);
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  int code = 0;
  try {
    Package p = Read_Input(path);
    if (package) *package = p;
  } catch (const TessarExit& stop) {
    code = stop.code;
  }
  console_text = out.str();
  return code;
}

}  // namespace

TEST(PackageInput, ReadsBlocksAndPlates) {
  Package package;
  std::string console_text;
  const std::string text = test_support::package_text({{0, 0, 0, 0, 0.01, 0.01, 0.002, 1, 2, 3, 1},
                                                  {3, 0.002, 0.002, 0.002, 0.004, 0.004, 0.0001, 5, 5, 5, 0}});
  ASSERT_EQ(read(text, console_text, &package), 0);
  EXPECT_EQ(console_text, " Number of solids: 2\n Reading done.\n");
  ASSERT_EQ(package.SolidCount(), 2);
  EXPECT_EQ(package.Solids[0].Shape, kBlock);
  EXPECT_FLOAT_EQ(package.Solids[0].Corner[2], 0.002f);
  EXPECT_FLOAT_EQ(package.Solids[0].Cond[1], 2.0f);
  // A plate's far corner in its normal direction is its thickness, not origin plus size.
  EXPECT_FLOAT_EQ(package.Solids[1].Corner[2], 0.0001f);
  EXPECT_FLOAT_EQ(package.Solids[1].Corner[0], 0.006f);
  EXPECT_DOUBLE_EQ(package.TotalPower(), 1.0);
}

TEST(PackageInput, ValueLinesMayCarryCommentsAndExtraLinesAreIgnored) {
  Package package;
  std::string console_text;
  const std::string text =
      "1  solids\nSOLID block\n0 shape\n0\n0\n0\n1e-2\n0.01\n1.0D-3\n1\n1\n1\n1\nSOLID\nnot read\n";
  ASSERT_EQ(read(text, console_text, &package), 0);
  EXPECT_FLOAT_EQ(package.Solids[0].Corner[2], 0.001f);
}

TEST(PackageInput, FailuresStopWithTheirCodes) {
  const std::string good = test_support::package_text({{0, 0, 0, 0, 0.01, 0.01, 0.001, 1, 1, 1, 1}});
  auto replace_line = [&](int line, const std::string& with) {
    std::istringstream in(good);
    std::string out, l;
    for (int n = 1; std::getline(in, l); ++n) out += (n == line ? with : l) + "\n";
    return out;
  };
  struct Case {
    std::string name, text;
    int code;
    std::string console_text;
  };
  const Case cases[] = {
      {"lower-case keyword", replace_line(2, "solid"), 2, " Number of solids: 1\n Internal error # 2\n"},
      {"too few records", "2\n" + good.substr(2), 1, " Number of solids: 2\n IO status: -1\n Internal error # 1\n"},
      {"no solids", "0\n", 11, " Number of solids: 0\n Internal error # 11\n"},
      {"unknown shape", replace_line(3, "4"), 12, " Number of solids: 1\n Internal error # 12\n"},
      {"zero plate thickness",
       test_support::package_text({{3, 0, 0, 0, 0.01, 0.01, 0.0, 1, 1, 1, 1}}), 13,
       " Number of solids: 1\n Internal error # 13\n"},
      {"letters for a number", replace_line(5, "abc"), 1, " Number of solids: 1\n IO status: 59\n Internal error # 1\n"},
      {"overflowing real", replace_line(5, "1e60"), 1, " Number of solids: 1\n IO status: 59\n Internal error # 1\n"},
      {"empty file", "", 1, " IO status: -1\n Internal error # 1\n"},
  };
  for (const Case& c : cases) {
    std::string console_text;
    EXPECT_EQ(read(c.text, console_text), c.code) << c.name;
    EXPECT_EQ(console_text, c.console_text) << c.name;
  }
}

TEST(PackageInput, MissingFileIsAnIoFailure) {
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  EXPECT_THROW(Read_Input("/nonexistent/input.sb"), TessarExit);
  EXPECT_EQ(out.str(),
            " IO status: 29\n Input file cannot be opened: /nonexistent/input.sb (No such file or directory)\n"
            " Internal error # 1\n");
}

TEST(PackageInput, TestPackageTilesTheUnitCube) {
  const Package p = Make_TestPackage();
  ASSERT_EQ(p.SolidCount(), 8);
  EXPECT_DOUBLE_EQ(p.TotalPower(), 10.0);
  EXPECT_EQ(p.Solids[1].Origin, (std::array<float, 3>{0, 0, 0.5f}));
  EXPECT_EQ(p.Solids[7].Corner, (std::array<float, 3>{1, 1, 1}));
}

// Each field of a solid at the edges of its range is taken, and just past them refused with
// the solid and field named; the third solid carries the value so the number is checked too.
TEST(PackageInput, EveryFieldIsCheckedAgainstItsRange) {
  const double good[10] = {0, 0, 0, 0.01, 0.01, 0.001, 1, 1, 1, 1};
  auto text_with = [&](std::size_t field, double value) {
    double v[10];
    std::copy(good, good + 10, v);
    v[field] = value;
    // Each solid has a twin, so a value inside the range leaves no solid detached.
    const test_support::SolidText base{0, 0, 0, 0, 0.01, 0.01, 0.001, 1, 1, 1, 1};
    const test_support::SolidText changed{0, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
    return test_support::package_text({base, base, changed, changed});
  };
  struct Case {
    std::size_t field;
    double inside, outside;
    std::string message;
  };
  const Case cases[] = {
      {0, -10, -10.001, " Solid 3: x origin -10.001 is outside -10 <= x origin <= 10 m\n"},
      {1, 10, 10.001, " Solid 3: y origin 10.001 is outside -10 <= y origin <= 10 m\n"},
      {2, -10, -1e30, " Solid 3: z origin -1e+30 is outside -10 <= z origin <= 10 m\n"},
      {3, 10, 10.001, " Solid 3: x size 10.001 is outside 0 < x size <= 10 m\n"},
      {4, 1e-6, 0, " Solid 3: y size 0 is outside 0 < y size <= 10 m\n"},
      {5, 10, -1e-4, " Solid 3: z size -0.0001 is outside 0 < z size <= 10 m\n"},
      {3, 1e-6, -1e30, " Solid 3: x size -1e+30 is outside 0 < x size <= 10 m\n"},
      {6, 1e6, -1, " Solid 3: kx -1 is outside 0 < kx <= 1e+06 W/(m K)\n"},
      {7, 1e-6, 0, " Solid 3: ky 0 is outside 0 < ky <= 1e+06 W/(m K)\n"},
      {8, 1e6, 1.1e6, " Solid 3: kz 1.1e+06 is outside 0 < kz <= 1e+06 W/(m K)\n"},
      {9, 0, -1e-3, " Solid 3: power -0.001 is outside 0 <= power <= 1e+06 W\n"},
      {9, 1e6, 1.01e6, " Solid 3: power 1.01e+06 is outside 0 <= power <= 1e+06 W\n"},
  };
  for (const Case& c : cases) {
    std::string console_text;
    EXPECT_EQ(read(text_with(c.field, c.inside), console_text), 0) << c.field << " " << console_text;
    EXPECT_EQ(read(text_with(c.field, c.outside), console_text), kErrValueRange) << c.field;
    EXPECT_EQ(console_text, " Number of solids: 4\n" + c.message + " Internal error # 18\n") << c.field;
  }
}

// A solid that shares no face with another, and touches it at most along an edge, conducts its
// heat nowhere: the package is refused naming it. Faces that meet within the grid's tolerance,
// overlaps and a plate lying on a block's face are contacts.
TEST(PackageInput, SolidsThatTouchNoOtherAreRefused) {
  const test_support::SolidText base{0, 0, 0, 0, 0.01, 0.01, 0.001, 1, 1, 1, 1};
  struct Case {
    const char* name;
    test_support::SolidText other;
    bool touches;
  } cases[] = {
      {"on the top face", {0, 0.002, 0.002, 0.001, 0.004, 0.004, 0.001, 1, 1, 1, 0}, true},
      {"within the tolerance", {0, 0.002, 0.002, 0.0010005, 0.004, 0.004, 0.001, 1, 1, 1, 0}, true},
      {"overlapping", {0, 0.002, 0.002, 0.0005, 0.004, 0.004, 0.001, 1, 1, 1, 0}, true},
      {"a plate on the face", {3, 0.002, 0.002, 0.001, 0.004, 0.004, 0.0001, 1, 1, 1, 0}, true},
      {"a metre below", {0, 0.002, 0.002, -1, 0.004, 0.004, 0.001, 1, 1, 1, 0}, false},
      {"a gap of 10 um", {0, 0.002, 0.002, 0.00101, 0.004, 0.004, 0.001, 1, 1, 1, 0}, false},
      {"along an edge only", {0, 0.01, 0, 0.001, 0.004, 0.01, 0.001, 1, 1, 1, 0}, false},
      {"a plate above the face", {3, 0.002, 0.002, 0.0015, 0.004, 0.004, 0.0001, 1, 1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    std::string console_text;
    const int code = read(test_support::package_text({base, c.other}), console_text);
    if (c.touches) {
      EXPECT_EQ(code, 0) << c.name << console_text;
      continue;
    }
    EXPECT_EQ(code, kErrDetachedSolid) << c.name;
    EXPECT_EQ(console_text,
              " Number of solids: 2\n Solid 1 touches no other solid of the package\n Internal error # 19\n")
        << c.name;
  }
  // A single solid has no other to touch.
  std::string console_text;
  EXPECT_EQ(read(test_support::package_text({base}), console_text), 0) << console_text;
}
