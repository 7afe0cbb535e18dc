// Byte sources and sinks under an archive: memory buffers and files. A source knows how many
// bytes are left, so that readers can check counts before they allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace common {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes; returns how many were read (fewer only at the end of the data).
  virtual std::size_t read(void* data, std::size_t n) = 0;
  virtual std::uint64_t remaining() const = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all n bytes or throws std::runtime_error.
  virtual void write(const void* data, std::size_t n) = 0;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t read(void* data, std::size_t n) override;
  std::uint64_t remaining() const override { return bytes_.size() - pos_; }
  std::size_t position() const { return pos_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

class MemorySink : public ByteSink {
 public:
  void write(const void* data, std::size_t n) override;
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// A source over an open C stream from its current position to its end; the stream stays the
// caller's. The position after reading is exactly the bytes consumed (no read-ahead kept).
class FileSource : public ByteSource {
 public:
  explicit FileSource(std::FILE* file);
  std::size_t read(void* data, std::size_t n) override;
  std::uint64_t remaining() const override { return size_ > pos_ ? size_ - pos_ : 0; }

 private:
  std::FILE* file_;
  std::uint64_t size_ = 0;
  std::uint64_t pos_ = 0;
};

class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  void write(const void* data, std::size_t n) override;

 private:
  std::FILE* file_;
};

}  // namespace common
