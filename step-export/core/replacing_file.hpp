// A file written under a temporary name in its target's folder and renamed over the target only
// when complete: a failed write leaves no partial file, and an older file at the target stays
// until the new one replaces it in one step.
#pragma once

#include <filesystem>
#include <string>

namespace meshford {

class ReplacingFile {
 public:
  explicit ReplacingFile(const std::filesystem::path& target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // The name to write to: a hidden, unused name beside the target.
  const std::string& temporary() const { return temporary_; }

  // Renames the written temporary file over the target; false (and the temporary file removed)
  // when there is no written file or the rename fails.
  bool commit();

 private:
  std::filesystem::path target_;
  std::string temporary_;
  bool committed_ = false;
};

}  // namespace meshford
