#include "modeller/solver-run/remote/server_search.hpp"

#include <thread>

#include "modeller/solver-run/remote/remote_results.hpp"

namespace modeller::remote {

namespace {
std::string AsServerName(const std::string& host) { return host.rfind("\\\\", 0) == 0 ? host : "\\\\" + host; }
}  // namespace

HRESULT ConnectSolverServer(const std::string& host, const RemoteAccess& access, ISolverServer** server,
                            std::string* reason) {
  if (server == nullptr) return E_POINTER;
  *server = nullptr;
  auto say = [&](HRESULT hr, const std::string& text) {
    if (reason) *reason = text;
    return hr;
  };
  if (access.key_result != S_OK)
    return say(access.key_result, access.key_error.empty() ? HresultText(access.key_result) : access.key_error);
  const auto address = platform::remote::ParseServerName(AsServerName(host), access.default_port);
  if (!address) return say(E_INVALIDARG, "not a server name: " + host);
  platform::remote::ClientLimits limits;
  limits.connect = access.probe_time;
  limits.answer = access.answer_time;
  std::string error;
  platform::remote::ConnectFailure failure;
  auto client = platform::remote::Client::Connect(*address, access.key, limits, error, &failure);
  if (!client) {
    const HRESULT hr = HresultOfConnectFailure(failure);
    return say(hr, failure.refusal || failure.system_error == 0 ? HresultText(hr) : error);
  }
  *server = CreateRemoteSolverServer(std::move(client));
  return S_OK;
}

HRESULT GetSolverServerName(const std::string& host, const RemoteAccess& access, std::string& name,
                            std::string* reason) {
  ISolverServer* raw = nullptr;
  const HRESULT connected = ConnectSolverServer(host, access, &raw, reason);
  if (Failed(connected)) return connected;
  com::ComPtr<ISolverServer> server(raw);
  com::Bstr given;
  const HRESULT hr = server->GetName(given.Put());
  if (hr == S_OK) {
    name = com::Utf8FromBstr(given.Get());
  } else if (reason) {
    *reason = HresultText(hr);
  }
  return hr;
}

bool EnumNetworkComputers(const RemoteAccess& access, std::vector<std::string>& list) {
  list.clear();
  bool all = true;
  for (const std::string& host : access.network_hosts) {
    const std::string name = AsServerName(host);
    if (platform::remote::ParseServerName(name, access.default_port)) {
      list.push_back(name);
    } else {
      all = false;
    }
  }
  return all;
}

bool ProbeSolverServers(const RemoteAccess& access, std::vector<std::string>& list, const ProbeRoutine& probe) {
  const bool listed = EnumNetworkComputers(access, list);
  std::vector<HRESULT> results(list.size(), E_FAIL);
  bool threads_made = true;
  for (std::size_t first = 0; first < list.size() && threads_made; first += kProbeBatch) {
    std::vector<std::thread> batch;
    const std::size_t end = std::min(list.size(), first + kProbeBatch);
    for (std::size_t k = first; k < end; ++k) {
      try {
        batch.emplace_back([&, k] { results[k] = probe(list[k]); });
      } catch (const std::system_error&) {
        threads_made = false;  // the hosts without a thread are left out
        break;
      }
    }
    for (std::thread& t : batch) t.join();
  }
  std::vector<std::string> found;
  for (std::size_t k = 0; k < list.size(); ++k)
    if (results[k] == S_OK) found.push_back(list[k]);
  list = std::move(found);
  return listed && threads_made;
}

HRESULT ProbeSolverServerThread(const std::string& host, const RemoteAccess& access) {
  ISolverServer* server = nullptr;
  const HRESULT hr = ConnectSolverServer(host, access, &server);
  if (server) server->Release();
  return hr;
}

bool FindSolverServers(const RemoteAccess& access, std::vector<std::string>& list) {
  return ProbeSolverServers(access, list, [&access](const std::string& host) { return ProbeSolverServerThread(host, access); });
}

std::vector<AcquiredServer> AcquireSolverServers(const std::vector<std::string>& servers, std::size_t count,
                                                 const RemoteAccess& access) {
  std::vector<AcquiredServer> taken;
  for (const std::string& name : servers) {
    if (taken.size() >= count) break;
    ISolverServer* raw = nullptr;
    if (Failed(ConnectSolverServer(name, access, &raw))) continue;
    com::ComPtr<ISolverServer> server(raw);
    std::int32_t busy = 1;
    if (server->IsBusy(&busy) != S_OK || busy != 0) continue;
    // Another modeller may take it between the two calls: the reservation decides.
    if (server->Acquire() != S_OK) continue;
    taken.push_back({std::move(server), name});
  }
  return taken;
}

}  // namespace modeller::remote
