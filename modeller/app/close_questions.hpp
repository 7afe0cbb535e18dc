// The questions asked before the open project is replaced or the program closes: each library
// kind's question about its modified libraries (in the order the kinds were added), the
// texture libraries when closing, and whether to stop a running solver.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "common/text/user_prompt.hpp"

namespace modeller {

class ProjectSession;

inline constexpr const char* kMsgSolverStopsAtClose = "The Solver will stop if you close Kelvia";          // 707
inline constexpr const char* kMsgSolverStopsAtNewCase = "The Solver will stop if you open a new case now";  // 973

class CloseQuestions {
 public:
  // A library kind's question (Yes saves, No drops, Cancel keeps everything); false on Cancel.
  using LibraryQuestion = std::function<bool()>;
  void AddLibraryQuestion(LibraryQuestion ask) { libraries_.push_back(std::move(ask)); }

  // False when the user cancelled one of the questions. A solver the user agrees to stop is
  // asked to stop and given up to `stop_wait` to save its results before the caller goes on.
  bool SaveModifiedAll(ProjectSession* session, common::IUserPrompt& prompt, bool closing,
                       std::chrono::milliseconds stop_wait = std::chrono::seconds(60)) const;

 private:
  std::vector<LibraryQuestion> libraries_;
};

}  // namespace modeller
