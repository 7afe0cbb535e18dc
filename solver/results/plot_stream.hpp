// The result file's record stream: int32, float32 (rounded from the solver's double), string
// records and raw blocks, little-endian, collected in a buffer and written to the open file in
// large blocks. Every block written is checked: a failed write stores the status and goes to
// Check_IOStat with code 1, which stops the run with 101 (the result writer switches stopping on
// before it writes).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

class PlotStream {
 public:
  PlotStream() = default;
  PlotStream(const PlotStream&) = delete;
  PlotStream& operator=(const PlotStream&) = delete;
  ~PlotStream();

  // Opens `name` for writing: created (or emptied), or for update at its end (append = true).
  // A failed open is checked like a failed write.
  void open(const std::string& name, bool append);
  // Writes what is buffered and closes; checked.
  void close();
  bool is_open() const { return file_ != nullptr; }

  void put_int(std::int32_t value);
  void put_real(double value);  // rounded to the nearest float
  void put_float(float value);
  // String record of `text` without its trailing blanks.
  void put_text(std::string_view text);
  void put_bytes(const void* data, std::size_t n);

  // Writes the buffer to the file (checked) and flushes the stream.
  void flush();
  // Byte position where the next item lands (file position plus buffered bytes).
  std::int64_t position() const { return written_ + static_cast<std::int64_t>(used_); }
  // Overwrites the int32 at byte `offset` of the file (after a flush), then returns to the end.
  void patch_int(std::int64_t offset, std::int32_t value);

 private:
  void reserve(std::size_t n);
  void write_out();

  std::FILE* file_ = nullptr;
  // A plain block and its filled length: the values are stored in place, where the vector's
  // range insertion for every four bytes was a tenth of a sanitizer run's time (this area is
  // unoptimised there).
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t used_ = 0;
  std::int64_t written_ = 0;
};

// Text without its trailing blanks and NUL characters (the trimmed length of a fixed field).
std::string_view Trim_Field(std::string_view text);

}  // namespace solver
