// The main menu's profile entry: a button that shows and hides the profile panel,
// with the login state and the log-in and log-out buttons.
#include "content/builders.h"
#include "content/social_profile_panel.h"
#include "content/ui_builders.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace Content {

void BuildProfilePanel(Engine::World& world, Engine::SceneObject* canvas, const SceneData& data) {
  // The component sits on its own object, not on the panel, so hiding the panel does not
  // deactivate what the buttons call. The listeners below hold a bare pointer to it, so it has to
  // live as long as they can fire.
  Engine::SceneObject* host = world.CreateObject("Social Profile", canvas);
  auto* profile = host->AddComponent<SocialProfilePanel>();

  // Parented to the canvas beside the panel: inside it, the button would vanish with the panel and
  // could not bring it back.
  const SceneData button = data.At("Button");
  MakeButton(world, "Profile Button", canvas, button.Text("Sprite"), button.Vec2("Position"),
             button.Vec2("Size"), button.Text("Caption"), 28)
      ->onClick.AddListener([profile] { profile->TogglePanel(); });

  const SceneData area = data.At("Panel");
  Engine::SceneObject* panel =
      MakeImage(world, "Profile", canvas, area.Text("Sprite"), Engine::Color::White())->GetSceneObject();
  Place(panel, area.Vec2("Position"), area.Vec2("Size"));
  profile->Panel = panel;

  // Only the font size and the height on the panel come from the data; x stays 0 and the box 400
  // by 40, so a longer status text has to fit that width.
  Engine::UI::Label* status = MakeLabel(world, panel, "Not logged in", data.Number("Status.FontSize"));
  status->GetSceneObject()->SetName("Status");
  Place(status->GetSceneObject(), {0, data.Number("Status.Y")}, {400, 40});
  profile->StatusLabel = status;

  const SceneData login = data.At("Login");
  MakeButton(world, "Login", panel, login.Text("Sprite"), login.Vec2("Position"), login.Vec2("Size"),
             login.Text("Caption"), 28)
      ->onClick.AddListener([profile] { profile->LogIn(); });
  const SceneData logout = data.At("Logout");
  MakeButton(world, "Logout", panel, logout.Text("Sprite"), logout.Vec2("Position"), logout.Vec2("Size"),
             logout.Text("Caption"), 28)
      ->onClick.AddListener([profile] { profile->LogOut(); });
  panel->SetActive(false);  // shown by the profile button
}

}  // namespace Content
