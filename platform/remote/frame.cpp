#include "platform/remote/frame.hpp"

#include <stdexcept>

namespace platform::remote {

namespace {
void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}
std::uint64_t GetBigEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (char c : bytes) value = (value << 8) | static_cast<unsigned char>(c);
  return value;
}
}  // namespace

std::string EncodeFrame(const Frame& frame) {
  if (frame.payload.size() + 1 > kMaxFrameBytes) throw std::length_error("frame too large");
  std::string out;
  out.reserve(frame.payload.size() + 5);
  PutU32(out, static_cast<std::uint32_t>(frame.payload.size() + 1));
  out.push_back(static_cast<char>(frame.kind));
  out += frame.payload;
  return out;
}

void FrameReader::Feed(std::string_view bytes) {
  if (fault_ != FrameFault::kNone) return;
  if (start_ > 0 && start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  buffer_.append(bytes);
}

std::optional<Frame> FrameReader::Next() {
  if (fault_ != FrameFault::kNone || Buffered() < 4) return std::nullopt;
  const std::uint64_t length = GetBigEndian(std::string_view(buffer_).substr(start_, 4));
  if (length == 0) {
    fault_ = FrameFault::kEmpty;
    return std::nullopt;
  }
  if (length > max_) {
    fault_ = FrameFault::kTooLarge;
    return std::nullopt;
  }
  if (Buffered() < 4 + length) return std::nullopt;
  Frame frame;
  frame.kind = static_cast<std::uint8_t>(buffer_[start_ + 4]);
  frame.payload.assign(buffer_, start_ + 5, length - 1);
  start_ += 4 + length;
  // Keep the buffer from growing with what was taken.
  if (start_ > max_) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  return frame;
}

PayloadWriter& PayloadWriter::U32(std::uint32_t value) {
  PutU32(bytes_, value);
  return *this;
}

PayloadWriter& PayloadWriter::U64(std::uint64_t value) {
  PutU32(bytes_, static_cast<std::uint32_t>(value >> 32));
  PutU32(bytes_, static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
  return *this;
}

PayloadWriter& PayloadWriter::Text(std::string_view text) {
  U32(static_cast<std::uint32_t>(text.size()));
  bytes_.append(text);
  return *this;
}

PayloadWriter& PayloadWriter::Raw(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

bool PayloadReader::Take(std::size_t count, std::string_view& out) {
  if (!ok_ || rest_.size() < count) {
    ok_ = false;
    return false;
  }
  out = rest_.substr(0, count);
  rest_.remove_prefix(count);
  return true;
}

std::uint32_t PayloadReader::U32() {
  std::string_view bytes;
  return Take(4, bytes) ? static_cast<std::uint32_t>(GetBigEndian(bytes)) : 0;
}

std::uint64_t PayloadReader::U64() {
  std::string_view bytes;
  return Take(8, bytes) ? GetBigEndian(bytes) : 0;
}

std::string PayloadReader::Text(std::size_t max_length) {
  const std::uint32_t length = U32();
  if (!ok_) return {};
  if (length > max_length) {
    ok_ = false;
    return {};
  }
  std::string_view bytes;
  return Take(length, bytes) ? std::string(bytes) : std::string();
}

std::string PayloadReader::Raw(std::size_t length) {
  std::string_view bytes;
  return Take(length, bytes) ? std::string(bytes) : std::string();
}

}  // namespace platform::remote
