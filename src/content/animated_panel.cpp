/*
 * Builds a closed menu panel from a table of slides. Each Slide gives one element's two places,
 * times and easings; AddSlide copies it onto the element as a UIAnimAnchor, and the panel's
 * UIAnimator collects these anchors to move them together. The close button is bound to
 * MenuPanel::RequestClose. Everything is made in one lifecycle batch, so the components see their
 * fields when they are created, and the root is switched off last.
 */
#include "content/animated_panel.h"

#include "content/menu_panel.h"
#include "content/ui_builders.h"
#include "localization/language_selector.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_animation/ui_anim_anchor.h"
#include "ui_animation/ui_animator.h"
#include "ui_animation/ui_press_effect.h"

#include <utility>

namespace Content {

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using Ease = Engine::Tweens::Ease;

// One element's way in and out, in UI units from the panel's centre and seconds.
struct Slide {
  const char* name;
  Vec2 size;
  Vec3 shown;
  Vec3 hidden;
  // The delay runs before the move, so an element is done after delay plus duration.
  float showDuration, showDelay;
  Ease showEase;
  float hideDuration, hideDelay;
  Ease hideEase;
};

// The window is the slowest element, so the panel is open once it has risen.
constexpr Slide kTitle{"Title", {900, 120},     {0, 430, 0}, {0, 760, 0}, 0.30f,
                       0.00f,   Ease::OutCubic, 0.20f,       0.00f,       Ease::InCubic};
// Showing ends at 0.05 + 0.40 = 0.45 s, after the title at 0.30 s and the close button at 0.40 s;
// hiding ends at 0.30 s against 0.20 s for the others. Keep the window last when changing any of
// these times.
constexpr Slide kWindow{"Window", {1500, 700},   {0, -40, 0}, {0, -1200, 0}, 0.40f,
                        0.05f,    Ease::OutBack, 0.25f,       0.05f,         Ease::InCubic};
// Both places share y 430, so the button moves sideways only, by 340 units.
constexpr Slide kClose{"Close", {140, 140},     {860, 430, 0}, {1200, 430, 0}, 0.30f,
                       0.10f,   Ease::OutCubic, 0.20f,         0.00f,          Ease::InCubic};

// The object starts where it rests while hidden.
UIAnimation::UIAnimAnchor* AddSlide(SceneObject* o, const Slide& s) {
  o->Rect().sizeDelta = s.size;
  o->Rect().anchoredPosition = {s.hidden.x, s.hidden.y};
  auto* anim = o->AddComponent<UIAnimation::UIAnimAnchor>();
  anim->transRect = o;
  anim->showVector = s.shown;
  anim->HideVector = s.hidden;
  anim->showDuration = s.showDuration;
  anim->showDelay = s.showDelay;
  anim->showEase = s.showEase;
  anim->HideDuration = s.hideDuration;
  anim->hideDelay = s.hideDelay;
  anim->HideEase = s.hideEase;
  return anim;
}

Engine::UI::Label* AddCaption(Engine::World& world, SceneObject* parent, const std::string& key, float size) {
  SceneObject* o = world.CreateObject("Caption", parent);
  Stretch(o);
  auto* label = o->AddComponent<Engine::UI::Label>();
  label->SetFontSize(size);
  label->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
  // Otherwise the stretched caption could take taps meant for what lies under it.
  label->SetRaycastTarget(false);
  // The label gets no text here, only a key for LanguageSelector to work from.
  o->AddComponent<LanguageSelector>()->Key = key;
  return label;
}

}  // namespace

AnimatedPanel BuildAnimatedPanel(Engine::World& world, SceneObject* parent, const char* name,
                                 const std::string& titleKey) {
  Engine::World::LifecycleBatch batch(world);
  AnimatedPanel p;
  p.holder = world.CreateObject(name, parent);
  Stretch(p.holder);
  p.root = world.CreateObject("Root", p.holder);
  Stretch(p.root);
  p.root->AddComponent<Engine::UI::CanvasGroup>();
  // The backdrop dims the menu and takes the taps meant for it while the panel is up.
  p.root->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0, 0, 0, 0.7f));

  SceneObject* title = world.CreateObject(kTitle.name, p.root);
  AddCaption(world, title, titleKey, 64);
  p.window = world.CreateObject(kWindow.name, p.root);
  p.window->AddComponent<Engine::UI::Image>()->SetSprite("PanelWindow");
  SceneObject* close = world.CreateObject(kClose.name, p.root);
  close->AddComponent<Engine::UI::Image>()->SetSprite("ButtonClose");
  auto* closeButton = close->AddComponent<Engine::UI::Button>();
  close->AddComponent<UIAnimation::UIPressEffect>();

  p.animator = p.holder->AddComponent<UIAnimation::UIAnimator>();
  p.animator->rootElement = p.root;
  // A new sliding element needs an entry here, as AddSlide gives it its size and start position as
  // well as its animation.
  const std::pair<SceneObject*, const Slide*> elements[] = {
      {title, &kTitle}, {p.window, &kWindow}, {close, &kClose}};
  for (const auto& [o, slide] : elements)
    p.animator->lstElementsAnimations.emplace_back(AddSlide(o, *slide));

  p.panel = p.holder->AddComponent<MenuPanel>();
  p.panel->animator = p.animator;
  closeButton->onClick.AddPersistentListener(
      Engine::Event<>::Listener::Bind(p.panel, &MenuPanel::RequestClose));
  // Only the root is switched off; the holder stays active because it carries the animator and the
  // MenuPanel.
  p.root->SetActive(false);
  return p;
}

}  // namespace Content
