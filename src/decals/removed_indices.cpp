/*
 * Records removals as a table of shifted indices, with the untouched leading run held only as the
 * number base. Adding in ascending order just appends to the table, while an earlier index forces
 * the run to be written out and the later entries to be renumbered. AdjustedIndex extrapolates
 * past the table from m_GreatestUnremovedValue, so both adding paths must keep that value exact.
 */
#include "decals/removed_indices.h"

#include "platform/errors.h"

#include <algorithm>
#include <string>

namespace Qor::DecalSystem {

void RemovedIndices::ThrowNegative(int index) {
  throw Engine::ArgumentOutOfRangeError("The index " + std::to_string(index) + " is negative.");
}

namespace {
void CheckNotNegative(int index) {
  if (index < 0)
    throw Engine::ArgumentOutOfRangeError("The index " + std::to_string(index) + " is negative.");
}
}  // namespace

void RemovedIndices::Clear() {
  m_RemovedIndices.clear();
  m_GreatestUnremovedValue = -1;
  base = 0;
}

bool RemovedIndices::IsRemovedIndex(int index) const {
  CheckNotNegative(index);
  return index < Count() && Entry(index) < 0;
}

void RemovedIndices::MaterializePrefix() {
  if (base == 0) return;
  std::vector<int32_t> prefix(static_cast<size_t>(base));
  for (int i = 0; i < base; ++i)
    prefix[static_cast<size_t>(i)] = i;
  m_RemovedIndices.insert(m_RemovedIndices.begin(), prefix.begin(), prefix.end());
  base = 0;
}

void RemovedIndices::AddRemovedRange(int first, int count) {
  if (count <= 0) return;
  CheckNotNegative(first);
  if (first < Count()) {  // out of order: one at a time
    for (int i = 0; i < count; ++i)
      AddRemovedIndex(first + i);
    return;
  }
  // The first call fills any gap up to first; the other count - 1 entries follow it directly and
  // keep no index, so m_GreatestUnremovedValue does not change.
  AddRemovedIndex(first);
  m_RemovedIndices.insert(m_RemovedIndices.end(), static_cast<size_t>(count - 1), -1);
}

void RemovedIndices::AddRemovedIndex(int index) {
  CheckNotNegative(index);
  if (index >= Count()) {
    if (Count() == 0) {
      // The first removal: every index below it stays where it is.
      base = index;
      m_GreatestUnremovedValue = index - 1;
    } else {
      // Removing 5 and then 8 appends 5 and 6 for the old indices 6 and 7, then -1; old index 9
      // then maps to 9 + 6 + 1 - 9 = 7.
      for (int i = Count(); i < index; ++i)
        m_RemovedIndices.push_back(++m_GreatestUnremovedValue);
    }
    m_RemovedIndices.push_back(-1);
    return;
  }

  // Out of order: mark it and move every later entry down by one.
  MaterializePrefix();
  auto at = m_RemovedIndices.begin() + index;
  *at = -1;
  for (auto it = at + 1; it != m_RemovedIndices.end(); ++it)
    if (*it >= 0) --*it;
  // The greatest value may have been the entry just removed or one that moved down, so it is
  // searched again.
  m_GreatestUnremovedValue = -1;
  for (int32_t e : m_RemovedIndices)
    m_GreatestUnremovedValue = std::max(m_GreatestUnremovedValue, e);
}

}  // namespace Qor::DecalSystem
