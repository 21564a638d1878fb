#pragma once
// Counts heap allocations of the whole program (operator new replaced), so a
// benchmark can report allocations per iteration. Include in exactly one .cpp.
#include <atomic>
#include <cstdlib>
#include <new>

// Kept out of line: inlined, the compiler would see `delete` of a `new` pointer
// turn into free() and warn of a mismatch that is not there.
#define BENCH_ALLOC_OUT_OF_LINE __attribute__((noinline))

namespace BenchAlloc {
inline std::atomic<long long> count{0};
}

BENCH_ALLOC_OUT_OF_LINE void* operator new(std::size_t size) {
  BenchAlloc::count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
BENCH_ALLOC_OUT_OF_LINE void* operator new[](std::size_t size) {
  return operator new(size);
}
BENCH_ALLOC_OUT_OF_LINE void operator delete(void* p) noexcept {
  std::free(p);
}
BENCH_ALLOC_OUT_OF_LINE void operator delete[](void* p) noexcept {
  std::free(p);
}
BENCH_ALLOC_OUT_OF_LINE void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
BENCH_ALLOC_OUT_OF_LINE void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
