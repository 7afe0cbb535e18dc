// The folder of one task under the server's task root, made afresh for each task (so no two
// tasks ever share run files) and removed with everything in it when the task ends. Files come
// in under a temporary name and are renamed once whole; names and sizes are checked first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/remote/protocol.hpp"

namespace gate {

class TaskFolder {
 public:
  // A new folder under `root`; nothing with the reason when it cannot be made.
  static std::optional<TaskFolder> Make(const std::string& root, std::string& error);
  TaskFolder(TaskFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  TaskFolder& operator=(TaskFolder&& other) noexcept {
    std::swap(path_, other.path_);
    return *this;
  }
  ~TaskFolder();

  const std::string& Path() const { return path_; }
  std::string FileOf(const std::string& plain_name) const { return path_ + "/" + plain_name; }
  // Whether a file of `size` bytes may be written: under the limit and the free space.
  std::optional<platform::remote::Refusal> CheckRoom(std::uint64_t size, std::uint64_t max_bytes) const;
  // The size of a plain file of the folder (no link, no folder); nothing when there is none.
  std::optional<std::uint64_t> SizeOf(const std::string& plain_name) const;
  // The stop request of the solver running here, as the modeller writes it for a run of its
  // own: stop at the end of this pass, no save, and the heat equation left as the solver's
  // last monitor record says it is ("TFT" or "TFF"). The solver reads three flags; a third
  // written off would switch the heat equation off for the stopped run's last pass.
  std::string StopRequest() const;

 private:
  explicit TaskFolder(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace gate
