// The questions and messages of a run without windows: every text goes to the application log,
// and each gets the answer that changes nothing (OK, No, Cancel; a file choice is cancelled)
// unless the caller queued one for the next question.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "common/text/user_prompt.hpp"
#include "modeller/document/app/app_context.hpp"

namespace modeller {

class LogPrompt : public common::IUserPrompt {
 public:
  explicit LogPrompt(CAppContext& app) : app_(app) {}
  common::PromptAnswer Ask(const std::string& text, common::PromptButtons buttons, common::PromptIcon icon) override;
  std::optional<std::string> ChooseSaveFile(const std::string& filter) override;
  // The next queued file, as for saving; the request's title goes to the log.
  std::optional<std::string> ChooseOpenFile(const common::OpenFileRequest& request) override;
  // The next queued list of files ("answer files"), else the next queued file alone.
  std::vector<std::string> ChooseOpenFiles(const common::OpenFileRequest& request) override;
  // The next queued file as the folder; the request's title goes to the log.
  std::optional<std::string> ChooseFolder(const common::FolderRequest& request) override;
  // The next queued colour ("answer colour #RRGGBB"); none queued: cancelled.
  std::optional<std::uint32_t> ChooseColour(std::uint32_t initial) override;

  void QueueAnswer(common::PromptAnswer answer) { answers_.push_back(answer); }
  void QueueFile(const std::string& path) { files_.push_back(path); }
  void QueueFiles(std::vector<std::string> paths) { fileLists_.push_back(std::move(paths)); }
  void QueueColour(std::uint32_t colour) { colours_.push_back(colour); }
  void ClearQueued() {
    answers_.clear();
    colours_.clear();
    files_.clear();
    fileLists_.clear();
  }
  std::size_t QueuedCount() const { return answers_.size() + files_.size() + fileLists_.size() + colours_.size(); }
  // The last text shown since ClearShown.
  const std::string& LastShown() const { return last_; }
  void ClearShown() { last_.clear(); }
  // Messages also go to this stream (null: the log only).
  void EchoTo(std::ostream* out) { echo_ = out; }

 private:
  CAppContext& app_;
  std::deque<common::PromptAnswer> answers_;
  std::deque<std::string> files_;
  std::deque<std::vector<std::string>> fileLists_;
  std::deque<std::uint32_t> colours_;
  std::string last_;
  std::ostream* echo_ = nullptr;
};

}  // namespace modeller
