// "Popups": the main menu's dialog. The component and its coordinator sit on an
// object that stays active; the dialog itself, "Popups/Dialog", is the
// coordinator's root: a backdrop that takes every tap while the dialog is up and
// a window that rises into the middle of the screen, carrying the title, the
// message, the two-button and the one-button rows and a confetti effect.
#include "content/menu_panels.h"
#include "content/ui_builders.h"

#include "app/global_refs.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/particle_system.h"
#include "ui_animation/popups.h"
#include "ui_animation/ui_anim_anchor.h"
#include "ui_animation/ui_animator.h"
#include "ui_animation/ui_particlle_animator.h"
#include "ui_animation/ui_press_effect.h"
#include "ui_animation/ui_set_ray_cast_target.h"

#include <string>

namespace Content {

namespace {

using Engine::SceneObject;
using Engine::UI::Label;

constexpr Engine::Vec3 kWindowShown{0, 0, 0};
constexpr Engine::Vec3 kWindowHidden{0, -1300, 0};  // below the screen
constexpr float kRise = 0.35f, kSink = 0.25f;       // seconds
constexpr float kClipLength = 0.3f;                 // seconds, both sounds

Label* MakeText(Engine::World& world, const char* name, SceneObject* parent, Engine::Vec2 at,
                Engine::Vec2 size, float fontSize) {
  SceneObject* o = world.CreateObject(name, parent);
  o->Rect().anchoredPosition = at;
  o->Rect().sizeDelta = size;
  auto* label = o->AddComponent<Label>();
  label->SetFontSize(fontSize);
  label->SetAlignment(Engine::UI::TextAlignment::MiddleLeft);
  label->SetRaycastTarget(false);
  return label;
}

Engine::UI::Button* MakeDialogButton(Engine::World& world, const char* name, SceneObject* parent,
                                     Engine::Vec2 at, Engine::Handle<Label>& caption) {
  SceneObject* o = world.CreateObject(name, parent);
  o->Rect().anchoredPosition = at;
  o->Rect().sizeDelta = {360, 110};
  o->AddComponent<Engine::UI::Image>()->SetSprite("ButtonDialog");
  auto* button = o->AddComponent<Engine::UI::Button>();
  o->AddComponent<UIAnimation::UIPressEffect>();
  Label* text = MakeText(world, "Caption", o, {0, 0}, {360, 110}, 44);
  text->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
  caption = text;
  return button;
}

// The dialog's sounds play in the mixer's "SoundEffects" group, under "SFX".
std::shared_ptr<Engine::Audio::AudioMixer> SoundMixer(Engine::World& world) {
  GlobalRefs* refs = world.FindFirstActive<GlobalRefs>();
  if (!refs || !refs->MainMixer) return nullptr;
  auto mixer = refs->MainMixer;
  if (mixer->FindMatchingGroups("SoundEffects").empty()) {
    auto sfx = mixer->FindMatchingGroups("SFX");
    mixer->AddGroup("SoundEffects", sfx.empty() ? nullptr : sfx.front().get());
  }
  return mixer;
}

}  // namespace

Popups* BuildPopupDialog(Engine::World& world, SceneObject* canvas) {
  Engine::World::LifecycleBatch batch(world);
  SceneObject* host = world.CreateObject("Popups", canvas);
  Stretch(host);
  SceneObject* dialog = world.CreateObject("Dialog", host);
  Stretch(dialog);
  dialog->AddComponent<Engine::UI::CanvasGroup>();
  auto* backdrop = dialog->AddComponent<Engine::UI::Image>();
  backdrop->SetColor(Engine::Color(0, 0, 0, 0.75f));

  SceneObject* window = world.CreateObject("Window", dialog);
  window->Rect().sizeDelta = {1100, 640};
  window->Rect().anchoredPosition = {kWindowHidden.x, kWindowHidden.y};
  window->AddComponent<Engine::UI::Image>()->SetSprite("PopupWindow");

  auto* popups = host->AddComponent<Popups>();
  popups->UIContainer = dialog;
  popups->Title = MakeText(world, "Title", window, {0, 220}, {1000, 90}, 60);
  popups->Message = MakeText(world, "Message", window, {0, 40}, {1000, 240}, 40);

  SceneObject* two = world.CreateObject("Two Buttons", window);
  two->Rect().anchoredPosition = {0, -220};
  popups->TwoBttnsGroup = two;
  popups->OkBttn = MakeDialogButton(world, "OK", two, {-220, 0}, popups->OkBttnText);
  popups->CancelBttn = MakeDialogButton(world, "Cancel", two, {220, 0}, popups->CancelBttnText);
  SceneObject* single = world.CreateObject("Single Button", window);
  single->Rect().anchoredPosition = {0, -220};
  popups->SingleBttnGroup = single;
  popups->SingleBttn = MakeDialogButton(world, "Button", single, {0, 0}, popups->SingleBttnText);

  // Named effects a caller may ask for.
  auto* particles = host->AddComponent<UIAnimation::UIParticlleAnimator>();
  auto* confetti = world.CreateObject("Confetti", window)->AddComponent<Engine::UI::ParticleSystem>();
  confetti->SetDuration(1.5f);
  particles->lstParticleEffects.push_back({"Confetti", confetti});
  popups->particleAnimator = particles;

  // The window rises; the backdrop catches taps only while the dialog is shown.
  auto* rise = window->AddComponent<UIAnimation::UIAnimAnchor>();
  rise->transRect = window;
  rise->showVector = kWindowShown;
  rise->HideVector = kWindowHidden;
  rise->showDuration = kRise;
  rise->showEase = Engine::Tweens::Ease::OutBack;
  rise->HideDuration = kSink;
  rise->HideEase = Engine::Tweens::Ease::InCubic;
  auto* touches = dialog->AddComponent<UIAnimation::UISetRayCastTarget>();
  touches->rendObject = backdrop;
  auto* animator = host->AddComponent<UIAnimation::UIAnimator>();
  animator->rootElement = dialog;
  animator->lstElementsAnimations.emplace_back(rise);
  animator->lstElementsAnimations.emplace_back(touches);
  popups->uiAnimator = animator;

  popups->clpPopupIn = Engine::Audio::SoundClip::Create("PopupIn", kClipLength);
  popups->clpPopupOut = Engine::Audio::SoundClip::Create("PopupOut", kClipLength);
  popups->mixer = SoundMixer(world);
  return popups;
}

}  // namespace Content
