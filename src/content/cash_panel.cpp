// "Cash Panel": where the not-enough-money dialogs send the player. It lies over
// the menu's panels (inactive until the dialog's confirm activates it) and offers
// cash for a rewarded video, as the menu's own cash-for-video button does, and a
// close button. While it is up, the back key closes it first:
//
//   Cash Panel/Window/Title, Cash Panel/Window/Watch Video, Cash Panel/Window/Close
#include "content/builders.h"
#include "content/garage_scene.h"
#include "content/menu_panels.h"
#include "content/ui_builders.h"

#include "ads/no_ads_message.h"
#include "app/toggle_back_entry.h"
#include "ads/rewarded_ad_button.h"
#include "platform/engine/event_stream.h"
#include "platform/racing/showroom.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_animation/ui_press_effect.h"

namespace Content {

namespace {

// The panel's entry on the back stack: pushed when the panel comes up, left
// behind as a pass-through when it goes by its close button.
class CashPanelBack : public Engine::Component {
 protected:
  void OnEnable() override {
    entry.Opened([self = Engine::Handle<Engine::SceneObject>(GetSceneObject())] {
      if (self) self->SetActive(false);
    });
  }
  void OnDisable() override { entry.Closed(); }

 private:
  Qor::ToggleBackEntry entry;
};

}  // namespace

Engine::SceneObject* BuildCashPanel(Engine::World& world, Engine::SceneObject* canvas, const Garage& garage,
                                    const SceneData& data) {
  if (garage.showroom && garage.showroom->coinsMenu) return garage.showroom->coinsMenu;
  Engine::World::LifecycleBatch batch(world);
  Engine::SceneObject* panel = world.CreateObject("Cash Panel", canvas);
  Stretch(panel);
  // The backdrop takes every tap meant for what lies under the panel.
  panel->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color(0, 0, 0, 0.7f));

  Engine::UI::Image* window = MakeImage(world, "Window", panel, data.Text("Sprite"), Engine::Color::White());
  Place(window->GetSceneObject(), {0, 0}, data.Vec2("Window"));
  Engine::SceneObject* title = world.CreateObject("Title", window->GetSceneObject());
  Place(title, {0, data.Vec2("Window").y * 0.3f}, {data.Vec2("Window").x, 100});
  MakeLabel(world, title, data.Text("Title"), 48)->SetRaycastTarget(false);

  Engine::UI::Button* video =
      MakeButton(world, "Watch Video", window->GetSceneObject(), data.Text("Video.Sprite"),
                 data.Vec2("Video.Position"), data.Vec2("Video.Size"), data.Text("Video.Caption"), 40);
  video->GetSceneObject()->AddComponent<UIAnimation::UIPressEffect>();
  auto* rewarded = video->GetSceneObject()->AddComponent<RewardedAdButton>();
  rewarded->AdUnitId = data.Text("Video.UnitId");
  rewarded->showPos = video->GetSceneObject();

  Engine::UI::Button* close = MakeButton(world, "Close", window->GetSceneObject(), data.Text("Close.Sprite"),
                                         data.Vec2("Close.Position"), data.Vec2("Close.Size"), "", 20);
  close->GetSceneObject()->AddComponent<UIAnimation::UIPressEffect>();
  const Engine::Handle<Engine::SceneObject> self(panel);
  close->onClick.AddPersistentListener(Engine::Event<>::Listener([self] {
    if (!self) return;
    self->SetActive(false);
    if (Engine::EventStream::HasListeners())
      Engine::EventStream::Emit(Engine::EventKind::Panel, "cash panel closed");
  }));

  // Its own notice, last: drawn over the window (the menu's lies under the panel).
  rewarded->NoAdsNotification = BuildNoAdsNotice(world, panel, SceneData::Load("MainMenu-Scene"));
  panel->SetActive(false);
  panel->AddComponent<CashPanelBack>();  // first enabled when the panel comes up
  if (garage.showroom) garage.showroom->coinsMenu = panel;
  return panel;
}

}  // namespace Content
