#include "fields/node_values.hpp"

#include <omp.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace viewer {
namespace {
// Below this, the heap's own pages.
constexpr std::size_t kMappedBytes = std::size_t{1} << 20;
constexpr std::size_t kPage = 4096;
constexpr std::size_t kRunPages = 256;
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;  // the kernel's value, for older headers (an older kernel refuses it)
#endif
bool PopulateWrite(void* p, std::size_t bytes) { return ::madvise(p, bytes, kPopulateWrite) == 0; }
// Each thread's own (its guard's), so it needs no owner to be handed through the allocations.
thread_local int page_threads = kDefaultPageThreads;
}  // namespace

// Large buffers are mapped and their pages made by the threads side by side before the reader
// writes them: faulting in a field's pages one by one on the reading thread cost more than
// reading its bytes. Plain pages: asking for huge pages made the kernel compact memory on every
// fault of a fragmented machine, many times slower.
void* AllocateNodeValues(std::size_t bytes) {
  if (bytes >= kMappedBytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    if (page_threads == 0) return p;
    auto* bytes_at = static_cast<unsigned char*>(p);
    const long pages = static_cast<long>((bytes + kPage - 1) / kPage);
    const long runs = (pages + kRunPages - 1) / kRunPages;
    // Dynamic: a thread held up on a busy machine leaves its runs to the others; a few threads,
    // as the kernel serialises much of the work; a buffer under 8 MiB on the calling thread. The
    // kernel makes a run's pages in one call, without a fault a page; a kernel without that call
    // has them made by a write a page.
#pragma omp parallel for schedule(dynamic, 1) num_threads(pages < 2048 ? 1 : std::min(omp_get_max_threads(), page_threads))
    for (long r = 0; r < runs; ++r) {
      const std::size_t from = static_cast<std::size_t>(r) * kRunPages * kPage;
      const std::size_t length = std::min(bytes - from, kRunPages * kPage);
      if (!PopulateWrite(bytes_at + from, length))
        for (std::size_t at = 0; at < length; at += kPage) static_cast<volatile unsigned char*>(bytes_at)[from + at] = 0;
    }
    return p;
  }
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}

PageThreadsOfThisThread::PageThreadsOfThisThread(int threads) : before_(page_threads) {
  page_threads = threads < 0 ? 0 : threads;
}
PageThreadsOfThisThread::~PageThreadsOfThisThread() { page_threads = before_; }

void MakeNodeValuePages(void* p, std::size_t bytes) noexcept {
  if (reinterpret_cast<std::uintptr_t>(p) % kPage == 0 && bytes >= kPage) PopulateWrite(p, bytes);
}

void FreeNodeValues(void* p, std::size_t bytes) noexcept {
  if (bytes >= kMappedBytes)
    ::munmap(p, bytes);
  else
    std::free(p);
}

}  // namespace viewer
