// Sequential binary records of the field and sub-domain files (4-byte little-endian int32
// and float32, string records, raw bytes) over a byte sink or source. Every record helper
// stores the primitive's status in the error context and checks it with code 1, so a failed
// record stops the run with error stop 101 as every binary file of the solver does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // Writes n bytes; 0 or -1.
  virtual int write_bytes(const void* bytes, std::size_t n) = 0;
};

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // Reads exactly n bytes; 0, or -1 when fewer are left.
  virtual int read_bytes(void* bytes, std::size_t n) = 0;
  // Bytes left to the end of the file (every count is checked against it before use).
  virtual std::int64_t remaining() const = 0;
};

class MemorySink final : public RecordSink {
 public:
  int write_bytes(const void* bytes, std::size_t n) override;
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

class MemorySource final : public RecordSource {
 public:
  explicit MemorySource(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
  int read_bytes(void* bytes, std::size_t n) override;
  std::int64_t remaining() const override { return static_cast<std::int64_t>(bytes_.size() - pos_); }
  std::size_t position() const { return pos_; }

 private:
  std::vector<unsigned char> bytes_;
  std::size_t pos_ = 0;
};

// Checked record writers (status into the error context, then Check_IOStat with code 1).
void Put_Int(RecordSink& sink, std::int32_t value);
void Put_Real(RecordSink& sink, double value);  // rounded to float32
void Put_Logical(RecordSink& sink, bool value);
void Put_Str(RecordSink& sink, std::string_view text);  // length, bytes, zero padding to 4
void Put_Ints(RecordSink& sink, std::span<const std::int32_t> values);
void Put_Reals(RecordSink& sink, std::span<const double> values);  // each rounded to float32
void Put_Reals(RecordSink& sink, std::span<const float> values);

// Checked record readers.
std::int32_t Get_Int(RecordSource& source);
double Get_Real(RecordSource& source);  // float32 widened
// Consumes a whole string record, whatever its length, and returns its text.
std::string Get_Str(RecordSource& source);
// Reads n float32 values widened to double into out (out.size() == n).
void Get_Reals(RecordSource& source, std::span<double> out);
void Get_Reals(RecordSource& source, std::span<float> out);
void Get_Ints(RecordSource& source, std::span<std::int32_t> out);
// Skips n bytes.
void Skip_Bytes(RecordSource& source, std::int64_t n);
// An int32 without the check: its status (0 or -1); the value only when 0.
int Try_Get_Int(RecordSource& source, std::int32_t& value);

// Fails like a read past the end of the file (status -1 and the I/O check with code 1)
// unless `records` records of 4 bytes are left; every count read from a file goes through
// this before anything is allocated for it.
void Require_Records(RecordSource& source, std::int64_t records);
// records = a * b * c ..., or -1 when a factor is negative or the product overflows.
std::int64_t Record_Count(std::initializer_list<std::int64_t> factors);

}  // namespace solver
