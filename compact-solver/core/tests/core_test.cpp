#include <gtest/gtest.h>

#include <sstream>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"

using namespace tessar;

TEST(TessarConsole, LeadingZeroExponentForm) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  for (const Case& c : {Case{12.3456, 13, 5, "  0.12346E+02"}, Case{5.0, 13, 5, "  0.50000E+01"},
                        Case{-0.00123, 13, 5, " -0.12300E-02"}, Case{0.0, 13, 5, "  0.00000E+00"},
                        Case{9.999996, 13, 5, "  0.10000E+02"}, Case{1.0e-30, 11, 3, "  0.100E-29"},
                        Case{123.0, 8, 5, "********"}})
    EXPECT_EQ(E_Lead0(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(TessarConsole, MessageIsOneFreeFormLine) {
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Print_Message("Reading done.     ");
  EXPECT_EQ(out.str(), " Reading done.\n");
}

TEST(TessarError, InternalErrorShowsCodeAndStops) {
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  try {
    Report_IOStatus(-1);
    FAIL() << "no stop";
  } catch (const TessarExit& stop) {
    EXPECT_EQ(stop.code, 1);
  }
  EXPECT_EQ(out.str(), " IO status: -1\n Internal error # 1\n");
  Report_IOStatus(0);  // success passes quietly
  EXPECT_EQ(out.str(), " IO status: -1\n Internal error # 1\n");
}

namespace {
// Counts the flushes that reach the stream's buffer.
class CountingBuffer : public std::stringbuf {
 public:
  int syncs = 0;

 protected:
  int sync() override {
    ++syncs;
    return std::stringbuf::sync();
  }
};
}  // namespace

// Every line reaches the file or pipe as it is shown, not when the program ends.
TEST(TessarConsole, EveryLineIsFlushedAsItIsShown) {
  CountingBuffer buffer;
  std::ostream out(&buffer);
  ConsoleRedirect redirect(out);
  Print_Message("Solve system.");
  EXPECT_EQ(buffer.syncs, 1);
  try {
    Internal_Error(6);
  } catch (const TessarExit&) {
  }
  EXPECT_EQ(buffer.syncs, 2);
  EXPECT_EQ(buffer.str(), " Solve system.\n Internal error # 6\n");
}
