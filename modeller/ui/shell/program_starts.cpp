#include "modeller/ui/shell/program_starts.hpp"

#include <unistd.h>
#include <wx/utils.h>


#include "modeller/commands/command_ids.hpp"
#include "modeller/project-io/run-files/run_files.hpp"
#include "platform/gui/open_request.hpp"

namespace modeller::ui {

bool StartProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(argv[0], ec) || access(argv[0].c_str(), X_OK) != 0) return false;
  // wxExecute takes the words as they are (no shell) and reaps the asynchronous child itself.
  std::vector<const char*> words;
  for (const std::string& a : argv) words.push_back(a.c_str());
  words.push_back(nullptr);
  return wxExecute(words.data(), wxEXEC_ASYNC) > 0;
}

bool OpenInViewer(const std::string& viewer, const std::string& file, common::IUserPrompt& prompt,
                  std::optional<std::filesystem::path> requests) {
  for (const std::filesystem::path& socket : gui::FindRunning(kViewerService, requests))
    if (gui::SendCommand(socket, gui::MakeOpenRequest(file)) == gui::SendResult::accepted) return true;
  if (StartProgram({viewer, file})) return true;
  common::ShowErrorMessage(prompt, kMsgUnableToStartViewer);
  return false;
}

bool StartUnitra(const std::string& unitra, common::IUserPrompt& prompt) {
  if (StartProgram({unitra})) return true;
  common::ShowErrorMessage(prompt, kMsgUnableToStartUnitra);
  return false;
}

namespace {
// The plot file of the open project's solver settings, when it exists.
std::optional<std::string> ExistingPlotFile(CAppObj& app) {
  if (!app.HasSession() || app.Session().OpenDocument() == nullptr) return std::nullopt;
  CKelviaDoc& doc = app.Session().Document();
  const CSolverSettings* settings = doc.GetSolverSettings();
  if (settings == nullptr) return std::nullopt;
  std::string plot = GetPlotFilePath(*settings, doc.GetPathName());
  std::error_code ec;
  if (plot.empty() || !std::filesystem::is_regular_file(plot, ec)) return std::nullopt;
  return plot;
}
}  // namespace

void AddProgramRows(actions::ActionTable& table, CAppObj& app) {
  using actions::Action;
  table.Add(Action(cmd::kStartVistrane, "Start &Vistrane").Tip("Vistrane")
                .EnabledWhen([&app] { return !app.Paths().viewer.empty() && ExistingPlotFile(app).has_value(); })
                .Does([&app] {
                  if (const auto plot = ExistingPlotFile(app)) OpenInViewer(app.Paths().viewer, *plot, app.Context().Prompt());
                }));
  table.Add(Action(cmd::kStartUnitra, "Start &Unitra").Tip("Unitra")
                .EnabledWhen([&app] { return !app.Paths().unitsConverter.empty(); })
                .Does([&app] { StartUnitra(app.Paths().unitsConverter, app.Context().Prompt()); }));
}

}  // namespace modeller::ui
