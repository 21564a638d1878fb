// The main menu's buttons and its entrance: "Main Menu" stays active and carries
// the entrance's coordinator and the menu's flow; its root "Buttons" fades in
// when the menu starts. The buttons lie under the menu's captions, at their
// places, and shrink a little while pressed; the shop button draws attention to
// itself now and then.
#include "content/main_menu_flow.h"
#include "content/menu_panels.h"
#include "content/ui_builders.h"

#include "platform/ui/animation_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/shine_effect.h"
#include "ui_animation/ui_anim_canvas_fade.h"
#include "ui_animation/ui_animator.h"
#include "ui_animation/ui_press_effect.h"
#include "ui_animation/ui_store_main_btn.h"

namespace Content {

namespace {

using Engine::SceneObject;

// Which field of MenuButtons each button named in the scene data fills.
struct Slot {
  const char* name;
  Engine::UI::Button* MenuButtons::*field;
};
constexpr Slot kSlots[] = {
    {"Play", &MenuButtons::play},         {"Garage", &MenuButtons::garage},
    {"Shop", &MenuButtons::shop},         {"Daily Gifts", &MenuButtons::dailyGifts},
    {"Settings", &MenuButtons::settings},
};

// The shine sweeps, and the cash animation plays, in turns.
void AddAttention(SceneObject* shop) {
  auto* attention = shop->AddComponent<UIAnimation::UIStoreMainBtn>();
  attention->goldShiny = shop->AddComponent<Engine::UI::ShineEffect>();
  attention->cashAnimation = shop->AddComponent<Engine::UI::AnimationController>();
}

}  // namespace

MenuButtons BuildMenuButtons(Engine::World& world, SceneObject* canvas, const SceneData& scene) {
  const SceneData data = scene.At("MenuButtons");
  Engine::World::LifecycleBatch batch(world);
  SceneObject* menu = world.CreateObject("Main Menu", canvas);
  Stretch(menu);
  SceneObject* root = world.CreateObject("Buttons", menu);
  Stretch(root);
  auto* group = root->AddComponent<Engine::UI::CanvasGroup>();
  group->SetAlpha(0);  // the entrance fades it in

  MenuButtons buttons;
  for (size_t i = 0; i < data.Count("Buttons"); ++i) {
    const SceneData entry = data.Item("Buttons", i);
    SceneObject* o = world.CreateObject(entry.Text("Name"), root);
    o->Rect().anchoredPosition = {0, entry.Number("Y")};
    o->Rect().sizeDelta = data.Vec2("Size");
    o->AddComponent<Engine::UI::Image>()->SetSprite(data.Text("Sprite"));
    auto* button = o->AddComponent<Engine::UI::Button>();
    o->AddComponent<UIAnimation::UIPressEffect>();
    for (const Slot& slot : kSlots)
      if (o->Name() == slot.name) buttons.*slot.field = button;
  }
  if (buttons.shop) AddAttention(buttons.shop->GetSceneObject());

  auto* fade = root->AddComponent<UIAnimation::UIAnimCanvasFade>();
  fade->canvGroup = group;
  fade->showFloat = 1;
  fade->showDuration = data.Number("FadeIn");
  fade->showEase = Engine::Tweens::Ease::OutQuad;
  fade->HideFloat = 0;
  fade->HideDuration = data.Number("FadeOut");

  auto* entrance = menu->AddComponent<UIAnimation::UIAnimator>();
  entrance->rootElement = root;
  entrance->lstElementsAnimations.emplace_back(fade);
  menu->AddComponent<MainMenuFlow>()->entrance = entrance;
  return buttons;
}

}  // namespace Content
