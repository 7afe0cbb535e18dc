// Test support of both programs: a fresh folder under the system's temporary folder, removed
// with its contents when the test is done, and the same folder made the process's working
// folder for code that writes beside itself.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace numkit::testing {

class TempFolder {
 public:
  // `tag` starts the folder's name, so a folder left by a crashed test tells whose it was.
  explicit TempFolder(const std::string& tag = "suite-test") {
    static std::atomic<unsigned> serial{0};
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    // ctest runs test processes side by side: pid, a serial and a random part keep names apart.
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = base / (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + "-" +
                      std::to_string(random()));
      if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no fresh temporary folder under " + base.string());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }
  // Writes `text` as the whole file `name` (bytes as given); returns its path.
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    const std::filesystem::path target = file(name);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + target.string());
    return target;
  }
  // The whole file `name`; empty when there is no such file.
  // The stream copies it in blocks (byte by byte through stream iterators, unoptimised test code
  // took seconds over a few megabytes under the sanitizers).
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return std::move(text).str();
  }

 private:
  std::filesystem::path path_;
};

// A TempFolder that is the process's working folder while it lives (the previous one is
// restored before the folder goes).
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& tag = "suite-work") : folder_(tag), home_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.path());
  }
  ~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(home_, ignored);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  const TempFolder& folder() const { return folder_; }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
  std::filesystem::path home_;
};

}  // namespace numkit::testing
