// One client's connection to the server, from the greeting to its close: the key's proof, then
// its requests one at a time. The connection that acquires the server holds its task: the task
// folder, the solver process, the end event. A fault of this client ends this connection only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/remote/connection.hpp"
#include "platform/remote/key_proof.hpp"
#include "solver-server/gate/connection_limits.hpp"
#include "solver-server/gate/gate_state.hpp"
#include "solver-server/gate/options.hpp"

namespace gate {

using Log = std::function<void(const std::string&)>;

// Serves the connection until it closes, faults, idles out or the server stops; then ends a task
// it left running and removes its folder. The connection comes holding a place for its opening
// from `source` in `limits`, which it leaves once the opening ended; a proved one takes a task
// slot (or is refused "busy" when none is free) and frees it at its end.
void ServeConnection(int id, std::uint32_t source, platform::remote::Connection& connection,
                     const GateOptions& options, const platform::remote::Key& key, GateState& state,
                     ConnectionLimits& limits, const Log& log);

}  // namespace gate
