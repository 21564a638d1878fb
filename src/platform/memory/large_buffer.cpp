#include "platform/memory/large_buffer.h"

#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Engine {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a buffer is left to the ordinary allocator: rounding it up to whole
// huge pages would waste too much.
constexpr std::size_t kLargeBuffer = 8 * kHugePage;

}  // namespace

void* AllocateLargeBuffer(std::size_t bytes) {
  if (bytes < kLargeBuffer) return ::operator new(bytes);
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* buffer = ::operator new(rounded, std::align_val_t{kHugePage});
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only a hint: where the system has no huge pages to give, the buffer keeps small ones.
  madvise(buffer, rounded, MADV_HUGEPAGE);
#endif
  return buffer;
}

void FreeLargeBuffer(void* buffer, std::size_t bytes) noexcept {
  if (bytes < kLargeBuffer)
    ::operator delete(buffer);
  else
    ::operator delete(buffer, std::align_val_t{kHugePage});
}

}  // namespace Engine
