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
  const auto* p = static_cast<const std::uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + n);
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
