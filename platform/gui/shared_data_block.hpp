#pragma once
// A small block of bytes shared by the running programs of one user (e.g. the number of
// running viewers): a file in the user's private runtime folder, mapped into each program,
// changed only under its lock (flock on the file), which the system frees when the holder dies.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace gui {

class SharedDataBlock {
 public:
  SharedDataBlock() = default;
  ~SharedDataBlock() { Close(); }
  SharedDataBlock(const SharedDataBlock&) = delete;
  SharedDataBlock& operator=(const SharedDataBlock&) = delete;

  // Opens the block `name` of `size` bytes (made, and filled with `initial` when given, if it
  // does not exist yet; a shorter existing one grows with zero bytes); false on failure, with
  // nothing held.
  bool Create(const std::string& name, std::size_t size, std::span<const std::uint8_t> initial = {},
              std::optional<std::filesystem::path> folder = std::nullopt);
  void Close();
  bool IsOpen() const { return data_ != nullptr; }

  // Waits for the lock (no time limit). Only a holder of the lock touches Data().
  void Lock();
  void Unlock();
  std::uint8_t* Data() { return data_; }
  std::size_t Size() const { return size_; }

  // The lock for one scope.
  class Guard {
   public:
    explicit Guard(SharedDataBlock& block) : block_(block) { block_.Lock(); }
    ~Guard() { block_.Unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    SharedDataBlock& block_;
  };

 private:
  int fd_ = -1;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Adds `delta` to the int32 at the start of the block under its lock; the new value.
std::int32_t AddToCounter(SharedDataBlock& block, std::int32_t delta);

}  // namespace gui
