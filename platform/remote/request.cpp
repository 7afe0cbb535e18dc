#include "platform/remote/request.hpp"

namespace platform::remote {

std::optional<Refusal> ParseRequest(const Frame& frame, Request& request) {
  request = Request{};
  request.kind = static_cast<Kind>(frame.kind);
  PayloadReader in(frame.payload);
  switch (request.kind) {
    case Kind::kGetName:
    case Kind::kIsBusy:
    case Kind::kAcquire:
    case Kind::kStop:
    case Kind::kEndTask:
      return in.AtEnd() ? std::nullopt : std::optional(Refusal::kUnknownRequest);
    case Kind::kPutFile:
    case Kind::kGetFile: {
      request.name = in.Text(kMaxTextLength);
      if (request.kind == Kind::kPutFile) request.size = in.U64();
      if (!in.AtEnd()) return Refusal::kUnknownRequest;
      return IsPlainFileName(request.name) ? std::nullopt : std::optional(Refusal::kBadFileName);
    }
    case Kind::kRunTask: {
      const std::string program = in.Text(kMaxTextLength);
      const std::string input = in.Text(kMaxTextLength);
      const std::string output = in.Text(kMaxTextLength);
      const std::uint32_t mode = in.U32();
      if (!in.AtEnd()) return Refusal::kUnknownRequest;
      // The program run is the server's configured solver; a client only names it.
      if (program != kTaskProgram || mode != kTaskMode) return Refusal::kProgramNotAllowed;
      if (input != kTaskInput || output != kTaskOutput) return Refusal::kBadFileName;
      return std::nullopt;
    }
    default:
      return Refusal::kUnknownRequest;
  }
}

}  // namespace platform::remote
