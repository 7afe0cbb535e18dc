// Binary record files: every binary file of the solver (result, field, sub-domain and
// monitor-data files) is a plain sequence of little-endian records written and read front to
// back through these primitives. They never print and never stop: each returns a status
// (0 success, -1 failure) that the caller stores and checks with Check_IOStat.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

// Handle of one open binary record file. Closed (null) until Bin_Open succeeds.
struct BinFile {
  std::FILE* stream = nullptr;
  bool is_open() const { return stream != nullptr; }
};

// Open modes: 0 an existing file for reading and update ("r+b"); 1 create or truncate
// ("w+b"); 2 append, creating when absent ("a+b").
enum BinOpenMode : std::int32_t { kBinReadUpdate = 0, kBinCreate = 1, kBinAppend = 2 };
// Bin_WriteWhole only: the file's bytes replaced from its start and the file cut to the new
// length where it was longer, leaving what mode 1 leaves without emptying the file first.
inline constexpr std::int32_t kBinOverwrite = 3;

// Opens `name` in `mode`, with up to 100 attempts 10 ms apart (another program may hold the
// file for a moment). A mode other than 0, 1, 2 fails at once and leaves `file` unchanged.
int Bin_Open(std::string_view name, std::int32_t mode, BinFile& file);
int Bin_Close(BinFile& file);

int Bin_WriteInt(BinFile& file, std::int32_t value);
int Bin_WriteReal(BinFile& file, float value);
// String record: int32 length L, the L bytes, zero bytes up to a multiple of 4.
// A negative length writes the text up to its first zero byte (or its end).
int Bin_WriteStr(BinFile& file, std::string_view text, std::int32_t length);
// Raw block of n bytes, no length and no padding; n <= 0 transfers nothing and fails.
int Bin_WriteBytes(BinFile& file, std::int32_t n, const void* data);

int Bin_ReadInt(BinFile& file, std::int32_t& value);
int Bin_ReadReal(BinFile& file, float& value);
// Reads a string record into buffer[0 .. capacity-1]: the first min(L, capacity) bytes; the
// rest of the text and the padding are skipped. No terminator is added, bytes beyond the text
// keep their contents, and a length of 0 leaves the buffer untouched. A negative stored length
// (which no writer produces) fails without touching the buffer.
int Bin_ReadStr(BinFile& file, char* buffer, std::int32_t capacity);
int Bin_ReadBytes(BinFile& file, std::int32_t n, void* data);

// Records gathered in memory for one Bin_WriteWhole: a file rewritten or extended every pass
// needs no C stream (whose every opening allocates its control block and buffer). Cleared, the
// bytes keep their storage, so from the second pass on a record of the same size allocates
// nothing.
struct BinRecords {
  std::vector<unsigned char> bytes;
  void clear() { bytes.clear(); }
  void put_int(std::int32_t value);
  void put_real(float value);
};

// Writes n bytes to `name` in one opening: mode 1 creates or truncates, mode 2 appends
// (creating when absent), kBinOverwrite writes over the file from its start and then cuts it
// to n bytes (on ext4 emptying a file and filling it again took 0.17 ms an opening, writing over
// it a few microseconds; a reader meanwhile sees the old or the new bytes, never an empty file);
// `attempts` openings 10 ms apart. Nothing is written for any other
// mode. Uses no C stream and allocates nothing once the name has been seen.
int Bin_WriteWhole(std::string_view name, std::int32_t mode, const void* data, std::size_t n,
                   int attempts = 100);

// Operations on names (no open handle needed).
// Size in bytes; 0 when the file cannot be examined; files of 2 GiB or more give INT32_MAX.
std::int32_t Bin_FileSize(std::string_view name);
int Bin_Delete(std::string_view name);
// Renames; fails (-1) without changing anything when a file of the new name exists.
int Bin_Rename(std::string_view old_name, std::string_view new_name);
// 0 when the file exists, -1 when not.
int Bin_Exists(std::string_view name);

}  // namespace solver
