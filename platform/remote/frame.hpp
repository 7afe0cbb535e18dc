// The frames of the solver server's protocol: a 4-byte big-endian length (of what follows), a
// kind byte and the payload. The length is checked against the limit before anything is
// allocated for the frame, so a peer cannot make us reserve more than one frame's room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::remote {

// The largest frame (kind and payload); a file moves in pieces of kFileChunkBytes.
inline constexpr std::size_t kMaxFrameBytes = (1u << 20) + 1024;
inline constexpr std::size_t kFileChunkBytes = 1u << 18;

struct Frame {
  std::uint8_t kind = 0;
  std::string payload;
};

// The bytes of a frame on the wire; the payload must fit kMaxFrameBytes.
std::string EncodeFrame(const Frame& frame);

enum class FrameFault { kNone, kTooLarge, kEmpty };

// Cuts frames out of the bytes received, in order. After a fault it takes nothing more.
class FrameReader {
 public:
  explicit FrameReader(std::size_t max_frame_bytes = kMaxFrameBytes) : max_(max_frame_bytes) {}
  void Feed(std::string_view bytes);
  // The next whole frame, if one is in; nothing while a frame is incomplete or after a fault.
  std::optional<Frame> Next();
  FrameFault Fault() const { return fault_; }
  std::size_t Buffered() const { return buffer_.size() - start_; }

 private:
  std::size_t max_;
  std::string buffer_;
  std::size_t start_ = 0;
  FrameFault fault_ = FrameFault::kNone;
};

// Builds a payload of big-endian numbers and length-prefixed texts.
class PayloadWriter {
 public:
  PayloadWriter& U32(std::uint32_t value);
  PayloadWriter& U64(std::uint64_t value);
  PayloadWriter& Text(std::string_view text);  // u32 length, then the bytes
  PayloadWriter& Raw(std::string_view bytes);
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Reads a payload; every field is checked against what remains, and a failed read leaves the
// reader failed (further reads fail too), so a caller checks Ok() once at the end.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view bytes) : rest_(bytes) {}
  std::uint32_t U32();
  std::uint64_t U64();
  std::string Text(std::size_t max_length);
  std::string Raw(std::size_t length);
  bool Ok() const { return ok_; }
  bool AtEnd() const { return ok_ && rest_.empty(); }

 private:
  bool Take(std::size_t count, std::string_view& out);
  std::string_view rest_;
  bool ok_ = true;
};

}  // namespace platform::remote
