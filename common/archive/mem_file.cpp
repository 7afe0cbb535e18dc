#include "common/archive/mem_file.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace common {

CMemFileEx::CMemFileEx(std::size_t grow_by) : grow_by_(grow_by == 0 ? 1024 : grow_by) {}

CMemFileEx::~CMemFileEx() { Close(); }

void CMemFileEx::Close() {
  if (buffer_) Free(buffer_, buffer_size_);
  buffer_ = nullptr;
  buffer_size_ = length_ = position_ = 0;
}

std::uint8_t* CMemFileEx::ResetBuffer() {
  length_ = position_ = 0;
  return buffer_;
}

void CMemFileEx::write(const void* data, std::size_t n) {
  if (n == 0) return;
  if (n > std::numeric_limits<std::size_t>::max() - position_) throw std::bad_alloc();
  const std::size_t end = position_ + n;
  if (end > buffer_size_) {
    const std::size_t steps = end / grow_by_ + (end % grow_by_ != 0);
    if (steps > std::numeric_limits<std::size_t>::max() / grow_by_) throw std::bad_alloc();
    const std::size_t new_size = steps * grow_by_;
    std::uint8_t* grown = buffer_ ? Realloc(buffer_, buffer_size_, new_size) : Alloc(new_size);
    if (!grown) throw std::bad_alloc();
    buffer_ = grown;
    buffer_size_ = new_size;
  }
  // A position set past the end leaves a gap of zeros, as a file would.
  if (position_ > length_) std::memset(buffer_ + length_, 0, position_ - length_);
  std::memcpy(buffer_ + position_, data, n);
  position_ = end;
  length_ = std::max(length_, end);
}

std::size_t CMemFileEx::read(void* data, std::size_t n) {
  const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(n, remaining()));
  if (count > 0) std::memcpy(data, buffer_ + position_, count);
  position_ += count;
  return count;
}

namespace {
std::uint8_t* MapRegion(std::size_t size) {
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
}
}  // namespace

std::uint8_t* CMemFileEx::Alloc(std::size_t size) { return MapRegion(size); }

std::uint8_t* CMemFileEx::Realloc(std::uint8_t* block, std::size_t old_size, std::size_t new_size) {
  // Moving the pages keeps small growth steps linear; copying is the fallback.
  void* moved = mremap(block, old_size, new_size, MREMAP_MAYMOVE);
  if (moved != MAP_FAILED) return static_cast<std::uint8_t*>(moved);
  std::uint8_t* fresh = MapRegion(new_size);
  if (!fresh) return nullptr;
  std::memcpy(fresh, block, std::min(old_size, new_size));
  munmap(block, old_size);
  return fresh;
}

void CMemFileEx::Free(std::uint8_t* block, std::size_t size) { munmap(block, size); }

}  // namespace common
