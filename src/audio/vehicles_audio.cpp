/*
 * Finds the horn catalogue in the world on demand and picks horns from it at random.
 */
#include "audio/vehicles_audio.h"

#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"

namespace {
Engine::WorldLocal<Engine::Handle<VehiclesAudio>> instance;
}

VehiclesAudio* VehiclesAudio::Instance() {
  // The search is repeated only while the cached handle is empty.
  if (!*instance) instance.Set(Engine::World::Current().FindFirstActive<VehiclesAudio>());
  return instance->Get();
}

// The result points into carhornsCatalog, so changing that vector can leave it dangling.
const HornsAudio* VehiclesAudio::GetCarHornByVehicleType(HornType hornType) const {
  std::vector<const HornsAudio*> ofType;
  for (const HornsAudio& horn : carhornsCatalog)
    if (horn.hornType == hornType) ofType.push_back(&horn);
  if (ofType.empty()) return nullptr;
  return ofType[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(ofType.size())))];
}
