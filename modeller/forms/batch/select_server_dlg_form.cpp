#include "modeller/forms/batch/select_server_dlg_form.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "common/text/text_helpers.hpp"
#include "common/text/user_prompt.hpp"
#include "modeller/profile/solver_servers.hpp"

namespace modeller {
namespace {

constexpr const char* kServerPrefix = "\\\\";

bool SameIgnoringCase(const std::string& a, const std::string& b) { return common::LowerAscii(a) == common::LowerAscii(b); }

}  // namespace

CSelectServerDlgForm::CSelectServerDlgForm(std::vector<std::string>& excluded, std::vector<std::string>& added,
                                           ISolverServers* servers, common::IUserPrompt& prompt, std::string* key_file)
    : profile_excluded_(excluded), profile_added_(added), servers_(servers), prompt_(prompt), profile_key_file_(key_file) {}

void CSelectServerDlgForm::Open() {
  excluded_ = profile_excluded_;
  added_ = profile_added_;
  if (profile_key_file_ != nullptr) {
    key_file_ = *profile_key_file_;
    // The searches use the profile's key file (whatever a dialog before chose and cancelled).
    std::string unused;
    if (servers_ != nullptr) servers_->UseKeyFile({}, unused);
  }
  Rescan();
}

void CSelectServerDlgForm::ChooseKeyFile() {
  if (profile_key_file_ == nullptr) return;
  common::OpenFileRequest request;
  request.title = kChooseKeyFileTitle;
  request.filter = "Key files (*.key)|*.key|All files (*)|*";
  request.initialFolder = key_file_.empty() ? std::string() : std::filesystem::path(key_file_).parent_path().string();
  const std::optional<std::string> chosen = prompt_.ChooseOpenFile(request);
  if (!chosen) return;
  std::string error;
  if (servers_ != nullptr && !servers_->UseKeyFile(*chosen, error)) {
    common::ShowErrorMessage(prompt_, common::FormatMessage(kMsgBadKeyFile, error));
    return;
  }
  key_file_ = *chosen;
  Rescan();
}

int CSelectServerDlgForm::FindLine(const std::string& name) const {
  for (std::size_t k = 0; k < lines_.size(); ++k)
    if (SameIgnoringCase(lines_[k].name, name)) return static_cast<int>(k);
  return -1;
}

void CSelectServerDlgForm::Rescan() {
  std::vector<std::string> found;
  if (servers_ == nullptr || !servers_->FindSolverServers(found)) return;
  lines_.clear();
  // Each found and each added name goes on top, as the list control inserts them.
  for (const std::string& name : found) lines_.insert(lines_.begin(), ServerLine{name, true});
  for (const std::string& name : excluded_)
    if (const int at = FindLine(name); at >= 0) lines_[static_cast<std::size_t>(at)].checked = false;
  for (const std::string& name : added_) lines_.insert(lines_.begin(), ServerLine{name, true});
}

void CSelectServerDlgForm::OnLineChanged(int line, bool checked) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  ServerLine& l = lines_[static_cast<std::size_t>(line)];
  l.checked = checked;
  if (checked) {
    std::erase(excluded_, l.name);
    return;
  }
  if (auto it = std::find(added_.begin(), added_.end(), l.name); it != added_.end()) {
    added_.erase(it);
    return;
  }
  excluded_.push_back(l.name);
}

void CSelectServerDlgForm::Add(const std::string& typed) {
  if (typed.empty()) {
    prompt_.Ask(kMsgEnterServerName, common::PromptButtons::Ok, common::PromptIcon::Information);
    return;
  }
  std::string given;
  const int error = servers_ != nullptr ? servers_->GetSolverServerName(typed, given) : ENOSYS;
  if (error != 0) {
    const std::string reason = servers_ != nullptr ? servers_->ErrorText(error) : std::strerror(error);
    common::ShowErrorMessage(prompt_, common::FormatMessage(kMsgCannotReachServer, reason));
    return;
  }
  const std::string resolved = kServerPrefix + given;
  if (resolved != typed)
    prompt_.Ask(common::FormatMessage(kMsgServerResolvedAs, resolved), common::PromptButtons::Ok,
                common::PromptIcon::Information);
  if (FindLine(resolved) >= 0) return;
  added_.push_back(resolved);
  lines_.insert(lines_.begin(), ServerLine{resolved, true});
}

void CSelectServerDlgForm::Ok() {
  profile_excluded_ = excluded_;
  profile_added_ = added_;
  if (profile_key_file_ != nullptr) *profile_key_file_ = key_file_;
}

}  // namespace modeller
