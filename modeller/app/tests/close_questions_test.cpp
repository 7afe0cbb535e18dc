// The library kinds' questions before a project is replaced or the program closes.
#include "modeller/app/close_questions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modeller {
namespace {

TEST(CloseQuestions, LibrariesAreAskedInOrderAndACancelStopsTheRest) {
  std::vector<std::string> asked;
  bool cancel_second = false;
  CloseQuestions questions;
  questions.AddLibraryQuestion([&] { asked.push_back("objects"); return true; });
  questions.AddLibraryQuestion([&] { asked.push_back("packages"); return !cancel_second; });
  questions.AddLibraryQuestion([&] { asked.push_back("materials"); return true; });
  common::ScriptedPrompt prompt;
  EXPECT_TRUE(questions.SaveModifiedAll(nullptr, prompt, true));
  EXPECT_EQ(asked, (std::vector<std::string>{"objects", "packages", "materials"}));
  asked.clear();
  cancel_second = true;
  EXPECT_FALSE(questions.SaveModifiedAll(nullptr, prompt, false));
  EXPECT_EQ(asked, (std::vector<std::string>{"objects", "packages"}));
  EXPECT_TRUE(prompt.shown().empty()) << "no project: no solver question";
}

}  // namespace
}  // namespace modeller
