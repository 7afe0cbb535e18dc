// "Select Servers" (373) without its window: the servers found on the network and those the
// user added, each checked when it may be used; unchecking one excludes it (or takes an added
// one off the added list), checking takes every exclusion of it back. The servers' key file is
// chosen here too: one that holds no key is refused with why, one taken is used by the searches
// that follow at once. OK stores both lists and the key file in the profile's; Cancel keeps the
// profile's as they were.
#pragma once

#include <string>
#include <vector>

namespace common {
class IUserPrompt;
}

namespace modeller {

class ISolverServers;

namespace server_controls {
inline constexpr int kName = 10828, kAdd = 11067, kRescan = 11068, kList = 11069;
inline constexpr int kKeyFile = 10829, kChooseKeyFile = 11070;
inline constexpr int kDialog = 373;
}  // namespace server_controls

inline constexpr const char* kSelectServersCaption = "Select Servers";
inline constexpr const char* kMsgEnterServerName = "Enter server name";  // 1407
inline constexpr const char* kMsgCannotReachServer = "Cannot create Rungate due to following reason:\n%s";  // 1346
inline constexpr const char* kMsgServerResolvedAs = "Entered name resolved as %s";  // 1347
inline constexpr const char* kMsgBadKeyFile = "Cannot use the server key file:\n%s";
inline constexpr const char* kChooseKeyFileTitle = "Server Key File";

struct ServerLine {
  std::string name;  // "\\host"
  bool checked = true;
};

class CSelectServerDlgForm {
 public:
  // `servers` may be null (none registered): nothing is found and no name answers. `key_file`,
  // the profile's key file, may be null: the dialog then offers no key file.
  CSelectServerDlgForm(std::vector<std::string>& excluded, std::vector<std::string>& added, ISolverServers* servers,
                       common::IUserPrompt& prompt, std::string* key_file = nullptr);

  // The working lists from the profile's, then a search.
  void Open();
  // A new search; a failed one leaves the lines as they are.
  void Rescan();
  // Any change of a line the user made (its check box, its selection): the lists follow its state.
  void OnLineChanged(int line, bool checked);
  // Add of the typed name: its server's own name, told when it differs, on top of the lines.
  void Add(const std::string& typed);
  // The key file asked for (an existing file); taken when it holds a key, then a new search.
  void ChooseKeyFile();
  void Ok();

  const std::vector<ServerLine>& Lines() const { return lines_; }
  const std::vector<std::string>& Excluded() const { return excluded_; }
  const std::vector<std::string>& Added() const { return added_; }
  const std::string& KeyFile() const { return key_file_; }
  bool OffersKeyFile() const { return profile_key_file_ != nullptr; }

 private:
  int FindLine(const std::string& name) const;

  std::vector<std::string>& profile_excluded_;
  std::vector<std::string>& profile_added_;
  ISolverServers* servers_;
  common::IUserPrompt& prompt_;
  std::string* profile_key_file_;
  std::vector<std::string> excluded_, added_;
  std::string key_file_;
  std::vector<ServerLine> lines_;
};

}  // namespace modeller
