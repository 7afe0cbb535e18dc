#include "modeller/app/log_prompt.hpp"

namespace modeller {

common::PromptAnswer LogPrompt::Ask(const std::string& text, common::PromptButtons buttons, common::PromptIcon) {
  app_.AppendLog("Message: " + text);
  if (echo_ != nullptr) *echo_ << "Message: " << text << std::endl;
  last_ = text;
  // A message with OK alone asks nothing: the queued answers wait for a question.
  if (buttons != common::PromptButtons::Ok && !answers_.empty()) {
    const common::PromptAnswer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  switch (buttons) {
    case common::PromptButtons::Ok: return common::PromptAnswer::Ok;
    case common::PromptButtons::YesNo: return common::PromptAnswer::No;
    case common::PromptButtons::OkCancel:
    case common::PromptButtons::YesNoCancel: return common::PromptAnswer::Cancel;
  }
  return common::PromptAnswer::Cancel;
}

std::optional<std::string> LogPrompt::ChooseSaveFile(const std::string&) {
  if (files_.empty()) return std::nullopt;
  std::string path = files_.front();
  files_.pop_front();
  return path;
}

std::optional<std::string> LogPrompt::ChooseOpenFile(const common::OpenFileRequest& request) {
  app_.AppendLog("Open file: " + request.title);
  return ChooseSaveFile(request.filter);
}

std::vector<std::string> LogPrompt::ChooseOpenFiles(const common::OpenFileRequest& request) {
  if (fileLists_.empty()) return IUserPrompt::ChooseOpenFiles(request);
  app_.AppendLog("Open files: " + request.title);
  std::vector<std::string> paths = std::move(fileLists_.front());
  fileLists_.pop_front();
  return paths;
}

std::optional<std::uint32_t> LogPrompt::ChooseColour(std::uint32_t) {
  app_.AppendLog("Choose colour");
  if (colours_.empty()) return std::nullopt;
  const std::uint32_t colour = colours_.front();
  colours_.pop_front();
  return colour;
}

std::optional<std::string> LogPrompt::ChooseFolder(const common::FolderRequest& request) {
  app_.AppendLog("Choose folder: " + request.title);
  return ChooseSaveFile(std::string());
}

}  // namespace modeller
