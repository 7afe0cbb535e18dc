#include "resultfile/plot_input.hpp"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "common/archive/archive_string.hpp"
#include "platform/com/narrow_text.hpp"

namespace viewer {

PlotInput::PlotInput(std::FILE* file) : file_(file), buffer_(1 << 16) {
  if (std::fseek(file_, 0, SEEK_END) == 0) {
    const long end = std::ftell(file_);
    size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  }
  std::fseek(file_, 0, SEEK_SET);
  descriptor_ = fileno(file_);
}

namespace {
void SwapToNative(float* out, std::size_t n) {
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t q = 0; q < n; ++q) {
      auto* b = reinterpret_cast<unsigned char*>(out + q);
      std::swap(b[0], b[3]);
      std::swap(b[1], b[2]);
    }
  }
}
}  // namespace

bool PlotInput::FloatsAt(float* out, std::size_t n, std::uint64_t position) const {
  if (descriptor_ < 0) return false;
  auto* dst = reinterpret_cast<unsigned char*>(out);
  std::size_t left = n * 4;
  while (left > 0) {
    const ssize_t got = ::pread(descriptor_, dst, left, static_cast<off_t>(position));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    dst += got;
    left -= static_cast<std::size_t>(got);
    position += static_cast<std::uint64_t>(got);
  }
  SwapToNative(out, n);
  return true;
}

bool PlotInput::Fill() {
  if (at_ < end_) return true;
  at_ = 0;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  file_pos_ += end_;
  return end_ > 0;
}

bool PlotInput::Bytes(void* out, std::size_t n) {
  auto* dst = static_cast<unsigned char*>(out);
  while (n > 0) {
    if (at_ == end_ && n >= buffer_.size()) {
      // A long item (a field block) goes straight to its place, not through the buffer.
      const std::size_t got = std::fread(dst, 1, n, file_);
      file_pos_ += got;
      return got == n;
    }
    if (!Fill()) return false;
    const std::size_t take = std::min(n, end_ - at_);
    std::memcpy(dst, buffer_.data() + at_, take);
    at_ += take;
    dst += take;
    n -= take;
  }
  return true;
}

std::int32_t PlotInput::Int() {
  unsigned char b[4];
  if (!Bytes(b, 4)) throw PlotFileEnded{};
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                   static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

float PlotInput::Float() {
  const std::int32_t v = Int();
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}

void PlotInput::Floats(float* out, std::size_t n) {
  if (static_cast<std::uint64_t>(n) * 4 > Left()) throw kPltString;
  if (!Bytes(out, n * 4)) throw kPltString;
  SwapToNative(out, n);
}

std::string PlotInput::String() {
  const std::int32_t n = Int();
  const std::uint32_t padded = static_cast<std::uint32_t>((static_cast<std::int64_t>(n) + 3) / 4 * 4);
  if (n < 0 || padded > 0x100000u || padded > Left()) throw kPltString;
  std::string text(padded, '\0');
  if (!Bytes(text.data(), padded)) throw kPltString;
  text.resize(static_cast<std::size_t>(n));
  return TextFromFile(text);
}

bool PlotInput::Skip(std::uint64_t n) {
  if (n > Left()) {
    Seek(size_);
    return false;
  }
  if (n <= end_ - at_) {
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  return Seek(Tell() + n);
}

bool PlotInput::Seek(std::uint64_t position) {
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) return false;
  file_pos_ = position;
  at_ = end_ = 0;
  return true;
}

std::string TextFromFile(const std::string& bytes) {
  if (com::IsValidUtf8(bytes)) return bytes;
  return common::Cp1252ToUtf8(bytes);
}

}  // namespace viewer
