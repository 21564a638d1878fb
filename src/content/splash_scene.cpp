// The splash scene: the first scene of a session.
#include "content/builders.h"

namespace Content {

void BuildSplash(Engine::World& world, Engine::Scene&) {
  const SceneData data = SceneData::Load("Splash-Scene");
  world.CreateObject("Main Camera");
  BuildStartUpServices(world);
  BuildBlackFade(world);
  BuildLoadingScreen(world, data.At("LoadingScreen"));
  BuildLanguagePanel(world, data);
}

}  // namespace Content
