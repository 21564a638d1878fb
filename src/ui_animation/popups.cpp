/*
 * Drives one dialog that is shown with either two buttons or one. A show call passes CanOpen,
 * fills in the texts, registers a close action with BackManager and starts the opening animation.
 * Each button handler goes through PerformBack, so buttons and back key close the dialog along the
 * same path. The two-button actions are kept in members and run by OnOk and OnCancel after that
 * close, while the single button's action travels inside the close action and so runs on the back
 * key as well.
 */
#include "ui_animation/popups.h"

#include "app/back_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_emitter.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "settings/game_settings.h"
#include "ui_animation/ui_animator.h"
#include "ui_animation/ui_particlle_animator.h"
#include "ui_animation/ui_timeline.h"

#include <fmt/core.h>

namespace {

using Listener = Engine::Event<>::Listener;
constexpr const char* kSoundGroup = "SoundEffects";

void Align(Engine::UI::Label* label, bool right) {
  if (!label) return;
  // The band of the current alignment is kept; only left or right changes.
  const Engine::UI::TextAlignment a = label->Alignment();
  label->SetAlignment(
      Engine::UI::MakeAlignment(Engine::UI::BandOf(a), right ? Engine::UI::HorizontalPlacement::Right
                                                             : Engine::UI::HorizontalPlacement::Left));
}

void SetText(const Engine::Handle<Engine::UI::Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const Engine::Handle<Engine::SceneObject>& o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

void Popups::OnCreate() {
  Instancer<Popups>::OnCreate();
  // Returning here leaves buttonsBound false, so the extra dialog's OnDestroy removes no
  // listeners.
  if (Instance() != this) return;  // a second dialog in the scene: it is on its way out
  SetActive(UIContainer, false);

  srcPopup = GetSceneObject()->AddComponent<Engine::Audio::SoundEmitter>();
  srcPopup->SetPlayOnStart(false);
  // Without a mixer or a matching group the emitter just keeps its default output.
  if (mixer) {
    auto groups = mixer->FindMatchingGroups(kSoundGroup);
    if (!groups.empty()) srcPopup->SetOutputGroup(groups.front());
  }

  if (OkBttn) OkBttn->onClick.AddListener(Listener::Bind(this, &Popups::OnOk));
  if (CancelBttn) CancelBttn->onClick.AddListener(Listener::Bind(this, &Popups::OnCancel));
  if (SingleBttn) SingleBttn->onClick.AddListener(Listener::Bind(this, &Popups::OnSingle));
  buttonsBound = true;
}

void Popups::OnDestroy() {
  if (buttonsBound) {
    if (OkBttn) OkBttn->onClick.RemoveListener(Listener::Bind(this, &Popups::OnOk));
    if (CancelBttn) CancelBttn->onClick.RemoveListener(Listener::Bind(this, &Popups::OnCancel));
    if (SingleBttn) SingleBttn->onClick.RemoveListener(Listener::Bind(this, &Popups::OnSingle));
  }
  Instancer<Popups>::OnDestroy();
}

// --- showing ------------------------------------------------------------------------

bool Popups::CanOpen() {
  if (!UIContainer || !uiAnimator) {
    Engine::Log::Error("[Popups] UIContainer and uiAnimator must be set; the dialog cannot open.");
    return false;
  }
  // The first test catches an open dialog, the second one that is still animating. A refused
  // request is dropped, not queued: its texts and callbacks are stored nowhere, so neither
  // callback will run.
  if (UIContainer->ActiveSelf() || uiAnimator->AnyAnimationActive()) {
    UIAnimation::Timeline::Popup(*this, "popup request dropped: a dialog is open or still moving");
    return false;
  }
  return true;
}

void Popups::ShowPopup(const std::string& title, const std::string& msg, Qor::VoidCallback onSubmit,
                       Qor::VoidCallback onCancel, const std::string& okBttnText,
                       const std::string& cancelBttnText, const std::vector<std::string>& particlesName) {
  // Checked before anything is changed, because the lines below overwrite the texts and actions
  // that a dialog on screen is still using.
  if (!CanOpen()) return;
  PlayPopupInSound();
  SetActive(TwoBttnsGroup, true);
  SetActive(SingleBttnGroup, false);
  SetTexts(title, msg, /*alignTitle=*/false);
  SetText(OkBttnText, okBttnText);
  SetText(CancelBttnText, cancelBttnText);
  // Both are replaced on each two-button dialog, even by empty callbacks, so an action from an
  // earlier dialog cannot run for this one.
  OkOnClick = std::move(onSubmit);
  CancelOnClick = std::move(onCancel);
  if (UIAnimation::Timeline::Listening())
    UIAnimation::Timeline::Popup(
        *this, fmt::format("popup opens: '{}' / '{}' [{} | {}]", title, msg, okBttnText, cancelBttnText));
  // The close action is handed to BackManager and may outlive this dialog, so it holds a handle
  // and tests it.
  Engine::Handle<Popups> self(this);
  // Passes no submit action: closing with the back key runs neither the OK nor the Cancel
  // callback.
  Open(
      [self] {
        if (self) self->Close(nullptr);
      },
      particlesName);
}

void Popups::ShowSingleBttnPopup(const std::string& title, const std::string& msg, Qor::VoidCallback onSubmit,
                                 const std::string& bttnText, const std::vector<std::string>& particlesName) {
  if (!CanOpen()) return;
  PlayPopupInSound();
  SetActive(SingleBttnGroup, true);
  SetActive(TwoBttnsGroup, false);
  SetTexts(title, msg, /*alignTitle=*/true);
  SetText(SingleBttnText, bttnText);
  if (UIAnimation::Timeline::Listening())
    UIAnimation::Timeline::Popup(*this, fmt::format("popup opens: '{}' / '{}' [{}]", title, msg, bttnText));
  Engine::Handle<Popups> self(this);
  // onSubmit is copied into the close action, so it needs no member and leaves OkOnClick and
  // CancelOnClick untouched.
  Open(
      [self, onSubmit] {
        if (self) self->Close(onSubmit);
      },
      particlesName);
}

void Popups::SetTexts(const std::string& title, const std::string& msg, bool alignTitle) {
  SetText(Title, title);
  SetText(Message, msg);
  // Arabic aligns to the right, any other stored value to the left. The title follows only in the
  // single-button dialog.
  const bool arabic = Marlo::GameSettings::SelectedLanguage() == static_cast<int>(Marlo::Language::Arabic);
  Align(Message.Get(), arabic);
  if (alignTitle) Align(Title.Get(), arabic);
}

void Popups::Open(Qor::VoidCallback closeAction, const std::vector<std::string>& particlesName) {
  if (!particlesName.empty() && particleAnimator) particleAnimator->StartParticleByName(particlesName);
  Qor::BackManager::RegisterBack(std::move(closeAction));
  // Used without a test because both show methods have passed CanOpen, which requires it.
  uiAnimator->StartAnimation();
}

// --- closing ------------------------------------------------------------------------

// The close action on the back stack: the back key, or a button through it.
void Popups::Close(const Qor::VoidCallback& onSubmit) {
  // closedBy names the button while PerformBackFor is running and reads "back key" at other times.
  UIAnimation::Timeline::Popup(*this, fmt::format("popup closes ({})", closedBy));
  PlayPopupOutSound();
  if (uiAnimator) uiAnimator->HideAnimation();
  // Comes after the hide animation has been started; a two-button dialog passes null and skips it.
  if (onSubmit) onSubmit();
}

// The name is set only around PerformBack, so that Close, reached from inside it, can log which
// button was used. A false result tells OnOk and OnCancel that nothing was closed, and they leave
// their action alone.
bool Popups::PerformBackFor(const char* button) {
  closedBy = button;
  const bool closed = Qor::BackManager::PerformBack();
  closedBy = "back key";
  return closed;
}

void Popups::OnOk() {
  if (!PerformBackFor("OK")) return;
  // Run from a copy, since an action that calls ShowPopup may assign OkOnClick while it is still
  // executing.
  Qor::VoidCallback action = OkOnClick;  // the action may open the next dialog
  if (action) action();
}

void Popups::OnCancel() {
  if (!PerformBackFor("Cancel")) return;
  Qor::VoidCallback action = CancelOnClick;
  if (action) action();
}

void Popups::OnSingle() {
  // The result is not needed: the submit action is part of the close action and has run by now if
  // the dialog closed.
  PerformBackFor("button");
}

// --- sound and buttons ------------------------------------------------------------

void Popups::PlayPopupInSound() {
  // srcPopup is empty until OnCreate has added the emitter; a missing clip or emitter means no
  // sound, and the dialog carries on.
  if (!clpPopupIn || !srcPopup) return;
  srcPopup->SetClip(clpPopupIn);
  srcPopup->Play();
}

void Popups::PlayPopupOutSound() {
  if (!clpPopupOut || !srcPopup) return;
  srcPopup->SetClip(clpPopupOut);
  srcPopup->Play();
}

void Popups::SetButtonsInteractibility(bool interactable) {
  // The back key is switched together with the buttons, as it would otherwise still close the
  // dialog while they are disabled.
  Qor::BackManager::SetCanBack(interactable);
  if (OkBttn) OkBttn->SetInteractable(interactable);
  if (CancelBttn) CancelBttn->SetInteractable(interactable);
  if (SingleBttn) SingleBttn->SetInteractable(interactable);
}

void Popups::RemapReferences(const ReferenceMap& map) {
  map.Remap(UIContainer);
  map.Remap(uiAnimator);
  map.Remap(particleAnimator);
  map.Remap(Title);
  map.Remap(Message);
  map.Remap(TwoBttnsGroup);
  map.Remap(OkBttn);
  map.Remap(OkBttnText);
  map.Remap(CancelBttn);
  map.Remap(CancelBttnText);
  map.Remap(SingleBttnGroup);
  map.Remap(SingleBttn);
  map.Remap(SingleBttnText);
  // The emitter and the listeners are made at run time by OnCreate, not set in the scene. They are
  // reset rather than remapped, so this object gets its own emitter and does not count listeners
  // it never added.
  srcPopup = {};
  buttonsBound = false;
}
