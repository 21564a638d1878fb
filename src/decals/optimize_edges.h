#pragma once
// OptimizeEdges: a set of minimizer edges in key order, each key mapped to the edge
// record stored for it (the record carries the triangles, the key only the vertices).
#include "decals/optimize_edge.h"

#include <map>
#include <vector>

namespace Qor::DecalSystem {

class OptimizeEdges {
 public:
  int Count() const { return static_cast<int>(m_EdgeDictionary.size()); }
  void Clear() { m_EdgeDictionary.clear(); }
  bool HasEdge(const OptimizeEdge& edge) const { return m_EdgeDictionary.count(edge) != 0; }
  // Key and value are the same edge. Adding a key twice is an ArgumentError.
  void AddEdge(const OptimizeEdge& edge);
  // Whether the key was there.
  bool RemoveEdge(const OptimizeEdge& edge) { return m_EdgeDictionary.erase(edge) != 0; }
  // The record stored for the key; an unknown key is an ArgumentError.
  const OptimizeEdge& operator[](const OptimizeEdge& key) const;
  // Stores value under key, adding the key when it is new.
  void Set(const OptimizeEdge& key, const OptimizeEdge& value) { m_EdgeDictionary[key] = value; }
  // A new list of the keys, ascending.
  std::vector<OptimizeEdge> OptimizedEdgeList() const;

 private:
  std::map<OptimizeEdge, OptimizeEdge> m_EdgeDictionary;
};

}  // namespace Qor::DecalSystem
