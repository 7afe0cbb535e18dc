// Shared by the board dialogs' tests: a prompt answering the queued answers in order, then OK
// (or Yes to a yes/no question where `yes_to_questions`); no file is chosen; the colour chooser
// answers the queued colours in order (none left: cancelled). What was asked is kept.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"

namespace modeller::doc_testing {

struct BoardPrompt : common::IUserPrompt {
  explicit BoardPrompt(bool yes_to_questions = false) : yes_to_questions_(yes_to_questions) {}
  common::PromptAnswer Ask(const std::string& text, common::PromptButtons buttons, common::PromptIcon) override {
    asked.push_back(text);
    if (!answers.empty()) {
      const common::PromptAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return yes_to_questions_ && buttons == common::PromptButtons::YesNo ? common::PromptAnswer::Yes
                                                                        : common::PromptAnswer::Ok;
  }
  std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseOpenFile(const common::OpenFileRequest&) override { return std::nullopt; }
  std::optional<std::uint32_t> ChooseColour(std::uint32_t initial) override {
    opened_on.push_back(initial);
    if (colours.empty()) return std::nullopt;
    const std::optional<std::uint32_t> colour = colours.front();
    colours.pop_front();
    return colour;
  }
  std::deque<std::optional<std::uint32_t>> colours;
  std::vector<std::uint32_t> opened_on;
  std::vector<std::string> asked;
  std::deque<common::PromptAnswer> answers;

 private:
  bool yes_to_questions_;
};

}  // namespace modeller::doc_testing
