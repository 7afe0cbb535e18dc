#include "common/text/user_prompt.hpp"

namespace common {

bool AskYesNo(IUserPrompt& prompt, const std::string& text) {
  return prompt.Ask(text, PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes;
}

void ShowErrorMessage(IUserPrompt& prompt, const std::string& text) {
  prompt.Ask(text, PromptButtons::Ok, PromptIcon::Error);
}

void ShowWarningMessage(IUserPrompt& prompt, const std::string& text) {
  prompt.Ask(text, PromptButtons::Ok, PromptIcon::Warning);
}

std::string FormatMessage(std::string_view pattern, std::string_view argument) {
  const std::size_t at = pattern.find("%s");
  if (at == std::string_view::npos) return std::string(pattern);
  return std::string(pattern.substr(0, at)) + std::string(argument) + std::string(pattern.substr(at + 2));
}

PromptAnswer ScriptedPrompt::Ask(const std::string& text, PromptButtons buttons, PromptIcon) {
  shown_.push_back(text);
  if (!answers_.empty()) {
    const PromptAnswer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel: return PromptAnswer::Cancel;
  }
  return PromptAnswer::Cancel;
}

std::optional<std::string> ScriptedPrompt::ChooseSaveFile(const std::string&) {
  if (files_.empty()) return std::nullopt;
  auto f = std::move(files_.front());
  files_.pop_front();
  return f;
}

std::optional<std::string> ScriptedPrompt::ChooseNamedSaveFile(const OpenFileRequest& request) {
  saveRequests_.push_back(request);
  return ChooseSaveFile(request.filter);
}

std::optional<std::string> ScriptedPrompt::ChooseOpenFile(const OpenFileRequest& request) {
  openRequests_.push_back(request);
  return ChooseSaveFile(request.filter);
}

std::optional<std::string> ScriptedPrompt::ChooseFolder(const FolderRequest& request) {
  folderRequests_.push_back(request);
  return ChooseSaveFile(std::string());
}

std::vector<std::string> ScriptedPrompt::ChooseOpenFiles(const OpenFileRequest& request) {
  openRequests_.push_back(request);
  if (fileLists_.empty()) return {};
  std::vector<std::string> files = std::move(fileLists_.front());
  fileLists_.pop_front();
  return files;
}

}  // namespace common
