// The main menu's buttons and its entrance: "Main Menu" stays active and carries
// the entrance's coordinator and the menu's flow; its root "Buttons" fades in
// when the menu starts. The buttons lie under the menu's captions, at their
// places, and shrink a little while pressed; the shop button draws attention to
// itself now and then.
#include "content/main_menu_flow.h"
#include "content/menu_panels.h"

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

struct MenuEntry {
  const char* name;
  float y;  // anchored position from the menu's centre, UI units (the captions' places)
  Engine::UI::Button* MenuButtons::*slot;
};

constexpr MenuEntry kEntries[] = {
    {"Play", 180, &MenuButtons::play},          {"Garage", 80, &MenuButtons::garage},
    {"Shop", -20, &MenuButtons::shop},          {"Daily Gifts", -120, &MenuButtons::dailyGifts},
    {"Settings", -220, &MenuButtons::settings},
};
constexpr Engine::Vec2 kButtonSize{520, 84};
constexpr float kFadeIn = 0.4f;  // seconds
constexpr float kFadeOut = 0.2f;

void Stretch(SceneObject* o) {
  Engine::UiRect& rect = o->Rect();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
}

// The shine sweeps, and the cash animation plays, in turns.
void AddAttention(SceneObject* shop) {
  auto* attention = shop->AddComponent<UIAnimation::UIStoreMainBtn>();
  attention->goldShiny = shop->AddComponent<Engine::UI::ShineEffect>();
  attention->cashAnimation = shop->AddComponent<Engine::UI::AnimationController>();
}

}  // namespace

MenuButtons BuildMenuButtons(Engine::World& world, SceneObject* canvas) {
  Engine::World::LifecycleBatch batch(world);
  SceneObject* menu = world.CreateObject("Main Menu", canvas);
  Stretch(menu);
  SceneObject* root = world.CreateObject("Buttons", menu);
  Stretch(root);
  auto* group = root->AddComponent<Engine::UI::CanvasGroup>();
  group->SetAlpha(0);  // the entrance fades it in

  MenuButtons buttons;
  for (const MenuEntry& entry : kEntries) {
    SceneObject* o = world.CreateObject(entry.name, root);
    o->Rect().anchoredPosition = {0, entry.y};
    o->Rect().sizeDelta = kButtonSize;
    o->AddComponent<Engine::UI::Image>()->SetSprite("ButtonMenu");
    buttons.*entry.slot = o->AddComponent<Engine::UI::Button>();
    o->AddComponent<UIAnimation::UIPressEffect>();
  }
  AddAttention(buttons.shop->GetSceneObject());

  auto* fade = root->AddComponent<UIAnimation::UIAnimCanvasFade>();
  fade->canvGroup = group;
  fade->showFloat = 1;
  fade->showDuration = kFadeIn;
  fade->showEase = Engine::Tweens::Ease::OutQuad;
  fade->HideFloat = 0;
  fade->HideDuration = kFadeOut;

  auto* entrance = menu->AddComponent<UIAnimation::UIAnimator>();
  entrance->rootElement = root;
  entrance->lstElementsAnimations.emplace_back(fade);
  menu->AddComponent<MainMenuFlow>()->entrance = entrance;
  return buttons;
}

}  // namespace Content
