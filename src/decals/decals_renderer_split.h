#pragma once
// How a decals instance spreads its decals mesh over renderers, shared by the
// static and the skinned instances. One renderer's mesh receives at most
// GenericDecalsBase::c_MaximumVertexCount vertices (16-bit indices).
//
// A mesh below that limit goes whole into one renderer. A larger one is cut at
// projector boundaries: consecutive projectors fill one renderer while their
// vertices add up to at most the limit; a projector that alone exceeds the limit
// cannot be shown and is left out. Afterwards one renderer more than was filled
// may remain; it is emptied, so it shows nothing stale.
//
// Ops supplies: size_t RendererCount(), void Push(), void Pop(),
// void FillWhole(size_t renderer), void FillRange(size_t renderer, size_t first,
// size_t last), void Empty(size_t renderer).
#include "decals/generic_decals_base.h"

#include <cstddef>
#include <vector>

namespace Qor::DecalSystem::detail {

template <class Projector, class Ops>
void SplitOverRenderers(size_t vertexCount, const std::vector<Projector*>& projectors, Ops& ops) {
  constexpr size_t kLimit = static_cast<size_t>(GenericDecalsBase::c_MaximumVertexCount);
  if (vertexCount <= kLimit) {
    if (ops.RendererCount() == 0) ops.Push();
    while (ops.RendererCount() > 1)
      ops.Pop();
    ops.FillWhole(0);
    return;
  }

  size_t i = 0, r = 0;
  const size_t count = projectors.size();
  while (i < count) {
    if (r >= ops.RendererCount()) ops.Push();
    const size_t first = i;
    size_t total = 0;
    while (i < count &&
           total + static_cast<size_t>(std::max(0, projectors[i]->DecalsMeshVertexCount())) <= kLimit) {
      total += static_cast<size_t>(std::max(0, projectors[i]->DecalsMeshVertexCount()));
      ++i;
    }
    if (i > first) {
      ops.FillRange(r, first, i - 1);
      ++r;
    } else {
      ++i;  // alone above the limit: not shown
    }
  }
  while (ops.RendererCount() > r + 1)
    ops.Pop();
  for (size_t k = r; k < ops.RendererCount(); ++k)
    ops.Empty(k);
}

}  // namespace Qor::DecalSystem::detail
