// Counts the heap allocations of a program while `counting` is on: every block the C library's
// allocator hands out (malloc, calloc, realloc, the aligned forms), so operator new and the
// allocations made inside the C and C++ libraries (a FILE and its buffer, a locale facet) are
// counted alike. Include it in exactly one source file of a program: it replaces that program's
// malloc family (forwarding to the C library's own entry points) and its global operator new
// and delete. Under AddressSanitizer, which owns the allocator, it counts through the
// sanitizer's allocation hook instead.
#pragma once

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "linear/amg_library_calls.hpp"

namespace solver::testing::allocation_count {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
// Optional: while set, only allocations for which it returns true are counted (a test that
// runs a whole loop counts from its second pass on).
inline std::atomic<bool (*)()> only_when{nullptr};


// Called for every block handed out; it must not allocate. What the multigrid library
// allocates inside its own calls is not ours and is left out.
// Whether an allocation now is one of the code under test's: counting is on and no multigrid
// library call is running (that library's own blocks are not ours).
inline bool counts_now() {
  return counting.load(std::memory_order_relaxed) && linear::amg_library_calls.load(std::memory_order_relaxed) == 0;
}

inline void note_allocation() {
  if (!counts_now()) return;
  bool (*const gate)() = only_when.load(std::memory_order_relaxed);
  if (gate == nullptr || gate()) allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace solver::testing::allocation_count

#if defined(SUITE_SANITIZE_ADDRESS)

#include <omp.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>

#include <cstring>

// GCC 12 ships no header declaring it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                          void (*free_hook)(const volatile void*));

namespace solver::testing::allocation_count {

struct ModuleName {
  char path[512] = {};
  bool known = false;
};

// The shared object (or program) that holds the code at `pc`, as the sanitizer's runtime names it.
inline ModuleName module_of(const void* pc) {
  ModuleName m;
  void* offset = nullptr;
  m.known = __sanitizer_get_module_and_offset_for_pc(const_cast<void*>(pc), m.path, sizeof m.path, &offset) != 0;
  return m;
}

// Clang's OpenMP runtime, as Debian builds it, formats its trace texts on the heap at every
// work-sharing loop (two blocks, freed at once) whatever the trace level: memory no pass of ours
// can avoid, so a block the runtime's own code asked for is not counted. The optimised build,
// with GCC's runtime, counts every block.
inline bool asked_for_by_openmp_runtime(const volatile void* block) {
  static const ModuleName runtime = module_of(reinterpret_cast<const void*>(&omp_get_thread_num));
  static const ModuleName program = module_of(reinterpret_cast<const void*>(&asked_for_by_openmp_runtime));
  if (!runtime.known || (program.known && std::strcmp(runtime.path, program.path) == 0)) return false;
  // The allocator's own entry, then its caller and two more.
  void* frames[4];
  int thread = 0;
  const std::size_t n = __asan_get_alloc_stack(const_cast<void*>(block), frames, 4, &thread);
  for (std::size_t i = 0; i < n; ++i) {
    const ModuleName m = module_of(frames[i]);
    if (m.known && std::strcmp(m.path, runtime.path) == 0) return true;
  }
  return false;
}

// The cheap test first: naming the modules of a block's stack reads the process's memory map
// again for every frame the runtime cannot place (the multigrid library's, which keeps no frame
// pointers), and that library's own blocks are left out anyway.
inline void sanitizer_malloc_hook(const volatile void* block, std::size_t) {
  if (counts_now() && !asked_for_by_openmp_runtime(block)) note_allocation();
}
inline void sanitizer_free_hook(const volatile void*) {}
// Installed before main, so the hook sees every allocation the program's tests make.
inline const int hooks_installed = __sanitizer_install_malloc_and_free_hooks(sanitizer_malloc_hook,
                                                                              sanitizer_free_hook);

}  // namespace solver::testing::allocation_count

#else

// The C library's own allocator, under names an interposed malloc does not hide.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
  solver::testing::allocation_count::note_allocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  solver::testing::allocation_count::note_allocation();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
  solver::testing::allocation_count::note_allocation();
  return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  solver::testing::allocation_count::note_allocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  solver::testing::allocation_count::note_allocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  solver::testing::allocation_count::note_allocation();
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr && size != 0) return ENOMEM;
  *out = p;
  return 0;
}
}

#endif

// operator new takes its memory from malloc (counted there), so free is the matching release.
void* operator new(std::size_t size) {
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
