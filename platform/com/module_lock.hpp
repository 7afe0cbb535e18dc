// The lock count of one in-process module: every live object and every LockServer(TRUE) holds
// it; DllCanUnloadNow answers S_OK only at zero. Atomic, since DllCanUnloadNow and the class
// object may be used from any thread. Each module keeps exactly one of these.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/com/hresult.hpp"

namespace com {

class ModuleLockCount {
 public:
  void Lock() { count_.fetch_add(1, std::memory_order_acq_rel); }
  void Unlock() { count_.fetch_sub(1, std::memory_order_acq_rel); }
  std::int32_t Count() const { return count_.load(std::memory_order_acquire); }
  HRESULT CanUnloadNow() const { return Count() == 0 ? S_OK : S_FALSE; }

 private:
  std::atomic<std::int32_t> count_{0};
};

// Holds the module locked for its own lifetime; a base or member of every object of a module.
class ScopedModuleLock {
 public:
  explicit ScopedModuleLock(ModuleLockCount& count) : count_(count) { count_.Lock(); }
  ScopedModuleLock(const ScopedModuleLock&) = delete;
  ScopedModuleLock& operator=(const ScopedModuleLock&) = delete;
  ~ScopedModuleLock() { count_.Unlock(); }

 private:
  ModuleLockCount& count_;
};

}  // namespace com
