// The black fade: a full-screen black image over every screen, off until a fade.
#include "content/builders.h"
#include "content/ui_builders.h"

#include "app/black_fade.h"
#include "platform/ui/image.h"

namespace Content {

void BuildBlackFade(Engine::World& world) {
  Engine::SceneObject* root = MakeCanvas(world, "[Black-Fade]", kFadeOrder, true);
  auto* fade = root->AddComponent<Qor::Common::BlackFade>();
  Engine::UI::Image* black = MakeImage(world, "Black-Image", root, "", Engine::Color::Black());
  Stretch(black->GetSceneObject());
  black->SetEnabled(false);
  fade->image = black;
}

}  // namespace Content
