// The opening of a connection: the server's greeting, the client's proof of the key, the
// server's proof back. Nothing else is answered before it ends well.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/remote/connection.hpp"
#include "platform/remote/key_proof.hpp"

namespace platform::remote {

// Server side: greets and checks the client's proof until `deadline`. Nothing when the client
// proved the key (and was sent the server's proof); else the refusal that was sent (or, for a
// client that went away or stayed silent, kNotAuthenticated, sent if it can still be). `admit`,
// when given, is asked once the proof is checked and before the server's proof goes: false
// refuses the client "busy" (so a client that holds the server's proof holds its place too).
std::optional<Refusal> GreetAndCheckProof(Connection& connection, const Key& key, Clock::time_point deadline,
                                          const std::function<bool()>& admit = {});

// Client side: reads the greeting, proves the key and checks the server's proof. False with the
// reason (the server's refusal text, or what failed) in `error`.
bool ProveKey(Connection& connection, const Key& key, Clock::time_point deadline, std::string& error);

// The refusal a received frame carries, read and checked; nothing when it is not a refusal.
std::optional<std::string> RefusalTextOf(const Frame& frame);

}  // namespace platform::remote
