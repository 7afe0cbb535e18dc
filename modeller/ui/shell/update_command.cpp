#include "modeller/ui/shell/update_command.hpp"

#include <wx/app.h>
#include <wx/event.h>

#include <cstdlib>
#include <filesystem>

#include "platform/gui/app.hpp"
#include "platform/gui/work_progress.hpp"
#include "platform/gui/wx_text.hpp"
#include "platform/http/http_get.hpp"

namespace modeller::ui {
namespace {

// The folder the chooser opens in: the desktop's download folder when there is one.
std::string DownloadsFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  if (const char* named = std::getenv("XDG_DOWNLOAD_DIR"); named != nullptr && fs::is_directory(named, error))
    return named;
  if (const char* home = std::getenv("HOME"); home != nullptr && fs::is_directory(fs::path(home) / "Downloads", error))
    return (fs::path(home) / "Downloads").string();
  return {};
}

}  // namespace

UpdateCommand::UpdateCommand(CAppObj& app, wxEvtHandler& owner, UpdateServer server)
    : app_(app), owner_(owner), server_(std::move(server)) {}

UpdateCommand::~UpdateCommand() {
  *alive_ = false;
  if (worker_.joinable()) worker_.join();
}

void UpdateCommand::Check(bool silent) {
  if (Running()) return;
  if (worker_.joinable()) worker_.join();
  if (server_.versionQueryUrl.empty()) {
    Tell(std::nullopt, "no update server is set in the installation", silent);
    return;
  }
  *done_ = false;
  // The worker owns copies of what it needs; the answer comes back only while this object lives.
  worker_ = std::thread([url = server_.versionQueryUrl, limits = platform::http::Limits{kMaxVersionFile, timeout, trustedCertificates},
                         done = done_, alive = std::weak_ptr<bool>(alive_), owner = &owner_, this, silent] {
    const platform::http::Result result = platform::http::Get(url, limits);
    std::optional<std::string> body;
    if (result.response) body = result.response->body;
    owner->CallAfter([alive, this, body, error = result.error, silent] {
      if (const auto a = alive.lock(); a && *a) Tell(body, error, silent);
    });
    *done = true;
  });
}

void UpdateCommand::Tell(const std::optional<std::string>& body, const std::string& error, bool silent) {
  if (!body) app_.AppendLog("Update check: " + error);
  const UpdateNotice notice = JudgeUpdateAnswer(body, silent, app_.Paths().version, app_.Profile());
  switch (notice.verdict) {
    case UpdateVerdict::kQuiet: return;
    case UpdateVerdict::kOffer:
      if (gui::TheApp().MessageBox(notice.text, gui::Buttons::yes_no, gui::Icon::information) == gui::Answer::yes)
        DownloadSetup();
      return;
    case UpdateVerdict::kUpToDate:
    case UpdateVerdict::kUnavailable: gui::TheApp().MessageBox(notice.text, gui::Buttons::ok, gui::Icon::information);
  }
}

void UpdateCommand::DownloadSetup() {
  const std::string& url = server_.setupUrl;
  // An address the download may not use is refused before the user picks a folder for it.
  const std::string refusal = url.empty() ? "no setup address is set in the installation"
                                          : platform::http::RefusalOf(url);
  if (!refusal.empty()) {
    app_.AppendLog("Setup download: " + refusal);
    gui::TheApp().MessageBox(kMsgServerUnavailable, gui::Buttons::ok, gui::Icon::information);
    return;
  }
  wxWindow* window = wxTheApp->GetTopWindow();
  const std::optional<std::string> folder =
      gui::TheApp().GetPrompt().ChooseFolder({kMsgChooseSetupFolder, DownloadsFolder(), window});
  if (!folder) return;
  const std::filesystem::path file = SetupFileIn(*folder);
  std::optional<platform::http::Credentials> credentials;
  if (!server_.setupUser.empty()) credentials = platform::http::Credentials{server_.setupUser, server_.setupPassword};
  const platform::http::Limits limits{kMaxSetupFile, kSetupTimeout, trustedCertificates};
  platform::http::FileResult result;
  gui::RunWithProgress(window, kSetupProgressTitle, gui::WorkThread::Own, [&](gui::IWorkProgress& progress) {
    progress.SetProgress(DownloadingText(0), 0);
    result = platform::http::GetToFile(url, credentials, file, limits, [&](int percent) {
      if (progress.TerminationRequested()) return false;
      progress.SetProgress(DownloadingText(percent), percent);
      return true;
    });
  });
  if (result.cancelled) {
    app_.AppendLog("Setup download: cancelled");
    return;
  }
  if (!result.saved) {
    app_.AppendLog("Setup download: " + result.error);
    if (result.unwritable) gui::TheApp().MessageBox(SetupNotSavedText(file), gui::Buttons::ok, gui::Icon::error);
    else gui::TheApp().MessageBox(kMsgServerUnavailable, gui::Buttons::ok, gui::Icon::information);
    return;
  }
  app_.AppendLog("Setup download: saved " + file.string() + " (" + std::to_string(result.bytes) + " bytes)");
  gui::TheApp().MessageBox(SetupSavedText(file), gui::Buttons::ok, gui::Icon::information);
}

}  // namespace modeller::ui
