#pragma once
// Counts heap allocations of the whole program (operator new replaced), so a
// benchmark can report allocations per iteration. Include in exactly one .cpp.
#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchAlloc {
inline std::atomic<long long> count{0};
}

void* operator new(std::size_t size) {
  BenchAlloc::count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
