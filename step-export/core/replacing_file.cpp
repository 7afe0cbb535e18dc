#include "core/replacing_file.hpp"

#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <system_error>

namespace meshford {

namespace {
std::atomic<unsigned> temporary_serial{0};

bool path_is_free(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
}

void remove_quietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
}  // namespace

ReplacingFile::ReplacingFile(const std::filesystem::path& target) : target_(target) {
  if (target.empty() || !target.has_filename()) throw std::invalid_argument("empty output path");
  // The process id and a serial keep two writers (threads or processes) off the same name.
  const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const auto candidate = target.parent_path() / (stem + std::to_string(temporary_serial++) + ".tmp");
    if (path_is_free(candidate)) {
      temporary_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("no free temporary name beside " + target.string());
}

ReplacingFile::~ReplacingFile() {
  if (!committed_) remove_quietly(temporary_);
}

bool ReplacingFile::commit() {
  std::error_code ec;
  if (std::filesystem::symlink_status(temporary_, ec).type() != std::filesystem::file_type::regular) {
    remove_quietly(temporary_);
    return false;
  }
  // The rename removes whatever held the target's name: only a regular file (or nothing) may go.
  const auto kind = std::filesystem::symlink_status(target_, ec).type();
  if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) {
    remove_quietly(temporary_);
    return false;
  }
  std::filesystem::rename(temporary_, target_, ec);
  if (ec) {
    remove_quietly(temporary_);
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace meshford
