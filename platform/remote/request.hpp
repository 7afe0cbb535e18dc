// A client's request after the opening, read from its frame and checked: a known kind with its
// fields whole, names plain, the task the fixed one. The server acts only on what this accepts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/remote/frame.hpp"
#include "platform/remote/protocol.hpp"

namespace platform::remote {

struct Request {
  Kind kind = Kind::kGetName;
  std::string name;        // kPutFile, kGetFile
  std::uint64_t size = 0;  // kPutFile
};

// The request of a frame, or the refusal it earns ("unknown request", "bad file name",
// "program not allowed").
std::optional<Refusal> ParseRequest(const Frame& frame, Request& request);

}  // namespace platform::remote
