#include "modeller/app/network_solver_servers.hpp"

#include <cerrno>

#include "modeller/solver-run/remote/remote_results.hpp"

namespace modeller {

remote::RemoteAccess RemoteAccessOf(const CAppProfile& profile) {
  remote::RemoteAccess access;
  access.network_hosts = profile.networkHosts;
  access.default_port = profile.serverPort;
  if (profile.serverKeyFile.empty()) {
    access.key_result = remote::RG_E_NO_KEY;
  } else if (platform::remote::ReadKeyFile(profile.serverKeyFile, access.key, access.key_error)) {
    access.key_result = S_OK;
  } else {
    access.key_result = remote::RG_E_NO_KEY;
  }
  return access;
}

bool NetworkSolverServers::FindSolverServers(std::vector<std::string>& names) {
  return remote::FindSolverServers(RemoteAccessOf(profile_), names);
}

int NetworkSolverServers::GetSolverServerName(const std::string& host, std::string& name) {
  std::string reason;
  const HRESULT hr = remote::GetSolverServerName(host, RemoteAccessOf(profile_), name, &reason);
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

std::string NetworkSolverServers::ErrorText(int error) const {
  return error == last_error_ && !last_text_.empty() ? last_text_ : ISolverServers::ErrorText(error);
}

}  // namespace modeller
