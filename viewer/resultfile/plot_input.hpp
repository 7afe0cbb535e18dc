// The result file as the reader sees it: little-endian items through a buffer, the position and
// the bytes left (every count is checked against them before anything is allocated for it).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace viewer {

// The reader's structural faults, thrown by value.
enum EPltBinaryException : int {
  kPltString = 1,      // a string too long or cut short, floats or facets cut short
  kPltCancelled = 2,   // the user cancelled (silent)
  kPltHeader = 3,      // magic, byte order or version
  kPltVariables = 4,
  kPltGrid = 5,
  kPltComponent = 6,
  kPltFrameCount = 7,
  kPltScalarField = 8,
  kPltComponentValues = 9,
  kPltComponentBlock = 11,
  kPltParameterKind = 12,
};

// The file ended inside an item that is not an array of floats (the archive's end-of-file).
struct PlotFileEnded {};

class PlotInput {
 public:
  // Reads from an open file; the size is taken now (a file still being written grows later).
  explicit PlotInput(std::FILE* file);

  std::int32_t Int();
  float Float();
  // Reads n floats; a short read raises code 1.
  void Floats(float* out, std::size_t n);
  // Whether FloatsAt can read (the input is a file of its own, not a stream in memory).
  bool CanReadAt() const { return descriptor_ >= 0; }
  // n floats at a file position, leaving the input's position as it is; several threads may
  // read apart at once. False on a short read.
  bool FloatsAt(float* out, std::size_t n, std::uint64_t position) const;
  // A string: length, text, filler to a multiple of 4.
  std::string String();
  // Raw bytes; false on a short read (what was there is consumed).
  bool Bytes(void* out, std::size_t n);
  bool Skip(std::uint64_t n);
  std::uint64_t Tell() const { return file_pos_ - (end_ - at_); }
  bool Seek(std::uint64_t position);
  std::uint64_t Size() const { return size_; }
  std::uint64_t Left() const { return size_ > Tell() ? size_ - Tell() : 0; }

 private:
  bool Fill();
  std::FILE* file_;
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t file_pos_ = 0;  // the file position of end_
  std::vector<unsigned char> buffer_;
  std::size_t at_ = 0, end_ = 0;
};

// File text: UTF-8 when it is valid, else Windows-1252 (older solvers wrote "°" as one byte).
std::string TextFromFile(const std::string& bytes);

}  // namespace viewer
