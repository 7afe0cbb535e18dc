// Finding, naming and taking solver servers. The computers searched are the hosts of the
// profile's "Network hosts" (there is no neighbourhood to browse); each is probed on a thread of
// its own, at most 64 at once, each bounded by the probe time (connect, greeting and proof), so
// no silent host holds the search. A server name is "\\host" or "\\host:port".
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "modeller/solver-run/remote/solver_server.hpp"
#include "platform/com/unknown.hpp"
#include "platform/remote/key_proof.hpp"

namespace modeller::remote {

inline constexpr std::size_t kProbeBatch = 64;

// How the modeller reaches servers, from its profile.
struct RemoteAccess {
  HRESULT key_result = E_FAIL;  // S_OK when `key` holds the key read from the key file
  std::string key_error;        // why not (the key file's fault), never the key
  platform::remote::Key key{};
  int default_port = 47010;
  std::vector<std::string> network_hosts;
  std::chrono::milliseconds probe_time{3000};
  std::chrono::milliseconds answer_time{60000};
};

// The server of a host name, with one reference owned by the caller; the failure's result
// (a system error, a refusal, RG_E_NOT_A_SERVER, RG_E_NO_KEY) and nothing when it fails.
HRESULT ConnectSolverServer(const std::string& host, const RemoteAccess& access, ISolverServer** server,
                            std::string* reason = nullptr);
// Connects and asks the name; `name` is left as it was on failure.
HRESULT GetSolverServerName(const std::string& host, const RemoteAccess& access, std::string& name,
                            std::string* reason = nullptr);
// The hosts of "Network hosts" as server names ("\\" put before a bare host); false for a host
// that is no server name.
bool EnumNetworkComputers(const RemoteAccess& access, std::vector<std::string>& list);

using ProbeRoutine = std::function<HRESULT(const std::string& host)>;
// Lists the computers, probes each with `probe` (in batches of kProbeBatch threads) and keeps
// those whose probe gave S_OK, in order. False when the listing or a thread failed.
bool ProbeSolverServers(const RemoteAccess& access, std::vector<std::string>& list, const ProbeRoutine& probe);
HRESULT ProbeSolverServerThread(const std::string& host, const RemoteAccess& access);
bool FindSolverServers(const RemoteAccess& access, std::vector<std::string>& list);

// Up to `count` free servers of the list, in order: each connected, skipped when busy, reserved
// for its connection. `count` becomes the number taken.
struct AcquiredServer {
  com::ComPtr<ISolverServer> server;
  std::string name;
};
std::vector<AcquiredServer> AcquireSolverServers(const std::vector<std::string>& servers, std::size_t count,
                                                 const RemoteAccess& access);

}  // namespace modeller::remote
