#include "binio/bin_file.hpp"

#include "numkit/output_target.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <bit>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>

namespace solver {
namespace {

constexpr int kOpenAttempts = 100;
constexpr auto kOpenPause = std::chrono::milliseconds(10);

// File names reach us from fixed-length fields; the name ends at the first zero byte.
// Kept per thread and reused, so a file reopened every pass costs no heap allocation.
const std::string& c_name(std::string_view name) {
  thread_local std::string path;
  const auto zero = name.find('\0');
  path.assign(name.substr(0, zero));
  return path;
}

// Records are little-endian whatever the machine.
template <typename T>
std::array<unsigned char, 4> le_bytes(T value) {
  static_assert(sizeof(T) == 4);
  auto bits = std::bit_cast<std::uint32_t>(value);
  return {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
          static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
}

template <typename T>
T from_le(const std::array<unsigned char, 4>& b) {
  const std::uint32_t bits = std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
                             (std::uint32_t{b[3]} << 24);
  return std::bit_cast<T>(bits);
}

int write_all(BinFile& file, const void* data, std::size_t n) {
  if (!file.is_open()) return -1;
  return std::fwrite(data, 1, n, file.stream) == n ? 0 : -1;
}

int read_all(BinFile& file, void* data, std::size_t n) {
  if (!file.is_open()) return -1;
  return std::fread(data, 1, n, file.stream) == n ? 0 : -1;
}

template <typename T>
int write_word(BinFile& file, T value) {
  const auto bytes = le_bytes(value);
  return write_all(file, bytes.data(), bytes.size());
}

template <typename T>
int read_word(BinFile& file, T& value) {
  std::array<unsigned char, 4> bytes{};
  if (read_all(file, bytes.data(), bytes.size()) != 0) return -1;
  value = from_le<T>(bytes);
  return 0;
}

int open_once(const std::string& name, std::int32_t mode, BinFile& file) {
  static constexpr const char* kModes[] = {"r+b", "w+b", "a+b"};
  file.stream = std::fopen(name.c_str(), kModes[mode]);
  return file.is_open() ? 0 : -1;
}

int padding_of(std::int32_t length) { return (4 - length % 4) % 4; }

}  // namespace

int Bin_Open(std::string_view name, std::int32_t mode, BinFile& file) {
  if (mode < kBinReadUpdate || mode > kBinAppend) return -1;
  const std::string& path = c_name(name);
  for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
    if (open_once(path, mode, file) == 0) return 0;
    std::this_thread::sleep_for(kOpenPause);
  }
  return -1;
}

void BinRecords::put_int(std::int32_t value) {
  const auto b = le_bytes(value);
  bytes.insert(bytes.end(), b.begin(), b.end());
}

void BinRecords::put_real(float value) {
  const auto b = le_bytes(value);
  bytes.insert(bytes.end(), b.begin(), b.end());
}

int Bin_WriteWhole(std::string_view name, std::int32_t mode, const void* data, std::size_t n, int attempts) {
  if (mode != kBinCreate && mode != kBinAppend && mode != kBinOverwrite) return -1;
  if (n > 0 && data == nullptr) return -1;
  const std::string& path = c_name(name);
  const int flags =
      O_WRONLY | O_CREAT | O_CLOEXEC | (mode == kBinCreate ? O_TRUNC : mode == kBinAppend ? O_APPEND : 0);
  int fd = -1;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    fd = ::open(path.c_str(), flags, 0666);
    if (fd >= 0) break;
    if (attempt < attempts) std::this_thread::sleep_for(kOpenPause);
  }
  if (fd < 0) return -1;
  const auto* at = static_cast<const unsigned char*>(data);
  std::size_t left = n;
  int status = 0;
  while (left > 0) {
    const ssize_t put = ::write(fd, at, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      status = -1;
      break;
    }
    at += put;
    left -= static_cast<std::size_t>(put);
  }
  if (status == 0 && mode == kBinOverwrite) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) status = -1;
    else if (st.st_size > static_cast<off_t>(n) && ::ftruncate(fd, static_cast<off_t>(n)) != 0) status = -1;
  }
  if (::close(fd) != 0) status = -1;
  return status;
}

int Bin_Close(BinFile& file) {
  if (!file.is_open()) return -1;
  const int status = std::fclose(file.stream) == 0 ? 0 : -1;
  file.stream = nullptr;
  return status;
}

int Bin_WriteInt(BinFile& file, std::int32_t value) { return write_word(file, value); }

int Bin_WriteReal(BinFile& file, float value) { return write_word(file, value); }

int Bin_WriteStr(BinFile& file, std::string_view text, std::int32_t length) {
  if (length < 0) {
    const auto zero = text.find('\0');
    length = static_cast<std::int32_t>(zero == std::string_view::npos ? text.size() : zero);
  }
  if (static_cast<std::size_t>(length) > text.size()) return -1;  // never read past the caller's text
  if (write_word(file, length) != 0) return -1;
  if (length == 0) return 0;
  if (write_all(file, text.data(), static_cast<std::size_t>(length)) != 0) return -1;
  static constexpr char kZeros[4] = {0, 0, 0, 0};
  const int pad = padding_of(length);
  return pad > 0 ? write_all(file, kZeros, static_cast<std::size_t>(pad)) : 0;
}

int Bin_WriteBytes(BinFile& file, std::int32_t n, const void* data) {
  if (n <= 0 || data == nullptr) return -1;
  return write_all(file, data, static_cast<std::size_t>(n));
}

int Bin_ReadInt(BinFile& file, std::int32_t& value) { return read_word(file, value); }

int Bin_ReadReal(BinFile& file, float& value) { return read_word(file, value); }

int Bin_ReadStr(BinFile& file, char* buffer, std::int32_t capacity) {
  std::int32_t length = 0;
  if (read_word(file, length) != 0) return -1;
  if (length < 0 || capacity < 1 || buffer == nullptr) return -1;
  if (length == 0) return 0;
  const std::int32_t kept = length < capacity ? length : capacity;
  int status = read_all(file, buffer, static_cast<std::size_t>(kept));
  // Skip the text that did not fit and the padding, so the next record starts in place.
  long skip = static_cast<long>(length - kept) + padding_of(length);
  char scratch[256];
  while (status == 0 && skip > 0) {
    const long chunk = skip < static_cast<long>(sizeof scratch) ? skip : static_cast<long>(sizeof scratch);
    status = read_all(file, scratch, static_cast<std::size_t>(chunk));
    skip -= chunk;
  }
  return status;
}

int Bin_ReadBytes(BinFile& file, std::int32_t n, void* data) {
  if (n <= 0 || data == nullptr) return -1;
  return read_all(file, data, static_cast<std::size_t>(n));
}

std::int32_t Bin_FileSize(std::string_view name) {
  struct stat info {};
  if (::stat(c_name(name).c_str(), &info) != 0) return 0;
  if (info.st_size > INT32_MAX) return INT32_MAX;
  return static_cast<std::int32_t>(info.st_size);
}

int Bin_Delete(std::string_view name) {
  const std::string path = c_name(name);
  if (path.empty()) return -1;
  // Only a regular file is ever removed: never a device, pipe or link that took its name.
  if (numkit::Output_Target(path) != numkit::OutputTarget::kRegular) return -1;
  return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

int Bin_Rename(std::string_view old_name, std::string_view new_name) {
  const std::string from = c_name(old_name), to = c_name(new_name);
  if (from.empty() || to.empty()) return -1;
  // Atomic "rename unless the target exists": an existing file is never replaced.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // File systems without the no-replace rename: a hard link fails on an existing target too.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  if (::unlink(from.c_str()) != 0) {
    ::unlink(to.c_str());
    return -1;
  }
  return 0;
}

int Bin_Exists(std::string_view name) {
  struct stat info {};
  return ::stat(c_name(name).c_str(), &info) == 0 ? 0 : -1;
}

}  // namespace solver
