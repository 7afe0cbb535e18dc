#include "modeller/app/close_questions.hpp"

#include "modeller/app/project_session.hpp"
#include "modeller/solver-run/control/run_messages.hpp"

namespace modeller {

bool CloseQuestions::SaveModifiedAll(ProjectSession* session, common::IUserPrompt& prompt, bool closing,
                                     std::chrono::milliseconds stop_wait) const {
  for (const LibraryQuestion& ask : libraries_)
    if (!ask()) return false;
  if (session == nullptr) return true;
  if (closing && session->OpenDocument() != nullptr && !session->Document().SaveModifiedTextureLibraries())
    return false;
  if (!session->IsSolverRunning()) return true;
  const char* text = closing ? kMsgSolverStopsAtClose : kMsgSolverStopsAtNewCase;
  if (prompt.Ask(text, common::PromptButtons::OkCancel, common::PromptIcon::Warning) != common::PromptAnswer::Ok)
    return false;
  if (!session->Stop()) {
    common::ShowErrorMessage(prompt, kMsgUnableToRunSolver);
    return true;
  }
  // The solver saves its results at its next pass; a project replaced or closed at once would
  // kill it first and lose them.
  session->WaitForEnd(stop_wait);
  return true;
}

}  // namespace modeller
