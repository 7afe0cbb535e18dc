#include "modeller/app/network_solver_servers.hpp"

#include <cerrno>

#include "modeller/solver-run/remote/remote_results.hpp"

namespace modeller {

remote::RemoteAccess RemoteAccessOf(const CAppProfile& profile) { return RemoteAccessOf(profile, {}); }

remote::RemoteAccess RemoteAccessOf(const CAppProfile& profile, const std::string& key_file) {
  remote::RemoteAccess access;
  access.network_hosts = profile.networkHosts;
  access.default_port = profile.serverPort;
  const std::string& file = key_file.empty() ? profile.serverKeyFile : key_file;
  if (file.empty()) {
    access.key_result = remote::RG_E_NO_KEY;
  } else if (platform::remote::ReadKeyFile(file, access.key, access.key_error)) {
    access.key_result = S_OK;
  } else {
    access.key_result = remote::RG_E_NO_KEY;
  }
  return access;
}

bool NetworkSolverServers::FindSolverServers(std::vector<std::string>& names) {
  return remote::FindSolverServers(Access(), names);
}

int NetworkSolverServers::GetSolverServerName(const std::string& host, std::string& name) {
  std::string reason;
  const HRESULT hr = remote::GetSolverServerName(host, Access(), name, &reason);
  if (hr == S_OK) return 0;
  const auto bits = static_cast<std::uint32_t>(hr);
  if ((bits & 0xFFFF0000u) == 0x80070000u) {
    last_error_ = static_cast<int>(bits & 0xFFFFu);
  } else if (remote::RefusalOfHresult(hr) == platform::remote::Refusal::kNotAuthenticated || hr == remote::RG_E_NO_KEY) {
    last_error_ = EACCES;
  } else {
    last_error_ = EPROTO;
  }
  last_text_ = reason.empty() ? remote::HresultText(hr) : reason;
  return last_error_;
}

bool NetworkSolverServers::UseKeyFile(const std::string& path, std::string& error) {
  error.clear();
  if (!path.empty()) {
    platform::remote::Key key{};
    const bool read = platform::remote::ReadKeyFile(path, key, error);
    key.fill(0);
    if (!read) return false;
  }
  key_file_ = path;
  return true;
}

std::string NetworkSolverServers::ErrorText(int error) const {
  return error == last_error_ && !last_text_.empty() ? last_text_ : ISolverServers::ErrorText(error);
}

}  // namespace modeller
