#pragma once
// Messages and questions of the shared code, through the application's one message-box service
// (gui::App), with their texts from the string table.
#include <optional>
#include <string>

#include "common/text/user_prompt.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/data_exchange.hpp"

namespace common {

// The application's message boxes and file chooser behind the shared library's prompt
// interface.
class AppUserPrompt : public IUserPrompt {
 public:
  explicit AppUserPrompt(gui::App& app) : app_(app) {}
  PromptAnswer Ask(const std::string& text, PromptButtons buttons, PromptIcon icon) override;
  std::optional<std::string> ChooseSaveFile(const std::string& filter) override;
  std::optional<std::string> ChooseNamedSaveFile(const OpenFileRequest& request) override;
  std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) override;
  std::vector<std::string> ChooseOpenFiles(const OpenFileRequest& request) override;
  std::optional<std::string> ChooseFolder(const FolderRequest& request) override;
  // The toolkit's colour dialog over the top window, with the run's 16 custom colours.
  std::optional<std::uint32_t> ChooseColour(std::uint32_t initial) override;

 private:
  gui::App& app_;
};

// Yes and No with the question icon: true for Yes.
bool AskYesNo(int string_id);
// OK and Cancel with the warning icon: true for OK.
bool AskOkCancel(int string_id);
void ShowErrorMessage(int string_id);
void ShowWarningMessage(int string_id);

// Saving only: a path that is not an existing file (a folder counts as missing) shows the
// message of `message_id` ("Unable to read from the specified file." for -1) and fails the
// exchange at `control`.
void DDV_FileReadable(gui::DataExchange& dx, wxWindow* control, const std::string& path, int message_id);

}  // namespace common
