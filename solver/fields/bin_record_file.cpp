#include "fields/bin_record_file.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace solver {
namespace {
// The primitives take int32 byte counts; longer transfers go in pieces.
constexpr std::size_t kPiece = std::size_t{1} << 30;
}  // namespace

BinFileSink::~BinFileSink() {
  if (file_.is_open()) Bin_Close(file_);
}

int BinFileSink::open(std::string_view name) { return Bin_Open(name, kBinCreate, file_); }

int BinFileSink::close() { return Bin_Close(file_); }

int BinFileSink::write_bytes(const void* bytes, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  while (n > 0) {
    const std::size_t step = std::min(n, kPiece);
    if (Bin_WriteBytes(file_, static_cast<std::int32_t>(step), p) != 0) return -1;
    p += step;
    n -= step;
  }
  return 0;
}

BinFileSource::~BinFileSource() {
  if (file_.is_open()) Bin_Close(file_);
}

int BinFileSource::open(std::string_view name) {
  const int status = Bin_Open(name, kBinReadUpdate, file_);
  if (status != 0) return status;
  // The full length (the primitives' size saturates at 2 GiB, field files may be larger).
  std::error_code ec;
  const auto size = std::filesystem::file_size(std::filesystem::path(std::string(name)), ec);
  size_ = ec ? 0 : static_cast<std::int64_t>(std::min<std::uintmax_t>(size, std::numeric_limits<std::int64_t>::max()));
  position_ = 0;
  return 0;
}

int BinFileSource::close() { return Bin_Close(file_); }

int BinFileSource::read_bytes(void* bytes, std::size_t n) {
  if (static_cast<std::int64_t>(n) > remaining()) return -1;
  auto* p = static_cast<unsigned char*>(bytes);
  std::size_t left = n;
  while (left > 0) {
    const std::size_t step = std::min(left, kPiece);
    if (Bin_ReadBytes(file_, static_cast<std::int32_t>(step), p) != 0) return -1;
    p += step;
    left -= step;
  }
  position_ += static_cast<std::int64_t>(n);
  return 0;
}

}  // namespace solver
