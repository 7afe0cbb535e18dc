// Test support: a fresh temporary folder, and the class registry pointed at a file inside it
// for the life of the object (the environment variable is restored afterwards).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "platform/com/class_registry.hpp"

namespace com::testing {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("suite-com-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
    return file(name);
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

class TempRegistry {
 public:
  TempRegistry() : path_(folder_.file("class-registry.txt")) {
    if (const char* old = std::getenv(kClassRegistryVariable)) saved_ = old;
    ::setenv(kClassRegistryVariable, path_.c_str(), 1);
  }
  ~TempRegistry() {
    if (saved_) {
      ::setenv(kClassRegistryVariable, saved_->c_str(), 1);
    } else {
      ::unsetenv(kClassRegistryVariable);
    }
  }
  TempRegistry(const TempRegistry&) = delete;
  TempRegistry& operator=(const TempRegistry&) = delete;

  const std::string& path() const { return path_; }
  const TempFolder& folder() const { return folder_; }
  ClassRegistry Load() const {
    ClassRegistry registry;
    std::string error;
    registry.Load(path_, &error);
    return registry;
  }

 private:
  TempFolder folder_;
  std::string path_;
  std::optional<std::string> saved_;
};

}  // namespace com::testing
