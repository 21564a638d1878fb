#pragma once
// LargeBufferAllocator: for working buffers of many megabytes that are filled once
// and then read all over. Such a buffer is laid out in whole huge pages where the
// system has them (on Linux the region is marked for transparent huge pages), so
// that filling it takes a page fault per 2 MB instead of per 4 KB and reads across it
// miss the address translation cache less often. Smaller buffers, and systems
// without huge pages, get ordinary allocations.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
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

// A table of plain values in large buffers that grows at its end, a few elements at a
// time, in hot loops: Extend gives room for n more, uninitialised, behind one
// capacity check, so a loop writing them keeps no vector bookkeeping in memory.
// Growth moves the elements (they are trivially copyable); references into the
// table do not survive it.
template <class T>
class LargeArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  LargeArray() = default;
  LargeArray(LargeArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  LargeArray& operator=(LargeArray&& other) noexcept {
    if (this != &other) {
      Release();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  LargeArray(const LargeArray&) = delete;
  LargeArray& operator=(const LargeArray&) = delete;
  ~LargeArray() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }

  void clear() { size_ = 0; }
  void reserve(std::size_t n) {
    if (n > capacity_) Reallocate(n);
  }
  // Room for n more elements at the end, not initialised.
  T* Extend(std::size_t n) {
    if (capacity_ - size_ < n) [[unlikely]]
      Grow(n);
    T* room = data_ + size_;
    size_ += n;
    return room;
  }
  // value may be an element of the table: it is copied before the table may move.
  void push_back(const T& value) {
    const T copy = value;
    *Extend(1) = copy;
  }
  // New elements are value-initialised.
  void resize(std::size_t n) {
    if (n <= size_) {
      size_ = n;
      return;
    }
    const std::size_t more = n - size_;
    T* room = Extend(more);  // may move the table
    std::fill(room, room + more, T{});
  }
  void assign(std::size_t n, const T& value) {
    size_ = 0;
    T* room = Extend(n);
    std::fill(room, room + n, value);
  }

 private:
  [[gnu::noinline]] void Grow(std::size_t more) {
    if (more > static_cast<std::size_t>(-1) / sizeof(T) - size_) throw std::bad_array_new_length();
    Reallocate(std::max(size_ + more, 2 * capacity_));
  }
  void Reallocate(std::size_t capacity) {
    T* moved = LargeBufferAllocator<T>().allocate(capacity);
    if (size_ > 0) std::memcpy(static_cast<void*>(moved), static_cast<const void*>(data_), size_ * sizeof(T));
    Release();
    data_ = moved;
    capacity_ = capacity;
  }
  void Release() {
    if (data_ != nullptr) LargeBufferAllocator<T>().deallocate(data_, capacity_);
    data_ = nullptr;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace Engine
