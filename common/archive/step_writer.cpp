#include "common/archive/step_writer.hpp"

namespace common {

StepWriter::~StepWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void StepWriter::Write(std::FILE* file, std::int64_t offset, std::uint64_t tag, std::span<const std::uint8_t> bytes) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queue_.size() < capacity_; });
  std::vector<std::uint8_t> buffer;
  if (!spare_.empty()) {
    buffer = std::move(spare_.back());
    spare_.pop_back();
  }
  // The copy into a buffer of an earlier block, outside the lock: the thread writes meanwhile.
  lock.unlock();
  buffer.assign(bytes.begin(), bytes.end());
  lock.lock();
  queue_.push_back({file, offset, tag, std::move(buffer)});
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  changed_.notify_all();
}

void StepWriter::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty(); });
}

std::vector<StepWriter::Failed> StepWriter::TakeFailed(std::FILE* file) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Failed> out;
  for (Failed& f : failed_)
    if (f.file == file) out.push_back(std::move(f));
  std::erase_if(failed_, [file](const Failed& f) { return f.file == file; });
  return out;
}

void StepWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;
    // The front block stays queued while it is written: Wait returns only once it is on disk.
    Failed& block = queue_.front();
    lock.unlock();
    std::clearerr(block.file);
    const bool ok = std::fseek(block.file, static_cast<long>(block.offset), SEEK_SET) == 0 &&
                    std::fwrite(block.bytes.data(), 1, block.bytes.size(), block.file) == block.bytes.size() &&
                    std::fflush(block.file) == 0;
    lock.lock();
    Failed done = std::move(queue_.front());
    queue_.pop_front();
    if (ok) {
      if (spare_.size() < capacity_) spare_.push_back(std::move(done.bytes));
    } else {
      failed_.push_back(std::move(done));
    }
    changed_.notify_all();
  }
}

}  // namespace common
