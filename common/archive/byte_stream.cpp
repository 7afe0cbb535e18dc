#include "common/archive/byte_stream.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace common {

std::size_t MemorySource::read(void* data, std::size_t n) {
  const std::size_t take = std::min<std::size_t>(n, bytes_.size() - pos_);
  if (take > 0) std::memcpy(data, bytes_.data() + pos_, take);
  pos_ += take;
  return take;
}

void MemorySink::write(const void* data, std::size_t n) {
  // Grown and copied into rather than a range insertion: archives write a few bytes at a time,
  // and unoptimised under the sanitizers the insertion cost about four times as much.
  if (n == 0) return;
  const std::size_t at = bytes_.size();
  if (n > bytes_.capacity() - at) bytes_.reserve(std::max(at + n, 2 * bytes_.capacity()));
  bytes_.resize(at + n);
  std::memcpy(bytes_.data() + at, data, n);
}

FileSource::FileSource(std::FILE* file) : file_(file) {
  const long start = std::ftell(file_);
  if (start >= 0 && std::fseek(file_, 0, SEEK_END) == 0) {
    const long end = std::ftell(file_);
    if (end >= start) size_ = static_cast<std::uint64_t>(end - start);
    std::fseek(file_, start, SEEK_SET);
  }
}

std::size_t FileSource::read(void* data, std::size_t n) {
  const std::size_t got = std::fread(data, 1, n, file_);
  pos_ += got;
  return got;
}

void FileSink::write(const void* data, std::size_t n) {
  if (n > 0 && std::fwrite(data, 1, n, file_) != n) throw std::runtime_error("file write failed");
}

}  // namespace common
