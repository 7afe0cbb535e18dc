#include <gtest/gtest.h>

#include "app/command_line.hpp"
#include "core/tessar_error.hpp"

using namespace tessar;

TEST(CommandLine, DefaultsAreTheTwoFixedCases) {
  const ParsedCommandLine p = Parse_Args({});
  EXPECT_EQ(p.error_code, 0);
  EXPECT_TRUE(p.options.FixedCases);
  EXPECT_EQ(p.options.OutputName, "output.dat");
  EXPECT_EQ(p.options.InputName, "");
  EXPECT_EQ(p.options.RefineFactor, (std::array<float, 3>{2, 2, 10}));
  EXPECT_EQ(p.options.QTop, -0.0f);
}

TEST(CommandLine, OptionsAndValues) {
  const ParsedCommandLine p =
      Parse_Args({"-inp:my input.sb  ", "-out:res.dat", "-rx:3", "-ry:1.5e0", "-rz: 20 ", "-va", "-srx", "-iccgz",
                  "-unknown", "-inp:second.sb", "-qtop:30"});
  EXPECT_EQ(p.error_code, 0);
  EXPECT_EQ(p.options.InputName, "second.sb");
  EXPECT_EQ(p.options.OutputName, "res.dat");
  EXPECT_EQ(p.options.RefineFactor, (std::array<float, 3>{3, 1.5f, 20}));
  EXPECT_EQ(p.options.Verbosity, 2);
  EXPECT_TRUE(p.options.SideFilm);
  EXPECT_FALSE(p.options.FixedCases);
  EXPECT_TRUE(p.options.FlowOnTop);
  EXPECT_FLOAT_EQ(p.options.QTop, -0.3f);
}

TEST(CommandLine, BottomFlowWinsWhateverTheOrder) {
  for (const auto& args : {std::vector<std::string>{"-qtop:80", "-qbot:20"}, std::vector<std::string>{"-qbot:20", "-qtop:80"},
                           std::vector<std::string>{"-qtop:500", "-qbot:20"}}) {
    const ParsedCommandLine p = Parse_Args(args);
    EXPECT_EQ(p.error_code, 0);  // the top percentage is neither used nor checked
    EXPECT_FALSE(p.options.FlowOnTop);
    EXPECT_FLOAT_EQ(p.options.QBot, -0.2f);
  }
}

TEST(CommandLine, FailuresInOrder) {
  struct Case {
    std::vector<std::string> args;
    int code, io_status;
  };
  const Case cases[] = {
      {{"-qtop:-5"}, kErrTopPercent, 0},
      {{"-qtop:101"}, kErrTopPercent, 0},
      {{"-qtop:0"}, kErrTopPercent, 0},
      {{"-qtop:100"}, kErrTopPercent, 0},
      {{"-qbot:150"}, kErrBottomPercent, 0},
      {{"-qbot:100"}, kErrBottomPercent, 0},
      {{"-inp:a", "-mkl"}, kErrMkl, 0},
      {{"-mkl", "-qtop:500"}, kErrMkl, 0},
      {{"-qtop:abc"}, kErrFile, 59},
      {{"-qtop:"}, kErrFile, -1},
      {{"-rx:0"}, kErrFile, 59},
      {{"-rz:-2"}, kErrFile, 59},
      {{"-va2"}, 0, 0},  // matches no option: ignored
  };
  for (const Case& c : cases) {
    const ParsedCommandLine p = Parse_Args(c.args);
    EXPECT_EQ(p.error_code, c.code) << c.args.front();
    EXPECT_EQ(p.io_status, c.io_status) << c.args.front();
  }
  EXPECT_EQ(Parse_Args({"-va2"}).options.Verbosity, 0);
  EXPECT_EQ(Parse_Args({"-v"}).options.Verbosity, 1);
}
