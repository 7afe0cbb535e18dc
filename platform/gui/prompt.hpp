#pragma once
// The one road of the programs to the user's answers: message boxes and file choosers go
// through a Prompt, so that tests can answer them (testing/scripted_prompt.hpp) and the real
// program shows the toolkit's dialogs (DialogPrompt).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class wxDialog;
class wxMenu;
class wxWindow;
struct wxPoint;

namespace gui {

enum class Buttons { ok, ok_cancel, yes_no_cancel, yes_no, abort_retry_ignore, retry_cancel };
enum class Icon { none, error, question, warning, information };
enum class Answer { ok, cancel, yes, no, abort, retry, ignore };

struct MessageRequest {
  std::string title;
  std::string text;
  Buttons buttons = Buttons::ok;
  Icon icon = Icon::none;
  wxWindow* owner = nullptr;
};

// A file chooser. The filter is "Name|pattern|Name|pattern|" (a trailing bar allowed).
struct FileRequest {
  std::string title;
  std::string filter;
  bool save = false;
  std::string default_extension;  // without the dot; empty for none
  std::string initial_path;
  bool overwrite_prompt = false;  // save: ask before replacing a file
  bool must_exist = false;        // open: the file; save: its folder
  wxWindow* owner = nullptr;
  // Open: not null, the chooser offers "Open as &read-only", showing this value and leaving the
  // state chosen here. Null: no such box.
  bool* read_only = nullptr;
};

// A folder chooser: its title and the folder it opens in.
struct FolderRequest {
  std::string title;
  std::string initial_folder;
  wxWindow* owner = nullptr;
};

class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual Answer Message(const MessageRequest& request) = 0;
  // The chosen path, whole; nullopt on Cancel.
  virtual std::optional<std::string> ChooseFile(const FileRequest& request) = 0;
  // Several existing files to open at once, each path whole; none on Cancel. A program that asks
  // for one at a time keeps this.
  virtual std::vector<std::string> ChooseFiles(const FileRequest& request) {
    std::optional<std::string> one = ChooseFile(request);
    return one ? std::vector<std::string>{*one} : std::vector<std::string>{};
  }
  // A colour (0x00BBGGRR) from the colour dialog, which shows and updates the 16 custom
  // colours; nullopt on Cancel.
  virtual std::optional<std::uint32_t> ChooseColour(std::uint32_t initial, std::array<std::uint32_t, 16>& custom,
                                                    wxWindow* owner) = 0;
  // A pop-up menu at `at` (the owner's client coordinates); the command chosen, or -1.
  virtual int ChooseMenuItem(wxWindow* owner, wxMenu& menu, const wxPoint& at) = 0;
  // An existing folder, whole; nullopt on Cancel. A program that asks for none keeps this.
  virtual std::optional<std::string> ChooseFolder(const FolderRequest&) { return std::nullopt; }
  // A modal window of the program's own (a notice with a box of its own): shown until it ends;
  // its end code. Through here, tests answer it as they answer the boxes above.
  virtual int RunDialog(wxDialog& dialog);
};

// The toolkit's modal dialogs.
class DialogPrompt : public Prompt {
 public:
  Answer Message(const MessageRequest& request) override;
  std::optional<std::string> ChooseFile(const FileRequest& request) override;
  std::vector<std::string> ChooseFiles(const FileRequest& request) override;
  std::optional<std::uint32_t> ChooseColour(std::uint32_t initial, std::array<std::uint32_t, 16>& custom,
                                            wxWindow* owner) override;
  int ChooseMenuItem(wxWindow* owner, wxMenu& menu, const wxPoint& at) override;
  std::optional<std::string> ChooseFolder(const FolderRequest& request) override;
};

// The filter in the toolkit's form: no trailing bar, no empty pairs.
std::string ToolkitFilter(const std::string& filter);
// The answer a box gives when it is closed without a button (Escape, the close box).
Answer DismissAnswer(Buttons buttons);

}  // namespace gui
