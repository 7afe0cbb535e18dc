#include "modeller/app/command_line.hpp"

#include <gtest/gtest.h>

namespace modeller {
namespace {

TEST(CommandLine, TheSwitchAndTheScript) {
  struct Case {
    std::vector<std::string> params;
    bool scripted;
    std::string script, project;
  };
  const Case cases[] = {
      {{"/c", "run.txt"}, true, "run.txt", ""},
      {{"-C", "run.txt"}, true, "run.txt", ""},
      {{"c", "run.txt"}, true, "run.txt", ""},
      {{"/c", "a.txt", "b.txt"}, true, "b.txt", ""},  // the last one wins
      {{"/c"}, true, "", ""},
      {{"project.hcb", "/c"}, true, "", "project.hcb"},  // a parameter before the switch is no script
      {{"cc"}, false, "", "cc"},
      {{"/calc", "p q.hcb", "r.hcb"}, false, "", "p q.hcb"},
      {{}, false, "", ""},
      // Absolute paths are no switches: the project and the script keep their leading slash.
      {{"/home/user/box.hcb"}, false, "", "/home/user/box.hcb"},
      {{"/c", "/tmp/run.txt"}, true, "/tmp/run.txt", ""},
      {{"/box.hcb"}, false, "", "/box.hcb"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.params);
    const std::string name = c.params.empty() ? "(none)" : c.params[0];
    EXPECT_EQ(line.scripted, c.scripted) << name;
    EXPECT_EQ(line.script, c.script) << name;
    EXPECT_EQ(line.projectFile, c.project) << name;
  }
}

}  // namespace
}  // namespace modeller
