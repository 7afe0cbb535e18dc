// Test support: runs the current test process in a folder of its own, so files the solver writes
// into the working folder (the diagnostic file, run files) are not shared with the other test
// processes that ctest runs side by side in the same build folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace solver::testing {

class OwnWorkFolder {
 public:
  explicit OwnWorkFolder(const std::string& tag)
      : home_(std::filesystem::current_path()),
        folder_(std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  ~OwnWorkFolder() {
    std::error_code ignored;
    std::filesystem::current_path(home_, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  OwnWorkFolder(const OwnWorkFolder&) = delete;
  OwnWorkFolder& operator=(const OwnWorkFolder&) = delete;
  const std::filesystem::path& path() const { return folder_; }

 private:
  std::filesystem::path home_, folder_;
};

}  // namespace solver::testing
