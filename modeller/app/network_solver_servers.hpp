// The modeller's solver servers over the network: the search over the profile's "Network
// hosts", a host's name, and the access (key and port) read from the profile as each call is
// made, so a changed profile holds at once. Registered by the application at its start.
#pragma once

#include <string>

#include "modeller/profile/app_profile.hpp"
#include "modeller/profile/solver_servers.hpp"
#include "modeller/solver-run/remote/server_search.hpp"

namespace modeller {

// The access of the profile: its hosts and port, and the key of its key file (refused when the
// file is missing, not private or holds no key).
remote::RemoteAccess RemoteAccessOf(const CAppProfile& profile);
// The same with another key file (none: the profile's).
remote::RemoteAccess RemoteAccessOf(const CAppProfile& profile, const std::string& key_file);

class NetworkSolverServers : public ISolverServers {
 public:
  explicit NetworkSolverServers(const CAppProfile& profile) : profile_(profile) {}
  bool FindSolverServers(std::vector<std::string>& names) override;
  int GetSolverServerName(const std::string& host, std::string& name) override;
  std::string ErrorText(int error) const override;
  bool UseKeyFile(const std::string& path, std::string& error) override;

 private:
  remote::RemoteAccess Access() const { return RemoteAccessOf(profile_, key_file_); }

  const CAppProfile& profile_;
  std::string key_file_;  // the dialog's choice; empty: the profile's
  int last_error_ = 0;
  std::string last_text_;
};

}  // namespace modeller
