#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/menu.h>
#include <wx/filename.h>
#include <wx/generic/msgdlgg.h>
#include <wx/msgdlg.h>

namespace gui {

std::string ToolkitFilter(const std::string& filter) {
  std::string f = filter;
  while (!f.empty() && f.back() == '|') f.pop_back();
  return f;
}

Answer DismissAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::ok: return Answer::ok;
    case Buttons::yes_no: return Answer::no;
    case Buttons::abort_retry_ignore: return Answer::abort;
    default: return Answer::cancel;
  }
}

int Prompt::RunDialog(wxDialog& dialog) { return dialog.ShowModal(); }

namespace {

// The open chooser's "Open as read-only" box: shown with the request's value, read back at OK.
class ReadOnlyBox : public wxFileDialogCustomizeHook {
 public:
  explicit ReadOnlyBox(bool& value) : value_(value) {}
  void AddCustomControls(wxFileDialogCustomize& customizer) override {
    box_ = customizer.AddCheckBox("Open as &read-only");
    box_->SetValue(value_);
  }
  void TransferDataFromCustomControls() override { value_ = box_->GetValue(); }

 private:
  bool& value_;
  wxFileDialogCheckBox* box_ = nullptr;
};

// Once the window manager has mapped it, the box is raised: a box shown while its owner and the
// owner's floating windows were still being mapped went under them (a box beside a window not yet
// managed is put below the window that has the focus), leaving every window of the program
// waiting on a box the user cannot see.
void StayAbove(wxDialog& box) {
  box.Bind(wxEVT_SHOW, [&box](wxShowEvent& e) {
    e.Skip();
    if (e.IsShown()) box.CallAfter([&box] { box.Raise(); });
  });
}

}  // namespace

Answer DialogPrompt::Message(const MessageRequest& r) {
  long style = 0;
  switch (r.buttons) {
    case Buttons::ok: style = wxOK; break;
    case Buttons::ok_cancel: style = wxOK | wxCANCEL; break;
    case Buttons::yes_no_cancel: style = wxYES_NO | wxCANCEL; break;
    case Buttons::yes_no: style = wxYES_NO; break;
    case Buttons::abort_retry_ignore: style = wxYES_NO | wxCANCEL; break;
    case Buttons::retry_cancel: style = wxOK | wxCANCEL; break;
  }
  switch (r.icon) {
    case Icon::none: style |= wxICON_NONE; break;
    case Icon::error: style |= wxICON_ERROR; break;
    case Icon::question: style |= wxICON_QUESTION; break;
    case Icon::warning: style |= wxICON_WARNING; break;
    case Icon::information: style |= wxICON_INFORMATION; break;
  }
  // The toolkit's own box runs a loop of the native toolkit that no modal window of ours can end:
  // a termination request while it stood left the program waiting on it. The generic box is a
  // modal window like the others.
  wxGenericMessageDialog box(r.owner, ToWx(r.text), ToWx(r.title), style);
  if (r.buttons == Buttons::abort_retry_ignore) box.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
  if (r.buttons == Buttons::retry_cancel) box.SetOKCancelLabels("&Retry", "Cancel");
  StayAbove(box);
  int result = box.ShowModal();
  if (r.buttons == Buttons::abort_retry_ignore) {
    return result == wxID_YES ? Answer::abort : result == wxID_NO ? Answer::retry : Answer::ignore;
  }
  if (r.buttons == Buttons::retry_cancel) return result == wxID_OK ? Answer::retry : Answer::cancel;
  switch (result) {
    case wxID_OK: return Answer::ok;
    case wxID_YES: return Answer::yes;
    case wxID_NO: return Answer::no;
    default: return DismissAnswer(r.buttons);
  }
}

std::optional<std::string> DialogPrompt::ChooseFile(const FileRequest& r) {
  long style = r.save ? wxFD_SAVE : wxFD_OPEN;
  if (r.save && r.overwrite_prompt) style |= wxFD_OVERWRITE_PROMPT;
  if (!r.save && r.must_exist) style |= wxFD_FILE_MUST_EXIST;
  wxString folder, name;
  if (!r.initial_path.empty()) {
    wxFileName::SplitPath(ToWx(r.initial_path), &folder, &name, nullptr, wxPATH_NATIVE);
    wxString ext;
    wxFileName::SplitPath(ToWx(r.initial_path), nullptr, nullptr, &ext);
    if (!ext.empty()) name += "." + ext;
  }
  wxString wildcard = ToWx(ToolkitFilter(r.filter));
  wxFileDialog dialog(r.owner, ToWx(r.title), folder, name, wildcard.empty() ? wxString("*") : wildcard, style);
  bool read_only = r.read_only != nullptr && *r.read_only;
  ReadOnlyBox box(read_only);
  if (!r.save && r.read_only != nullptr) dialog.SetCustomizeHook(box);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  if (!r.save && r.read_only != nullptr) *r.read_only = read_only;
  wxString path = dialog.GetPath();
  if (r.save && !r.default_extension.empty() && wxFileName(path).GetExt().empty()) {
    path += "." + ToWx(r.default_extension);
  }
  wxScopedCharBuffer utf8 = path.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

std::vector<std::string> DialogPrompt::ChooseFiles(const FileRequest& r) {
  wxString folder, name;
  if (!r.initial_path.empty()) {
    wxString ext;
    wxFileName::SplitPath(ToWx(r.initial_path), &folder, &name, &ext, wxPATH_NATIVE);
    if (!ext.empty()) name += "." + ext;
  }
  const wxString wildcard = ToWx(ToolkitFilter(r.filter));
  wxFileDialog dialog(r.owner, ToWx(r.title), folder, name, wildcard.empty() ? wxString("*") : wildcard,
                      wxFD_OPEN | wxFD_MULTIPLE | (r.must_exist ? wxFD_FILE_MUST_EXIST : 0));
  if (dialog.ShowModal() != wxID_OK) return {};
  wxArrayString paths;
  dialog.GetPaths(paths);
  std::vector<std::string> out;
  for (const wxString& path : paths) {
    wxScopedCharBuffer utf8 = path.utf8_str();
    out.emplace_back(utf8.data(), utf8.length());
  }
  return out;
}

std::optional<std::string> DialogPrompt::ChooseFolder(const FolderRequest& r) {
  // GTK's chooser shows the selected folder's path itself: no status line of our own.
  wxDirDialog dialog(r.owner, ToWx(r.title), ToWx(r.initial_folder), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  wxScopedCharBuffer utf8 = dialog.GetPath().utf8_str();
  return std::string(utf8.data(), utf8.length());
}

namespace {
wxColour FromColorRef(std::uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
std::uint32_t ToColorRef(const wxColour& c) {
  return static_cast<std::uint32_t>(c.Red()) | static_cast<std::uint32_t>(c.Green()) << 8 |
         static_cast<std::uint32_t>(c.Blue()) << 16;
}
}  // namespace

std::optional<std::uint32_t> DialogPrompt::ChooseColour(std::uint32_t initial, std::array<std::uint32_t, 16>& custom,
                                                        wxWindow* owner) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(FromColorRef(initial));
  for (int i = 0; i < 16; ++i) data.SetCustomColour(i, FromColorRef(custom[static_cast<std::size_t>(i)]));
  wxColourDialog dialog(owner, &data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const wxColourData& chosen = dialog.GetColourData();
  for (int i = 0; i < 16; ++i) {
    if (chosen.GetCustomColour(i).IsOk()) custom[static_cast<std::size_t>(i)] = ToColorRef(chosen.GetCustomColour(i));
  }
  return ToColorRef(chosen.GetColour());
}

int DialogPrompt::ChooseMenuItem(wxWindow* owner, wxMenu& menu, const wxPoint& at) {
  int id = owner->GetPopupMenuSelectionFromUser(menu, at);
  return id == wxID_NONE ? -1 : id;
}

}  // namespace gui
