// The dialog: requests dropped while one is up or still moving, the closing
// paths and their callbacks, back handling on the back stack over a panel, the
// buttons' activation, texts, alignment, sound and particles.
#include "panel_fixture.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/audio/sound_emitter.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/particle_system.h"
#include "platform/ui/press.h"
#include "settings/game_settings.h"
#include "ui_animation/popups.h"
#include "ui_animation/ui_particlle_animator.h"

#include <gtest/gtest.h>

namespace {

using Journal = std::vector<std::string>;
using Engine::UI::HorizontalPlacement;

// A dialog as a scene would build it: "Canvas/Popups" carries the component and
// its coordinator; "Canvas/Popups/Dialog" is the container with a window that
// slides up in 0.25 s (ends in frame 8; the buttons come alive in frame 11).
class PopupsTest : public Testing::PanelFixture {
 protected:
  // Builds the dialog from the outside in: canvas, host, container, window, then the parts that
  // Popups refers to. The batch lives until the function returns and so spans all of the wiring.
  // This coordinator is separate from the fixture's own animator, which lets a test run a panel
  // and the dialog side by side. No frame is stepped here; a test takes the first Step itself.
  void SetUp() override {
    Engine::World::LifecycleBatch batch(W());
    canvas = Make("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    canvas->AddComponent<Engine::UI::RaycastReceiver>();
    Engine::SceneObject* host = Make("Popups", canvas);
    Engine::SceneObject* dialog = Make("Dialog", host);
    dialog->AddComponent<Engine::UI::Image>();
    Engine::SceneObject* window = Make("Window", dialog);
    // Anchors at opposite corners and no size of their own make both fill their parent.
    for (Engine::SceneObject* o : {host, dialog}) {
      o->Rect().anchorMin = {0, 0};
      o->Rect().anchorMax = {1, 1};
      o->Rect().sizeDelta = {0, 0};
    }
    window->Rect().sizeDelta = {1000, 600};
    popups = host->AddComponent<Popups>();
    popups->UIContainer = dialog;
    popups->Title = Make("Title", window)->AddComponent<Engine::UI::Label>();
    popups->Message = Make("Message", window)->AddComponent<Engine::UI::Label>();
    popups->TwoBttnsGroup = Make("Two", window);
    popups->TwoBttnsGroup->Rect().sizeDelta = {1000, 200};
    popups->OkBttn = AddButton("OK", popups->TwoBttnsGroup, {-200, 0}, popups->OkBttnText);
    popups->CancelBttn = AddButton("Cancel", popups->TwoBttnsGroup, {200, 0}, popups->CancelBttnText);
    popups->SingleBttnGroup = Make("Single", window);
    popups->SingleBttnGroup->Rect().sizeDelta = {1000, 200};
    popups->SingleBttn = AddButton("Button", popups->SingleBttnGroup, {0, 0}, popups->SingleBttnText);

    auto* slide = window->AddComponent<UIAnimation::UIAnimAnchor>();
    slide->transRect = window;
    slide->showVector = {0, 0, 0};
    slide->HideVector = {0, -1000, 0};
    slide->showDuration = 0.25f;
    slide->HideDuration = 0.25f;
    // Parked at the hide position, so the very first show already has the full 1000 units to
    // travel.
    window->Rect().anchoredPosition = {0, -1000};
    auto* coordinator = host->AddComponent<UIAnimation::UIAnimator>();
    coordinator->rootElement = dialog;
    coordinator->lstElementsAnimations.emplace_back(slide);
    popups->uiAnimator = coordinator;

    auto* particles = host->AddComponent<UIAnimation::UIParticlleAnimator>();
    confetti = Make("Confetti", window)->AddComponent<Engine::UI::ParticleSystem>();
    particles->lstParticleEffects.push_back({"Confetti", confetti});
    popups->particleAnimator = particles;

    mixer = Engine::Audio::AudioMixer::Create(W(), "Mixer");
    sfx = mixer->AddGroup("SFX");
    // Nested under SFX, so a lookup has to go below the top level to find it.
    mixer->AddGroup("SoundEffects", sfx.get());
    popups->mixer = mixer;
    popups->clpPopupIn = Engine::Audio::SoundClip::Create("In", 0.3f);
    popups->clpPopupOut = Engine::Audio::SoundClip::Create("Out", 0.3f);
  }

  // Returns the button and hands its label back through `caption`, so one call fills both of the
  // dialog's fields.
  Engine::UI::Button* AddButton(const char* name, Engine::SceneObject* parent, Engine::Vec2 at,
                                Engine::Handle<Engine::UI::Label>& caption) {
    Engine::SceneObject* o = Make(name, parent);
    o->Rect().anchoredPosition = at;
    // At 300 wide and centred on -200 and 200, OK covers -350 to -50 and Cancel 50 to 350, so a
    // tap on one cannot land on the other.
    o->Rect().sizeDelta = {300, 100};
    o->AddComponent<Engine::UI::Image>();
    caption = Make("Caption", o)->AddComponent<Engine::UI::Label>();
    // The caption lies over the button and would otherwise be the one to catch the press.
    caption->SetRaycastTarget(false);
    return o->AddComponent<Engine::UI::Button>();
  }
  void ShowTwo(const char* title = "Title") {
    popups->ShowPopup(title, "Message", Note("ok"), Note("cancel"), "Yes", "No");
  }
  // The text is copied into the callback because the dialog runs it long after the argument is
  // gone.
  Qor::VoidCallback Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  // Takes one frame of its own, which counts in the frame sums of the tests below.
  void PressBack() {
    W().input.PressKey(Engine::KeyCode::Escape);
    Step();
  }
  // Presses by scene path and, unlike PressBack, steps no frame. The result tells whether the
  // press got through, not what the button did with it.
  Engine::UI::PressResult Tap(const char* button) {
    return Engine::UI::Press(W(), std::string("Canvas/Popups/Dialog/Window/") + button);
  }
  // The container stays active until the closing slide has ended, so this is still true just after
  // a close.
  bool Open() const { return popups->UIContainer->ActiveSelf(); }

  Engine::SceneObject* canvas = nullptr;
  Popups* popups = nullptr;
  Engine::UI::ParticleSystem* confetti = nullptr;
  std::shared_ptr<Engine::Audio::AudioMixer> mixer;
  std::shared_ptr<Engine::Audio::MixerGroup> sfx;
};

TEST_F(PopupsTest, TheDialogIsFoundByItsInstancerStartsClosedAndPlaysInItsSoundGroup) {
  Step();
  EXPECT_EQ(Popups::Instance(), popups);
  // SetUp left the container active, so the dialog closes itself when it comes up.
  EXPECT_FALSE(Open());
  // SetUp assigns no source, so the component has to provide one.
  ASSERT_TRUE(popups->srcPopup);
  EXPECT_EQ(popups->srcPopup->OutputGroup()->Name(), "SoundEffects");
  ShowTwo();
  // Clip, texts and button group are all in place when the request returns, before the first frame
  // of the slide.
  EXPECT_EQ(popups->srcPopup->Clip(), popups->clpPopupIn);
  EXPECT_TRUE(popups->srcPopup->IsPlaying());
  EXPECT_EQ(popups->Title->Text(), "Title");
  EXPECT_EQ(popups->OkBttnText->Text(), "Yes");
  EXPECT_EQ(popups->CancelBttnText->Text(), "No");
  EXPECT_TRUE(popups->TwoBttnsGroup->ActiveSelf());
  EXPECT_FALSE(popups->SingleBttnGroup->ActiveSelf());
}

TEST_F(PopupsTest, ASecondRequestWhileADialogIsUpOrStillMovingIsDroppedWithItsCallbacks) {
  Step();
  ShowTwo("first");
  popups->ShowPopup("second", "m", Note("second ok"), Note("second cancel"), "a", "b");  // same frame
  EXPECT_EQ(popups->Title->Text(), "first");
  Step(12);
  // Dropped whatever its kind: a one-button request gets no further than a two-button one.
  popups->ShowSingleBttnPopup("third", "m", Note("third"), "c");  // open: dropped
  EXPECT_EQ(popups->Title->Text(), "first");

  PressBack();  // closes; the hide plays for 0.25 s
  // With the frame spent by PressBack, about 3 of the 8 frames of the hide have passed.
  Step(2);
  ShowTwo("while hiding");  // an element still moves: dropped
  EXPECT_EQ(popups->Title->Text(), "first");
  Step(12);
  EXPECT_FALSE(Open());
  PressBack();  // stack empty: the fallback, nothing of the dropped ones
  // Closing a two-button dialog by the back key runs neither callback, so any entry here would
  // come from a dropped request.
  EXPECT_TRUE(journal.empty());
  // Shows that the earlier refusals were temporary: once the hide is over, a request is taken
  // again.
  ShowTwo("later");
  EXPECT_EQ(popups->Title->Text(), "later");
}

TEST_F(PopupsTest, EachWayOfClosingRunsItsCallbackAfterTheCloseAction) {
  struct Case {
    const char* name;
    bool single;
    const char* button;  // null: the back key
    Journal expected;
  } cases[] = {
      {"two buttons, OK", false, "Two/OK", {"ok"}},
      {"two buttons, Cancel", false, "Two/Cancel", {"cancel"}},
      {"two buttons, back key: neither", false, nullptr, {}},
      {"one button, the button", true, "Single/Button", {"submit"}},
      {"one button, back key: the same", true, nullptr, {"submit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run on the same dialog, so each one must leave it closed or the next request would
    // be dropped.
    journal.clear();
    Step();
    if (c.single)
      popups->ShowSingleBttnPopup("T", "M", Note("submit"), "Fine");
    else
      ShowTwo();
    // The buttons and the back key come alive in frame 11; 12 steps are the least that leave one
    // to spare.
    Step(12);  // open, buttons alive
    if (c.button) {
      const Engine::UI::PressResult r = Tap(c.button);
      ASSERT_TRUE(r) << r.Describe();
    } else {
      PressBack();
    }
    // Read before the closing slide has ended: the callback belongs to the press and does not wait
    // for the dialog to disappear.
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(popups->srcPopup->Clip(), popups->clpPopupOut);
    Step(12);
    EXPECT_FALSE(Open());
    // The closing dialog must give the back key free again, or the next case could not close by
    // it.
    EXPECT_TRUE(Qor::BackManager::CanBack());
  }
}

TEST_F(PopupsTest, TheButtonsComeAliveATenthOfASecondAfterTheShowEnds) {
  Step();
  ShowTwo();
  // Arrival is not release: 8 frames of slide plus 3 for the tenth of a second give frame 11.
  Step(8);  // frame 8: the window has arrived
  EXPECT_EQ(Tap("Two/OK").status, Engine::UI::PressStatus::NotInteractable);
  PressBack();  // frame 9: refused too
  EXPECT_TRUE(Open());
  Step(1);  // frame 10
  EXPECT_EQ(Tap("Two/OK").status, Engine::UI::PressStatus::NotInteractable);
  Step(1);  // frame 11: released
  EXPECT_TRUE(Tap("Two/OK"));
  // A single entry: the two refused taps were not stored up and replayed on release.
  EXPECT_EQ(journal, Journal{"ok"});
}

TEST_F(PopupsTest, OverAPanelTheBackKeyClosesTheDialogFirstAndThenThePanel) {
  AddSlide("Window", 0.1f, 0.1f);  // the fixture's panel
  Step();
  // Registered before the dialog opens, so it lies beneath the dialog's own entry on the back
  // stack.
  Qor::BackManager::RegisterBack([this] {
    journal.push_back("panel closes");
    animator->HideAnimation();
  });
  animator->StartAnimation();
  Step(10);
  // Drops the "start complete" of the panel so that the checks below see closing events alone.
  journal.clear();
  ShowTwo();
  Step(12);
  PressBack();  // stack: panel close, dialog close -> the dialog's
  // The panel's handler would have written here, so it was not reached.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(root->ActiveSelf());
  Step(12);
  EXPECT_FALSE(Open());
  PressBack();
  // The panel's 0.1 s hide has only begun, which is why "hide complete" is not in the journal yet.
  EXPECT_EQ(journal, Journal{"panel closes"});
  Step(10);
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(PopupsTest, InArabicTheMessageIsRightAlignedAndTheTitleOnlyByTheOneButtonDialog) {
  struct Case {
    const char* name;
    Marlo::Language language;
    bool single;
    HorizontalPlacement title, message;
  } cases[] = {
      {"English, two buttons", Marlo::Language::English, false, HorizontalPlacement::Center,
       HorizontalPlacement::Left},
      {"Arabic, two buttons", Marlo::Language::Arabic, false, HorizontalPlacement::Center,
       HorizontalPlacement::Right},
      {"Arabic, one button", Marlo::Language::Arabic, true, HorizontalPlacement::Right,
       HorizontalPlacement::Right},
      {"English, one button", Marlo::Language::English, true, HorizontalPlacement::Left,
       HorizontalPlacement::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step();
    // Set anew for each case, since the dialog is reused and would keep the alignment of the last
    // one. Centre is a value the dialog does not choose itself, so finding it afterwards means the
    // title was left alone.
    popups->Title->SetAlignment(Engine::UI::TextAlignment::TopCenter);
    popups->Message->SetAlignment(Engine::UI::TextAlignment::MiddleCenter);
    // Has to come before the request, because the alignment is checked as soon as that returns.
    Marlo::GameSettings::SetSelectedLanguage(c.language);
    if (c.single)
      popups->ShowSingleBttnPopup("T", "M", nullptr, "OK");
    else
      ShowTwo();
    EXPECT_EQ(Engine::UI::PlacementOf(popups->Title->Alignment()), c.title);
    EXPECT_EQ(Engine::UI::PlacementOf(popups->Message->Alignment()), c.message);
    // The horizontal placement changes alone; the vertical band set above must survive.
    EXPECT_EQ(Engine::UI::BandOf(popups->Message->Alignment()), Engine::UI::VerticalBand::Middle);
    Step(12);
    // In the one-button cases this closes a dialog whose callback is null, so a missing callback
    // must be tolerated.
    PressBack();
    Step(12);
  }
}

TEST_F(PopupsTest, NamedParticlesPlayWithTheDialogAndAnUnknownNamePlaysNothing) {
  Step();
  popups->ShowSingleBttnPopup("T", "M", nullptr, "OK", {"Nope"});
  EXPECT_FALSE(confetti->IsPlaying());
  Step(12);
  // The first dialog has to be gone completely, or the second request would be dropped and its
  // particles with it.
  PressBack();
  Step(12);
  popups->ShowSingleBttnPopup("T", "M", nullptr, "OK", {"Confetti"});
  EXPECT_TRUE(confetti->IsPlaying());
}

TEST_F(PopupsTest, ButtonsWhoseBackRequestIsRefusedDoNothing) {
  Step();
  ShowTwo();
  Step(12);
  // Holds the buttons and the back key together, as the next two checks show.
  popups->SetButtonsInteractibility(false);
  EXPECT_FALSE(popups->OkBttn->Interactable());
  EXPECT_FALSE(Qor::BackManager::CanBack());
  // Revives the button alone, so the press gets through while the back request behind it is still
  // refused.
  popups->OkBttn->SetInteractable(true);  // something else holds the back key
  ASSERT_TRUE(Tap("Two/OK"));
  // A refused press must not run the callback either: the close comes first and the callback
  // depends on it.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(Open());
  popups->SetButtonsInteractibility(true);
  ASSERT_TRUE(Tap("Two/OK"));
  // The refused press did not use up the callback; it runs once, on the press that closes.
  EXPECT_EQ(journal, Journal{"ok"});
}

}  // namespace
