#pragma once
// LargeBufferAllocator: for working buffers of many megabytes that are filled once
// and then read all over. Such a buffer is laid out in whole huge pages where the
// system has them (on Linux the region is marked for transparent huge pages), so
// that filling it takes a page fault per 2 MB instead of per 4 KB and reads across it
// miss the address translation cache less often. Smaller buffers, and systems
// without huge pages, get ordinary allocations.
#include <cstddef>
#include <new>
#include <vector>

namespace Engine {

// Throws std::bad_alloc when the memory is not there. FreeLargeBuffer takes the size
// that was asked for.
void* AllocateLargeBuffer(std::size_t bytes);
void FreeLargeBuffer(void* buffer, std::size_t bytes) noexcept;

template <class T>
struct LargeBufferAllocator {
  using value_type = T;

  LargeBufferAllocator() = default;
  template <class U>
  LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLargeBuffer(n * sizeof(T)));
  }
  void deallocate(T* buffer, std::size_t n) noexcept { FreeLargeBuffer(buffer, n * sizeof(T)); }

  friend bool operator==(const LargeBufferAllocator&, const LargeBufferAllocator&) { return true; }
};

template <class T>
using LargeVector = std::vector<T, LargeBufferAllocator<T>>;

}  // namespace Engine
