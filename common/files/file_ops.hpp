// File and folder functions on native paths: tests, sizes, free space, folder trees, and files
// written safely (a new file renamed over the old one, so a failure never destroys the old one).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

bool IsDirectory(const std::string& path);
bool FileExists(const std::string& path);  // exists and is not a folder
// A plain file that is neither hidden (name starting with '.') nor read-only (no write bit).
bool IsWritableFile(const std::string& path);
std::uint64_t GetFileSize64(const std::string& path);  // 0 when it cannot be read

// Kilobytes available to the caller on the file system holding `path` (or its nearest existing
// folder); a count that does not fit 32 bits answers the largest 32-bit value.
std::optional<std::uint32_t> GetDiskFreeKB(const std::string& path);
std::uint32_t SaturatedKilobytes(std::uint64_t bytes);

// Deletes a folder with everything in it. Links are removed themselves, never followed. A file
// without any write permission (read-only) stops the walk: false, and the rest stays.
bool DeleteFolderTree(const std::string& path);

// Moves source over target (replacing it in one step); true when the source does not exist.
// A target that is not a regular file (a device, pipe, folder or link) is left alone: false.
bool ReplaceFile(const std::string& source, const std::string& target);

// A new temporary file in `folder` whose name starts with `prefix`, already unlinked, so the
// system deletes it when it is closed. Null on failure.
FileHandle CreateTemporaryFile(const std::string& folder, const std::string& prefix);

// Writes `path` through `write` into a new file beside it and renames that over `path` only
// when everything was written and flushed. `write` reports failure by returning false or by
// throwing; on failure the old file is untouched and the new one removed. A `path` that is not a
// regular file (a device, pipe, folder or link) is never replaced: false.
bool WriteFileReplacing(const std::string& path, const std::function<bool(std::FILE*)>& write);

// Copies the bytes [from, to) of `source` to the current position of `target` in blocks of
// 4096; false unless every byte was copied.
bool CopyFileRange(std::FILE* source, std::uint64_t from, std::uint64_t to, std::FILE* target);
std::optional<std::uint64_t> StreamSize(std::FILE* file);

}  // namespace common
