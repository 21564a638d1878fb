#pragma once
// Projector groups: nodes under a decals instance that gather projectors (their
// children) so that a scene can move, enable or remove them together. A group
// holds no geometry of its own.
#include "platform/engine/component.h"

namespace Qor::DecalSystem {

class GenericDecalsBase;

class DecalProjectorGroupBase : public Engine::Component {
 public:
  // The first decals instance on the own node or its ancestors, walking up; nullptr without one.
  GenericDecalsBase* GetDecalsBase() const;

 protected:
  DecalProjectorGroupBase() = default;
  DecalProjectorGroupBase(const DecalProjectorGroupBase&) = default;
};

// The group of static decals projectors.
class DecalProjectorGroup : public DecalProjectorGroupBase {
 protected:
  DecalProjectorGroup() = default;
  DecalProjectorGroup(const DecalProjectorGroup&) = default;
};

// The group of skinned decals projectors.
class SkinnedDecalProjectorGroup : public DecalProjectorGroupBase {
 protected:
  SkinnedDecalProjectorGroup() = default;
  SkinnedDecalProjectorGroup(const SkinnedDecalProjectorGroup&) = default;
};

}  // namespace Qor::DecalSystem

class DS_SkinnedDecalProjectorGroup : public Qor::DecalSystem::SkinnedDecalProjectorGroup {
 public:
  DS_SkinnedDecalProjectorGroup() = default;
  DS_SkinnedDecalProjectorGroup(const DS_SkinnedDecalProjectorGroup&) = default;
};

class DS_DecalProjectorGroup : public Qor::DecalSystem::DecalProjectorGroup {
 public:
  DS_DecalProjectorGroup() = default;
  DS_DecalProjectorGroup(const DS_DecalProjectorGroup&) = default;
};
