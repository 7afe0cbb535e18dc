#include "modeller/ui/shell/update_command.hpp"

#include <wx/event.h>
#include <wx/utils.h>

#include "platform/gui/app.hpp"
#include "platform/gui/wx_text.hpp"
#include "platform/http/http_get.hpp"

namespace modeller::ui {

UpdateCommand::UpdateCommand(CAppObj& app, wxEvtHandler& owner, UpdateServer server)
    : app_(app), owner_(owner), server_(std::move(server)) {
  openAddress = [](const std::string& address) { return wxLaunchDefaultBrowser(gui::ToWx(address)); };
}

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
  worker_ = std::thread([url = server_.versionQueryUrl, limit = timeout, done = done_,
                         alive = std::weak_ptr<bool>(alive_), owner = &owner_, this, silent] {
    const platform::http::Result result = platform::http::Get(url, platform::http::Limits{kMaxVersionFile, limit});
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
      // Only a web address goes to the browser: the setting names no program or file to run.
      if (gui::TheApp().MessageBox(notice.text, gui::Buttons::yes_no, gui::Icon::information) == gui::Answer::yes &&
          (server_.setupUrl.rfind("https://", 0) == 0 || server_.setupUrl.rfind("http://", 0) == 0))
        openAddress(server_.setupUrl);
      return;
    case UpdateVerdict::kUpToDate:
    case UpdateVerdict::kUnavailable: gui::TheApp().MessageBox(notice.text, gui::Buttons::ok, gui::Icon::information);
  }
}

}  // namespace modeller::ui
