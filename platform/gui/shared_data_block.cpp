#include "platform/gui/shared_data_block.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/gui/user_folders.hpp"

namespace gui {

namespace {
void LockFd(int fd, int how) {
  while (::flock(fd, how) != 0 && errno == EINTR) {
  }
}
}  // namespace

bool SharedDataBlock::Create(const std::string& name, std::size_t size, std::span<const std::uint8_t> initial,
                         std::optional<std::filesystem::path> folder) {
  Close();
  if (size == 0 || name.empty() || name.find('/') != std::string::npos) return false;
  if (!folder) folder = PrivateRuntimeFolder();
  if (!folder || !MakePrivateFolder(*folder)) return false;
  std::filesystem::path file = *folder / (name + ".block");
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid();
  if (ok) {
    // Made or grown under the lock, so that two programs starting together fill it once.
    LockFd(fd, LOCK_EX);
    ok = ::fstat(fd, &st) == 0;
    bool is_new = ok && st.st_size == 0;
    if (ok && static_cast<std::size_t>(st.st_size) < size) ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    void* map = ok ? ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    ok = map != MAP_FAILED;
    if (ok) {
      data_ = static_cast<std::uint8_t*>(map);
      if (is_new && !initial.empty()) std::memcpy(data_, initial.data(), std::min(size, initial.size()));
    }
    LockFd(fd, LOCK_UN);
  }
  if (!ok) {
    ::close(fd);
    data_ = nullptr;
    return false;
  }
  fd_ = fd;
  size_ = size;
  return true;
}

void SharedDataBlock::Close() {
  if (data_ != nullptr) ::munmap(data_, size_);
  if (fd_ >= 0) ::close(fd_);
  data_ = nullptr;
  fd_ = -1;
  size_ = 0;
}

void SharedDataBlock::Lock() {
  if (fd_ >= 0) LockFd(fd_, LOCK_EX);
}

void SharedDataBlock::Unlock() {
  if (fd_ >= 0) LockFd(fd_, LOCK_UN);
}

std::int32_t AddToCounter(SharedDataBlock& block, std::int32_t delta) {
  if (!block.IsOpen() || block.Size() < sizeof(std::int32_t)) return 0;
  SharedDataBlock::Guard guard(block);
  std::int32_t value;
  std::memcpy(&value, block.Data(), sizeof value);
  value += delta;
  std::memcpy(block.Data(), &value, sizeof value);
  return value;
}

}  // namespace gui
