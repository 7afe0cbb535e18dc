// Record streams over the solver's binary record files: a sink that writes a new file and a
// source that reads one front to back, knowing the file's length so that every count read
// from it can be checked before use. Both close their file when they go out of scope.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "binio/bin_file.hpp"
#include "fields/record_stream.hpp"

namespace solver {

class BinFileSink final : public RecordSink {
 public:
  BinFileSink() = default;
  ~BinFileSink() override;
  BinFileSink(const BinFileSink&) = delete;
  BinFileSink& operator=(const BinFileSink&) = delete;

  // Creates or truncates the file (mode 1); 0 or -1.
  int open(std::string_view name);
  int close();
  bool is_open() const { return file_.is_open(); }
  int write_bytes(const void* bytes, std::size_t n) override;

 private:
  BinFile file_;
};

class BinFileSource final : public RecordSource {
 public:
  BinFileSource() = default;
  ~BinFileSource() override;
  BinFileSource(const BinFileSource&) = delete;
  BinFileSource& operator=(const BinFileSource&) = delete;

  // Opens an existing file (mode 0); 0 or -1.
  int open(std::string_view name);
  int close();
  bool is_open() const { return file_.is_open(); }
  int read_bytes(void* bytes, std::size_t n) override;
  std::int64_t remaining() const override { return size_ - position_; }

 private:
  BinFile file_;
  std::int64_t size_ = 0, position_ = 0;
};

}  // namespace solver
