// Test helper: a fresh folder under the system's temporary folder, removed with its contents.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace common::testing {

// Removes a folder with its contents, never throwing: a child process that is still ending (the
// MPI runtime's session folder of a solver a test started) may remove or add entries meanwhile,
// which fails one pass; a few more passes a moment apart finish the job.
inline void RemoveTree(const std::filesystem::path& path) {
  std::error_code ec;
  for (int pass = 0; pass < 20; ++pass) {
    std::filesystem::remove_all(path, ec);
    if (!ec || !std::filesystem::exists(path, ec)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

class TempFolder {
 public:
  // prefix: how the folder's name starts (a test of names with blanks asks for one with a blank).
  explicit TempFolder(const std::string& prefix = "common-test-") {
    std::string templ = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a folder " + templ);
    path_ = name.data();
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    RemoveTree(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Empty when there is no such file. The stream copies the file in blocks: through stream
// iterators the tests' unoptimised code went byte by byte (seconds over a few megabytes under
// the sanitizers).
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return std::move(text).str();
}

inline std::vector<std::string> FolderEntries(const std::string& path) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
  return names;
}

}  // namespace common::testing
