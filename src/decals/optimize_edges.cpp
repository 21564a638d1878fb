/*
 * Stores and looks up edges in a map ordered by vertex pair alone, so a probe edge's triangles
 * don't matter.
 */
#include "decals/optimize_edges.h"

#include "platform/errors.h"

namespace Qor::DecalSystem {

void OptimizeEdges::AddEdge(const OptimizeEdge& edge) {
  // On a duplicate, emplace leaves the stored record untouched.
  if (!m_EdgeDictionary.emplace(edge, edge).second)
    throw Engine::ArgumentError("An item with the same key has already been added.");
}

const OptimizeEdge& OptimizeEdges::operator[](const OptimizeEdge& key) const {
  auto it = m_EdgeDictionary.find(key);
  if (it == m_EdgeDictionary.end())
    throw Engine::ArgumentError("The given key was not present in the dictionary.");
  return it->second;
}

std::vector<OptimizeEdge> OptimizeEdges::OptimizedEdgeList() const {
  std::vector<OptimizeEdge> keys;
  keys.reserve(m_EdgeDictionary.size());
  // Keys keep the triangles they were first inserted with; Set replaces only the mapped record.
  for (const auto& entry : m_EdgeDictionary)
    keys.push_back(entry.first);
  return keys;
}

}  // namespace Qor::DecalSystem
