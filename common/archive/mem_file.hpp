// A growing memory file for snapshots (the document keeps its undo snapshots in one): the
// buffer is a region of virtual memory of its own rather than heap, grows in whole steps and
// is kept across snapshots, so large snapshots neither fragment the heap nor allocate again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/archive/byte_stream.hpp"

namespace common {

class CMemFileEx : public ByteSource, public ByteSink {
 public:
  static constexpr std::size_t kDocumentGrowBy = 0xA00000;  // 10 MiB

  explicit CMemFileEx(std::size_t grow_by = kDocumentGrowBy);
  ~CMemFileEx() override;
  CMemFileEx(const CMemFileEx&) = delete;
  CMemFileEx& operator=(const CMemFileEx&) = delete;

  // Writes at the position, growing the buffer by whole steps as needed; std::bad_alloc
  // when the memory cannot be had (the data written before stays intact).
  void write(const void* data, std::size_t n) override;
  std::size_t read(void* data, std::size_t n) override;
  std::uint64_t remaining() const override { return length_ > position_ ? length_ - position_ : 0; }

  void Seek(std::size_t position) { position_ = position; }
  void SeekToBegin() { position_ = 0; }
  std::size_t GetPosition() const { return position_; }
  std::size_t GetLength() const { return length_; }
  std::size_t BufferSize() const { return buffer_size_; }
  const std::uint8_t* Buffer() const { return buffer_; }

  // Empties the file for the next snapshot; the buffer stays allocated and is returned.
  std::uint8_t* ResetBuffer();
  // Releases the buffer; the file is empty afterwards.
  void Close();

 protected:
  // Memory management of the buffer; null on failure (a failed Realloc keeps the old block).
  virtual std::uint8_t* Alloc(std::size_t size);
  virtual std::uint8_t* Realloc(std::uint8_t* block, std::size_t old_size, std::size_t new_size);
  virtual void Free(std::uint8_t* block, std::size_t size);

 private:
  std::size_t grow_by_;
  std::uint8_t* buffer_ = nullptr;
  std::size_t buffer_size_ = 0;
  std::size_t length_ = 0;
  std::size_t position_ = 0;
};

}  // namespace common
