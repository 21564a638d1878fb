#pragma once
// VehiclesAudio: the catalogue of car horns, one picked at random among those of
// a vehicle type. The Instance is the first active one in the loaded scenes
// when none has been found yet.
#include "audio/audio_clips.h"
#include "platform/engine/component.h"

#include <vector>

class VehiclesAudio : public Engine::Component {
 public:
  static VehiclesAudio* Instance();

  std::vector<HornsAudio> carhornsCatalog;  // set in the scene

  // Null when the catalogue has no horn of that type.
  const HornsAudio* GetCarHornByVehicleType(HornType hornType) const;
};
