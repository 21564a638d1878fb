#pragma once
// RemovedIndices: maps old vertex indices to new ones while vertices are deleted
// from a list. Entry i is the new index of old index i, or negative when i is
// removed; every old index at or above Count() is unremoved and moves down by the
// number of removed entries.
//
// Removals are added in ascending order, usually within the last projector's range
// at the end of a long list. The leading run of untouched indices (each mapping to
// itself) is therefore kept implicit, so the cost of an instance is the span from
// its first removal to its last, not the length of the whole list.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qor::DecalSystem {

class RemovedIndices {
 public:
  void Clear();
  int Count() const { return base + static_cast<int>(m_RemovedIndices.size()); }
  // Indices are expected in ascending order; a smaller one than Count() - 1 renumbers
  // every later entry.
  void AddRemovedIndex(int index);
  // The same as adding first, first + 1, .. first + count - 1 one by one.
  void AddRemovedRange(int first, int count);
  bool IsRemovedIndex(int index) const;
  // The new index of an old one. For a removed index the result is negative.
  int AdjustedIndex(int index) const {
    if (index >= Count()) return index + m_GreatestUnremovedValue + 1 - Count();
    return Entry(index);
  }
  // Entry i (i < Count()): the new index, or negative when removed.
  int Entry(int index) const {
    if (index < 0) ThrowNegative(index);
    if (index < base) return index;
    return m_RemovedIndices.at(static_cast<std::size_t>(index - base));
  }
  int GreatestUnremovedValue() const { return m_GreatestUnremovedValue; }
  // No index below this one is removed: a walk over the removed entries may start here.
  int FirstPossiblyRemovedIndex() const { return base; }

 private:
  void MaterializePrefix();
  [[noreturn]] static void ThrowNegative(int index);

  std::vector<int32_t> m_RemovedIndices;  // entries base .. Count() - 1
  int m_GreatestUnremovedValue = -1;
  int base = 0;  // entries 0 .. base - 1 are implicit and map to themselves
};

}  // namespace Qor::DecalSystem
