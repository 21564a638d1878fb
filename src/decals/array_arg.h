#pragma once
// ArrayArg<T>: a read-only view of an attribute array passed to the decal system,
// which tells a missing array (null) from an empty one, as the decal errors do.
#include <cstddef>
#include <span>
#include <vector>

namespace Qor::DecalSystem {

template <class T>
class ArrayArg {
 public:
  ArrayArg() = default;        // null
  ArrayArg(std::nullptr_t) {}  // NOLINT: reads like the null it stands for
  ArrayArg(const std::vector<T>& v) : ptr(v.data()), n(v.size()), present(true) {}  // NOLINT
  ArrayArg(std::span<const T> s) : ptr(s.data()), n(s.size()), present(true) {}     // NOLINT
  ArrayArg(const T* data, size_t count) : ptr(data), n(count), present(true) {}

  bool IsNull() const { return !present; }
  size_t size() const { return n; }
  bool empty() const { return n == 0; }
  const T* data() const { return ptr; }
  const T& operator[](size_t i) const { return ptr[i]; }

 private:
  const T* ptr = nullptr;
  size_t n = 0;
  bool present = false;
};

}  // namespace Qor::DecalSystem
