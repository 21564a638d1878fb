#pragma once
// The short "no ad available" notice: when a rewarded ad is asked for but not
// loaded, the notice moves to the asking button, slides to its height while it
// fades in, and fades out 1.5 s later. A second ask restarts it from the start.
// Main thread only.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/math/math.h"

#include <cstdint>
#include <string_view>

namespace Engine::UI {
class CanvasGroup;
class Label;
}  // namespace Engine::UI

class NoAdsMessage : public Engine::Component {
 public:
  Engine::Handle<Engine::SceneObject> NoAdsAvailableRect;  // set in the scene
  Engine::Handle<Engine::UI::CanvasGroup> NoAdsAvailableGroup;
  Engine::Handle<Engine::UI::Label> TxtNoAds;

  // True when it showed the notice (the rewarded unit `adId` is not loaded).
  bool CheckShowNoAdsNotification(std::string_view adId, const Engine::Vec3& pos, float messageYPos);
  int32_t ShowId() const { return noAdsShowID; }

 protected:
  void OnStart() override;
  void RemapReferences(const ReferenceMap& map) override;

 private:
  int32_t noAdsShowID = 0;  // the tween id of the notice
};
