#include "platform/remote/client.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/remote/handshake.hpp"

namespace platform::remote {

namespace {
constexpr std::uint8_t Byte(Kind kind) { return static_cast<std::uint8_t>(kind); }
}  // namespace

std::unique_ptr<Client> Client::Connect(const ServerAddress& address, const Key& key, const ClientLimits& limits,
                                        std::string& error, ConnectFailure* failure) {
  ConnectFailure unused;
  ConnectFailure& why = failure ? *failure : unused;
  why = ConnectFailure{};
  const auto deadline = Clock::now() + limits.connect;
  const int fd = ConnectTcp(address.host, address.port, limits.connect, error, &why.system_error);
  if (fd < 0) return nullptr;
  std::unique_ptr<Client> client(new Client(fd, limits));
  if (!ProveKey(*client->connection_, key, deadline, error)) {
    for (const RefusalRow& row : kRefusals)
      if (row.text == error) why.refusal = row.code;
    return nullptr;
  }
  return client;
}

bool Client::Fail(const std::string& reason, bool close) {
  error_ = reason;
  if (close) connection_->Close();
  return false;
}

bool Client::Answer(Kind expected, Frame& frame) {
  for (;;) {
    const Received got = connection_->Receive(frame, Clock::now() + limits_.answer);
    if (got == Received::kTimeout) return Fail("the server did not answer within the time allowed", true);
    if (got == Received::kTooLarge) return Fail("the server sent a frame too large", true);
    if (got != Received::kFrame) return Fail("the connection to the server was lost", true);
    if (frame.kind == Byte(Kind::kEvent)) {
      PayloadReader in(frame.payload);
      const std::uint32_t event = in.U32();
      if (!in.AtEnd()) return Fail("the server sent a malformed event", true);
      event_ = event;
      continue;
    }
    if (auto refusal = RefusalTextOf(frame)) {
      const auto row = RefusalOf(PayloadReader(frame.payload).U32());
      return Fail(*refusal, !row || row->closes);
    }
    if (frame.kind != Byte(expected)) return Fail("the server answered out of turn", true);
    return true;
  }
}

bool Client::Request(Kind kind, const std::string& payload, Kind expected, Frame& frame) {
  if (!Open()) return Fail(error_.empty() ? "the connection to the server is closed" : error_, false);
  if (!connection_->Send(kind, payload)) return Fail("the connection to the server was lost", true);
  return Answer(expected, frame);
}

bool Client::GetName(std::string& name) {
  Frame frame;
  if (!Request(Kind::kGetName, {}, Kind::kName, frame)) return false;
  PayloadReader in(frame.payload);
  std::string text = in.Text(kMaxTextLength);
  if (!in.AtEnd()) return Fail("the server sent a malformed name", true);
  name = std::move(text);
  return true;
}

bool Client::IsBusy(bool& busy) {
  Frame frame;
  if (!Request(Kind::kIsBusy, {}, Kind::kBusyState, frame)) return false;
  PayloadReader in(frame.payload);
  const std::uint32_t state = in.U32();
  if (!in.AtEnd()) return Fail("the server sent a malformed state", true);
  busy = state != 0;
  return true;
}

bool Client::Acquire() {
  Frame frame;
  return Request(Kind::kAcquire, {}, Kind::kOk, frame);
}

bool Client::PutFile(const std::string& name, const std::string& local_path) {
  // A name the server would refuse is not sent (and the connection not lost for it).
  if (!IsPlainFileName(name)) return Fail(std::string(RefusalText(Refusal::kBadFileName)), false);
  std::ifstream in(local_path, std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(local_path, ec);
  if (!in || ec) return Fail("cannot read " + local_path, false);
  if (!Open()) return Fail("the connection to the server is closed", false);
  if (!connection_->Send(Kind::kPutFile, PayloadWriter().Text(name).U64(size).Take()))
    return Fail("the connection to the server was lost", true);
  std::vector<char> buffer(kFileChunkBytes);
  std::uint64_t left = size;
  while (left > 0) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
    if (!in.read(buffer.data(), static_cast<std::streamsize>(piece))) return Fail("cannot read " + local_path, true);
    // A refusal (a bad name, no room) comes before the data is taken: stop sending then.
    if (connection_->Pending(std::chrono::milliseconds(0))) break;
    if (!connection_->Send(Kind::kFileData, std::string_view(buffer.data(), piece)))
      return Fail("the connection to the server was lost", true);
    left -= piece;
  }
  Frame frame;
  return Answer(Kind::kOk, frame);
}

bool Client::RunTask() {
  Frame frame;
  return Request(Kind::kRunTask,
                 PayloadWriter().Text(kTaskProgram).Text(kTaskInput).Text(kTaskOutput).U32(kTaskMode).Take(), Kind::kOk,
                 frame);
}

bool Client::Stop() {
  Frame frame;
  return Request(Kind::kStop, {}, Kind::kOk, frame);
}

bool Client::EndTask() {
  Frame frame;
  return Request(Kind::kEndTask, {}, Kind::kOk, frame);
}

bool Client::GetFile(const std::string& name, const std::string& local_path, bool& exists) {
  if (!IsPlainFileName(name)) return Fail(std::string(RefusalText(Refusal::kBadFileName)), false);
  Frame frame;
  if (!Request(Kind::kGetFile, PayloadWriter().Text(name).Take(), Kind::kFileStart, frame)) return false;
  PayloadReader head(frame.payload);
  const std::uint32_t present = head.U32();
  const std::uint64_t size = head.U64();
  if (!head.AtEnd() || present > 1) return Fail("the server sent a malformed file header", true);
  exists = present == 1;
  if (!exists) return true;
  if (size > limits_.max_download_bytes) return Fail("the server's file " + name + " is larger than allowed", true);
  const std::string temporary = local_path + ".part";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) return Fail("cannot write " + temporary, true);
  std::uint64_t got = 0;
  while (got < size) {
    if (!Answer(Kind::kFileData, frame)) break;
    if (frame.payload.size() > size - got) {
      Fail("the server sent more of " + name + " than it announced", true);
      break;
    }
    out.write(frame.payload.data(), static_cast<std::streamsize>(frame.payload.size()));
    got += frame.payload.size();
  }
  out.close();
  std::error_code ec;
  if (got < size || !out) {
    std::filesystem::remove(temporary, ec);
    if (error_.empty() || got == size) error_ = "cannot write " + temporary;
    return false;
  }
  std::filesystem::rename(temporary, local_path, ec);
  if (ec) return Fail("cannot write " + local_path + ": " + ec.message(), false);
  return true;
}

std::optional<std::uint32_t> Client::WaitEvent(std::chrono::milliseconds wait) {
  if (event_) return std::exchange(event_, std::nullopt);
  if (!Open()) {
    Fail(error_.empty() ? "the connection to the server is closed" : error_, false);
    return std::nullopt;
  }
  Frame frame;
  const Received got = connection_->Receive(frame, Clock::now() + wait);
  if (got == Received::kTimeout) {
    error_ = "no event yet";
    return std::nullopt;
  }
  if (got != Received::kFrame) {
    Fail("the connection to the server was lost", true);
    return std::nullopt;
  }
  PayloadReader in(frame.payload);
  const std::uint32_t event = in.U32();
  if (frame.kind != Byte(Kind::kEvent) || !in.AtEnd()) {
    Fail("the server sent something other than the task's end", true);
    return std::nullopt;
  }
  return event;
}

}  // namespace platform::remote
