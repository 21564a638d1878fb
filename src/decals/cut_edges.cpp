/*
 * Stores cut edges in a hash table with linear probing. Adding goes through InsertSlot, which
 * grows the table when needed and records the slot in used, the list Clear walks.
 */
#include "decals/cut_edges.h"

#include "platform/errors.h"

namespace Qor::DecalSystem {

void CutEdges::Clear() {
  // Resetting the key is enough: the old value is not read until the slot is taken again and
  // overwritten.
  for (uint32_t s : used)
    slots[s].key = kEmpty;
  used.clear();
  count = 0;
}

int CutEdges::Find(const CutEdge& edge) const {
  if (slots.empty()) return -1;
  uint64_t key = KeyOf(edge);
  size_t mask = slots.size() - 1;
  // The probe ends because at least half the slots are empty.
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (slots[i].key == key) return static_cast<int>(i);
    if (slots[i].key == kEmpty) return -1;
  }
}

size_t CutEdges::InsertSlot(uint64_t key) {
  // With 64 slots the 32nd entry fits (64 > 64 is false) and the 33rd grows the table to 128.
  // Growing invalidates references handed out earlier.
  if (static_cast<size_t>(count + 1) * 2 > slots.size()) Grow();
  size_t mask = slots.size() - 1;
  size_t i = Hash(key) & mask;
  while (slots[i].key != kEmpty)
    i = (i + 1) & mask;
  slots[i].key = key;
  used.push_back(static_cast<uint32_t>(i));
  ++count;
  return i;
}

void CutEdges::Grow() {
  std::vector<Slot> old;
  old.swap(slots);
  slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
  used.clear();
  size_t mask = slots.size() - 1;
  // Every key is placed anew, since the wider mask changes its slot; count stays the same.
  for (const Slot& s : old) {
    if (s.key == kEmpty) continue;
    size_t i = Hash(s.key) & mask;
    while (slots[i].key != kEmpty)
      i = (i + 1) & mask;
    slots[i] = s;
    used.push_back(static_cast<uint32_t>(i));
  }
}

void CutEdges::AddEdge(const CutEdge& edge) {
  if (Find(edge) >= 0) throw Engine::ArgumentError("An item with the same key has already been added.");
  slots[InsertSlot(KeyOf(edge))].value = edge;
}

const CutEdge& CutEdges::operator[](const CutEdge& key) const {
  int slot = Find(key);
  if (slot < 0) throw Engine::ArgumentError("The given key was not present in the dictionary.");
  return slots[static_cast<size_t>(slot)].value;
}

void CutEdges::Set(const CutEdge& key, const CutEdge& value) {
  int slot = Find(key);
  size_t s = slot >= 0 ? static_cast<size_t>(slot) : InsertSlot(KeyOf(key));
  slots[s].value = value;
}

}  // namespace Qor::DecalSystem
