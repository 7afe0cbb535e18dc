// One client's connection to the server, from the greeting to its close: the key's proof, then
// its requests one at a time. The connection that acquires the server holds its task: the task
// folder, the solver process, the end event. A fault of this client ends this connection only.
#pragma once

#include <functional>
#include <string>

#include "platform/remote/connection.hpp"
#include "platform/remote/key_proof.hpp"
#include "solver-server/gate/gate_state.hpp"
#include "solver-server/gate/options.hpp"

namespace gate {

using Log = std::function<void(const std::string&)>;

// Serves the connection until it closes, faults, idles out or the server stops; then ends a task
// it left running and removes its folder.
void ServeConnection(int id, platform::remote::Connection& connection, const GateOptions& options,
                     const platform::remote::Key& key, GateState& state, const Log& log);

}  // namespace gate
