#include "common/ui/messages.hpp"

#include <wx/app.h>

#include <array>

#include "common/files/file_ops.hpp"
#include "platform/gui/strings.hpp"

namespace common {

namespace {
gui::Buttons ToButtons(PromptButtons b) {
  switch (b) {
    case PromptButtons::Ok: return gui::Buttons::ok;
    case PromptButtons::OkCancel: return gui::Buttons::ok_cancel;
    case PromptButtons::YesNo: return gui::Buttons::yes_no;
    case PromptButtons::YesNoCancel: return gui::Buttons::yes_no_cancel;
  }
  return gui::Buttons::ok;
}
gui::Icon ToIcon(PromptIcon i) {
  switch (i) {
    case PromptIcon::Information: return gui::Icon::information;
    case PromptIcon::Question: return gui::Icon::question;
    case PromptIcon::Warning: return gui::Icon::warning;
    case PromptIcon::Error: return gui::Icon::error;
  }
  return gui::Icon::none;
}
}  // namespace

PromptAnswer AppUserPrompt::Ask(const std::string& text, PromptButtons buttons, PromptIcon icon) {
  switch (app_.MessageBox(text, ToButtons(buttons), ToIcon(icon))) {
    case gui::Answer::ok: return PromptAnswer::Ok;
    case gui::Answer::yes: return PromptAnswer::Yes;
    case gui::Answer::no: return PromptAnswer::No;
    default: return PromptAnswer::Cancel;
  }
}

std::optional<std::string> AppUserPrompt::ChooseSaveFile(const std::string& filter) {
  gui::FileRequest request;
  request.filter = filter;
  request.save = true;
  request.overwrite_prompt = true;
  request.must_exist = true;
  std::optional<std::string> path;
  app_.RunWithFramesDisabled([&] { path = app_.GetPrompt().ChooseFile(request); });
  return path;
}

namespace {

gui::FileRequest Chooser(const OpenFileRequest& request) {
  gui::FileRequest chooser;
  chooser.title = request.title;
  chooser.filter = request.filter;
  chooser.default_extension = request.extension;
  if (!request.initialFolder.empty() || !request.initialName.empty())
    chooser.initial_path = request.initialFolder.empty() ? request.initialName
                         : request.initialName.empty()   ? request.initialFolder + "/"
                                                         : request.initialFolder + "/" + request.initialName;
  chooser.must_exist = true;
  return chooser;
}

gui::FileRequest OpenChooser(const OpenFileRequest& request) {
  gui::FileRequest chooser = Chooser(request);
  chooser.read_only = request.readOnly;
  return chooser;
}

}  // namespace

std::optional<std::string> AppUserPrompt::ChooseNamedSaveFile(const OpenFileRequest& request) {
  // As ChooseSaveFile: the folder must exist, a file there is replaced only when the user says so.
  gui::FileRequest chooser = Chooser(request);
  chooser.save = true;
  chooser.overwrite_prompt = true;
  std::optional<std::string> path;
  app_.RunWithFramesDisabled([&] { path = app_.GetPrompt().ChooseFile(chooser); });
  return path;
}

std::vector<std::string> AppUserPrompt::ChooseOpenFiles(const OpenFileRequest& request) {
  const gui::FileRequest chooser = OpenChooser(request);
  std::vector<std::string> paths;
  app_.RunWithFramesDisabled([&] { paths = app_.GetPrompt().ChooseFiles(chooser); });
  return paths;
}

std::optional<std::string> AppUserPrompt::ChooseOpenFile(const OpenFileRequest& request) {
  const gui::FileRequest chooser = OpenChooser(request);
  std::optional<std::string> path;
  app_.RunWithFramesDisabled([&] { path = app_.GetPrompt().ChooseFile(chooser); });
  return path;
}

std::optional<std::string> AppUserPrompt::ChooseFolder(const FolderRequest& request) {
  gui::FolderRequest chooser;
  chooser.title = request.title;
  chooser.initial_folder = request.initialFolder;
  std::optional<std::string> path;
  app_.RunWithFramesDisabled([&] { path = app_.GetPrompt().ChooseFolder(chooser); });
  return path;
}

std::optional<std::uint32_t> AppUserPrompt::ChooseColour(std::uint32_t initial) {
  static std::array<std::uint32_t, 16> custom{};  // shared by every chooser of the run
  std::optional<std::uint32_t> colour;
  app_.RunWithFramesDisabled([&] {
    colour = app_.GetPrompt().ChooseColour(initial, custom, wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr);
  });
  return colour;
}

bool AskYesNo(int id) {
  return gui::TheApp().MessageBox(gui::LoadString(id), gui::Buttons::yes_no, gui::Icon::question) == gui::Answer::yes;
}

bool AskOkCancel(int id) {
  return gui::TheApp().MessageBox(gui::LoadString(id), gui::Buttons::ok_cancel, gui::Icon::warning) == gui::Answer::ok;
}

void ShowErrorMessage(int id) { gui::TheApp().MessageBox(gui::LoadString(id), gui::Buttons::ok, gui::Icon::error); }

void ShowWarningMessage(int id) {
  gui::TheApp().MessageBox(gui::LoadString(id), gui::Buttons::ok, gui::Icon::warning);
}

void DDV_FileReadable(gui::DataExchange& dx, wxWindow* control, const std::string& path, int message_id) {
  if (!dx.Saving() || dx.Failed() || FileExists(path)) return;
  std::string text = message_id == -1 ? "Unable to read from the specified file." : gui::LoadString(message_id);
  gui::TheApp().MessageBox(text, gui::Buttons::ok, gui::Icon::warning);
  dx.Fail(control);
}

}  // namespace common
