#include "platform/remote/handshake.hpp"

#include <algorithm>
#include <cstring>

namespace platform::remote {

namespace {

std::string Bytes(const std::array<std::uint8_t, 32>& a) { return std::string(reinterpret_cast<const char*>(a.data()), a.size()); }

bool ToArray(const std::string& bytes, std::array<std::uint8_t, 32>& out) {
  if (bytes.size() != out.size()) return false;
  std::memcpy(out.data(), bytes.data(), out.size());
  return true;
}

std::string ReceivedText(Received r) {
  switch (r) {
    case Received::kTimeout: return "no answer within the time allowed";
    case Received::kClosed: return "the connection was closed";
    case Received::kTooLarge: return "the other side sent a frame too large";
    case Received::kEmptyFrame: return "an empty frame";
    default: return "the connection failed";
  }
}

}  // namespace

std::optional<std::string> RefusalTextOf(const Frame& frame) {
  if (frame.kind != static_cast<std::uint8_t>(Kind::kRefusal)) return std::nullopt;
  PayloadReader in(frame.payload);
  const std::uint32_t code = in.U32();
  in.Text(kMaxTextLength);
  // The text shown is ours for a code we know, never what a server chose to send.
  if (const auto row = RefusalOf(code); in.AtEnd() && row) return std::string(row->text);
  return "a refusal this program does not know";
}

std::optional<Refusal> GreetAndCheckProof(Connection& connection, const Key& key, Clock::time_point deadline,
                                          const std::function<bool()>& admit) {
  const Nonce server_nonce = NewNonce();
  connection.Send(Kind::kGreeting,
                  PayloadWriter().Raw(kMagic).U32(kProtocolVersion).Raw(Bytes(server_nonce)).Take());
  Frame frame;
  const Received got = connection.Receive(frame, deadline);
  auto refuse = [&](Refusal code) {
    connection.SendRefusal(code);
    return code;
  };
  if (got == Received::kTooLarge) return refuse(Refusal::kFrameTooLarge);
  if (got != Received::kFrame || frame.kind != static_cast<std::uint8_t>(Kind::kProof))
    return refuse(Refusal::kNotAuthenticated);
  PayloadReader in(frame.payload);
  const std::string magic = in.Raw(kMagic.size());
  const std::uint32_t version = in.U32();
  if (!in.Ok() || magic != kMagic || version != kProtocolVersion) return refuse(Refusal::kUnsupportedVersion);
  Nonce client_nonce{};
  Mac mac{};
  const bool read = ToArray(in.Raw(32), client_nonce) && ToArray(in.Raw(32), mac) && in.AtEnd();
  if (!read || !SameMac(mac, ClientProof(key, server_nonce, client_nonce))) return refuse(Refusal::kNotAuthenticated);
  if (admit && !admit()) return refuse(Refusal::kBusy);
  connection.Send(Kind::kServerProof, Bytes(ServerProof(key, server_nonce, client_nonce)));
  return std::nullopt;
}

bool ProveKey(Connection& connection, const Key& key, Clock::time_point deadline, std::string& error) {
  Frame frame;
  if (const Received got = connection.Receive(frame, deadline); got != Received::kFrame) {
    error = ReceivedText(got);
    return false;
  }
  if (auto refusal = RefusalTextOf(frame)) {
    error = *refusal;
    return false;
  }
  PayloadReader in(frame.payload);
  const std::string magic = in.Raw(kMagic.size());
  const std::uint32_t version = in.U32();
  Nonce server_nonce{};
  if (frame.kind != static_cast<std::uint8_t>(Kind::kGreeting) || !in.Ok() || magic != kMagic ||
      !ToArray(in.Raw(32), server_nonce) || !in.AtEnd()) {
    error = "the computer does not answer as a solver server";
    return false;
  }
  if (version != kProtocolVersion) {
    error = std::string(RefusalText(Refusal::kUnsupportedVersion));
    return false;
  }
  const Nonce client_nonce = NewNonce();
  connection.Send(Kind::kProof, PayloadWriter()
                                    .Raw(kMagic)
                                    .U32(kProtocolVersion)
                                    .Raw(Bytes(client_nonce))
                                    .Raw(Bytes(ClientProof(key, server_nonce, client_nonce)))
                                    .Take());
  if (const Received got = connection.Receive(frame, deadline); got != Received::kFrame) {
    error = got == Received::kClosed ? std::string(RefusalText(Refusal::kNotAuthenticated)) : ReceivedText(got);
    return false;
  }
  if (auto refusal = RefusalTextOf(frame)) {
    error = *refusal;
    return false;
  }
  Mac mac{};
  if (frame.kind != static_cast<std::uint8_t>(Kind::kServerProof) || !ToArray(frame.payload, mac) ||
      !SameMac(mac, ServerProof(key, server_nonce, client_nonce))) {
    // The other side does not hold the key: whatever it is, it is not our server.
    error = "the server did not prove the key (" + std::string(RefusalText(Refusal::kNotAuthenticated)) + ")";
    return false;
  }
  return true;
}

}  // namespace platform::remote
