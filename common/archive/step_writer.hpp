// Writes blocks of bytes at given offsets of open files on a thread of its own, in the order they
// were given, so that the caller goes on at once: an undo step of a large model is megabytes, and
// its write into the page cache cost an edit more than taking the snapshot. At most `capacity`
// blocks wait; a further Write waits for the oldest one. The thread starts at the first block.
//
// A block that could not be written is kept, with what went wrong: its owner takes it back
// (TakeFailed) and keeps the bytes itself, so no snapshot is lost.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace common {

class StepWriter {
 public:
  struct Failed {
    std::FILE* file = nullptr;
    std::int64_t offset = 0;
    std::uint64_t tag = 0;  // the caller's name for the block
    std::vector<std::uint8_t> bytes;
  };

  explicit StepWriter(std::size_t capacity = 2) : capacity_(capacity < 1 ? 1 : capacity) {}
  // Writes what waits, then ends the thread.
  ~StepWriter();
  StepWriter(const StepWriter&) = delete;
  StepWriter& operator=(const StepWriter&) = delete;

  // Copies the bytes and hands them to the thread; a write and its flush at `offset` of `file`.
  void Write(std::FILE* file, std::int64_t offset, std::uint64_t tag, std::span<const std::uint8_t> bytes);
  // Returns when every block given so far is written or has failed; the file is then the
  // caller's alone until its next Write.
  void Wait();
  // The blocks of `file` that failed so far (oldest first), handed over; none waits for them.
  std::vector<Failed> TakeFailed(std::FILE* file);

 private:
  void Run();

  const std::size_t capacity_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Failed> queue_;                      // blocks to write, the front one being written
  std::vector<std::vector<std::uint8_t>> spare_;  // buffers of written blocks, for the next ones
  std::vector<Failed> failed_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace common
