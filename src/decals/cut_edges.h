#pragma once
// CutEdges: the edges one clipping plane has cut so far, each with the vertex made
// on it, so that two triangles sharing an edge share the new vertex.
//
// Only lookups by key are ever made, never walks in key order, so the map is an
// open-addressing hash table on the unordered vertex pair. Clear() costs the
// number of entries, not the capacity, so a cutter can clear it per plane.
#include "decals/decal_types.h"

#include <cstdint>
#include <vector>

namespace Qor::DecalSystem {

class CutEdges {
 public:
  int Count() const { return count; }
  void Clear();
  bool HasEdge(const CutEdge& edge) const { return Find(edge) >= 0; }
  // Key and value are the same edge. Adding a key twice is an ArgumentError.
  void AddEdge(const CutEdge& edge);
  // The value stored for the key; an unknown key is an ArgumentError.
  const CutEdge& operator[](const CutEdge& key) const;
  // Stores value under key, adding the key when it is new.
  void Set(const CutEdge& key, const CutEdge& value);
  // The stored value, or nullptr.
  const CutEdge* TryGet(const CutEdge& key) const {
    int slot = Find(key);
    return slot >= 0 ? &slots[static_cast<size_t>(slot)].value : nullptr;
  }

 private:
  struct Slot {
    uint64_t key = kEmpty;
    CutEdge value;
  };
  static constexpr uint64_t kEmpty = ~uint64_t{0};  // no edge has this key: it needs both indices at -1

  static uint64_t KeyOf(const CutEdge& e) {
    return (uint64_t(uint32_t(e.SmallerIndex())) << 32) | uint32_t(e.GreaterIndex());
  }
  static size_t Hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key);
  }
  int Find(const CutEdge& edge) const;
  size_t InsertSlot(uint64_t key);  // the slot for a key known to be absent
  void Grow();

  std::vector<Slot> slots;     // capacity is zero or a power of two, at most half full
  std::vector<uint32_t> used;  // occupied slots, so that Clear() touches only those
  int count = 0;
};

}  // namespace Qor::DecalSystem
