// Questions and messages to the user, behind one interface: the windows of the programs answer
// them with message boxes and file choosers; a script answers them in tests and batch runs.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { Information, Question, Warning, Error };
enum class PromptAnswer { Ok, Cancel, Yes, No };

// A file to open or to write: the chooser's title, filter ("Name (*.ext)|*.ext|"), default
// extension (without the dot), proposed file name and folder. Empty fields leave the chooser's own.
// `readOnly` not null: the chooser offers the box "Open as read-only", showing its value and
// leaving there the state it was chosen in.
struct OpenFileRequest {
  std::string title;
  std::string filter;
  std::string extension;
  std::string initialName;
  std::string initialFolder;
  bool* readOnly = nullptr;
};

// A folder to write into: the chooser's title and the folder it opens in.
struct FolderRequest {
  std::string title;
  std::string initialFolder;
};

class IUserPrompt {
 public:
  virtual ~IUserPrompt() = default;
  virtual PromptAnswer Ask(const std::string& text, PromptButtons buttons, PromptIcon icon) = 0;
  // A file to write (with an overwrite question where the system has one); nothing on cancel.
  virtual std::optional<std::string> ChooseSaveFile(const std::string& filter) = 0;
  // The same with the chooser's title, default extension and proposed name and folder (no
  // read-only box). Prompts without those keep the filter alone.
  virtual std::optional<std::string> ChooseNamedSaveFile(const OpenFileRequest& request) {
    return ChooseSaveFile(request.filter);
  }
  // An existing file to read; nothing on cancel.
  virtual std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) = 0;
  // Existing files to read, several at once; none on cancel. Prompts that choose one file at a
  // time keep this.
  virtual std::vector<std::string> ChooseOpenFiles(const OpenFileRequest& request) {
    std::optional<std::string> one = ChooseOpenFile(request);
    return one ? std::vector<std::string>{*one} : std::vector<std::string>{};
  }
  // An existing folder; nothing on cancel. Prompts of programs that ask for none keep this.
  virtual std::optional<std::string> ChooseFolder(const FolderRequest&) { return std::nullopt; }
  // A colour (0x00BBGGRR) from the colour chooser opened on `initial`; nullopt on Cancel, and
  // where the program has no chooser.
  virtual std::optional<std::uint32_t> ChooseColour(std::uint32_t /*initial*/) { return std::nullopt; }
};

bool AskYesNo(IUserPrompt& prompt, const std::string& text);
void ShowErrorMessage(IUserPrompt& prompt, const std::string& text);
void ShowWarningMessage(IUserPrompt& prompt, const std::string& text);

// The message with its first "%s" replaced by `argument`.
std::string FormatMessage(std::string_view pattern, std::string_view argument);

// Answers from a script, in order. Past the end of the script every question gets the answer
// that changes nothing (No, Cancel, or OK for a plain message) and every file choice is
// cancelled. Every text shown is kept.
class ScriptedPrompt : public IUserPrompt {
 public:
  ScriptedPrompt& Then(PromptAnswer answer) {
    answers_.push_back(answer);
    return *this;
  }
  ScriptedPrompt& ThenFile(std::optional<std::string> path) {
    files_.push_back(std::move(path));
    return *this;
  }
  // The next choice of several files (none: cancelled); such choices take these in order.
  ScriptedPrompt& ThenFiles(std::vector<std::string> paths) {
    fileLists_.push_back(std::move(paths));
    return *this;
  }
  PromptAnswer Ask(const std::string& text, PromptButtons buttons, PromptIcon icon) override;
  std::optional<std::string> ChooseSaveFile(const std::string& filter) override;
  // Takes the next scripted file, as ChooseSaveFile does; the request is kept.
  std::optional<std::string> ChooseNamedSaveFile(const OpenFileRequest& request) override;
  // Takes the next scripted file, as ChooseSaveFile does; the request is kept.
  std::optional<std::string> ChooseOpenFile(const OpenFileRequest& request) override;
  // Takes the next scripted file as the folder; the request is kept.
  std::optional<std::string> ChooseFolder(const FolderRequest& request) override;
  // Takes the next scripted list of files (cancelled past the end); the request is kept.
  std::vector<std::string> ChooseOpenFiles(const OpenFileRequest& request) override;

  const std::vector<std::string>& shown() const { return shown_; }
  const std::vector<FolderRequest>& folderRequests() const { return folderRequests_; }
  const std::vector<OpenFileRequest>& openRequests() const { return openRequests_; }
  const std::vector<OpenFileRequest>& saveRequests() const { return saveRequests_; }
  std::string last() const { return shown_.empty() ? std::string() : shown_.back(); }
  void clear() { shown_.clear(); }
  std::size_t unusedAnswers() const { return answers_.size() + files_.size() + fileLists_.size(); }

 private:
  std::deque<PromptAnswer> answers_;
  std::deque<std::optional<std::string>> files_;
  std::deque<std::vector<std::string>> fileLists_;
  std::vector<std::string> shown_;
  std::vector<OpenFileRequest> openRequests_, saveRequests_;
  std::vector<FolderRequest> folderRequests_;
};

}  // namespace common
