#include "results/plot_stream.hpp"

#include <cstring>

#include "errors/error_stop.hpp"

namespace solver {
namespace {

constexpr std::size_t kBlockBytes = std::size_t{8} << 20;

void check(bool ok) {
  error_context().io_status = ok ? 0 : -1;
  Check_IOStat(1);
}

}  // namespace

std::string_view Trim_Field(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return text.substr(0, end);
}

PlotStream::~PlotStream() {
  if (file_) std::fclose(file_);  // only after a stop: the run ends, nothing more is checked
}

void PlotStream::open(const std::string& name, bool append) {
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockBytes);
  used_ = 0;
  written_ = 0;
  file_ = std::fopen(name.c_str(), append ? "r+b" : "wb");
  if (file_ && append) {
    const bool at_end = std::fseek(file_, 0, SEEK_END) == 0;
    written_ = at_end ? static_cast<std::int64_t>(std::ftell(file_)) : -1;
    if (!at_end || written_ < 0) {
      std::fclose(file_);
      file_ = nullptr;
    }
  }
  check(file_ != nullptr);
}

void PlotStream::close() {
  if (!file_) return;
  write_out();
  std::FILE* f = file_;
  file_ = nullptr;
  check(std::fclose(f) == 0);
}

void PlotStream::write_out() {
  if (used_ == 0) return;
  if (!file_) {
    // Nothing reaches a file that is not open: the bytes only count for the position.
    written_ += static_cast<std::int64_t>(used_);
    used_ = 0;
    return;
  }
  const bool ok = std::fwrite(buffer_.get(), 1, used_, file_) == used_;
  written_ += static_cast<std::int64_t>(used_);
  used_ = 0;
  check(ok);
}

void PlotStream::flush() {
  write_out();
  if (file_) check(std::fflush(file_) == 0);
}

void PlotStream::reserve(std::size_t n) {
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockBytes);
  if (used_ + n > kBlockBytes) write_out();
}

void PlotStream::put_int(std::int32_t value) {
  reserve(4);
  std::uint8_t* b = buffer_.get() + used_;
  const auto u = static_cast<std::uint32_t>(value);
  for (int n = 0; n < 4; ++n) b[n] = static_cast<std::uint8_t>(u >> (8 * n));
  used_ += 4;
}

void PlotStream::put_float(float value) {
  std::uint32_t u;
  std::memcpy(&u, &value, 4);
  put_int(static_cast<std::int32_t>(u));
}

void PlotStream::put_real(double value) { put_float(static_cast<float>(value)); }

void PlotStream::put_text(std::string_view text) {
  const std::string_view t = Trim_Field(text);
  put_int(static_cast<std::int32_t>(t.size()));
  put_bytes(t.data(), t.size());
  static constexpr std::uint8_t zeros[4] = {0, 0, 0, 0};
  put_bytes(zeros, (4 - t.size() % 4) % 4);
}

void PlotStream::put_bytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (n > 0) {
    reserve(1);
    const std::size_t room = kBlockBytes - used_;
    const std::size_t take = n < room ? n : room;
    std::memcpy(buffer_.get() + used_, p, take);
    used_ += take;
    p += take;
    n -= take;
  }
}

void PlotStream::patch_int(std::int64_t offset, std::int32_t value) {
  flush();
  if (!file_) return;
  std::uint8_t b[4];
  const auto u = static_cast<std::uint32_t>(value);
  for (int n = 0; n < 4; ++n) b[n] = static_cast<std::uint8_t>(u >> (8 * n));
  bool ok = std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 && std::fwrite(b, 1, 4, file_) == 4;
  ok = ok && std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_END) == 0;
  check(ok);
}

}  // namespace solver
