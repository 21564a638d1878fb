// The main menu's social links: a button that shows and hides the panel of the four
// page buttons. The addresses come with the scene data ("Social-Panels").
#include "content/builders.h"
#include "content/ui_builders.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/social_media_links.h"

#include <string>

namespace Content {

void BuildSocialLinksPanel(Engine::World& world, Engine::SceneObject* canvas, const SceneData& data) {
  Engine::SceneObject* host = world.CreateObject("Social Media Links", canvas);
  auto* links = host->AddComponent<SocialMediaLinks>();

  const SceneData button = data.At("Button");
  Engine::UI::Button* toggle =
      MakeButton(world, "Social Button", canvas, button.Text("Sprite"), button.Vec2("Position"),
                 button.Vec2("Size"), button.Text("Caption"), 28);
  toggle->onClick.AddListener([links] { links->ShowSocialMediaPanel(); });

  const SceneData panel = data.At("Panel");
  Engine::SceneObject* holder =
      MakeImage(world, "Social Links", canvas, panel.Text("Sprite"), Engine::Color::White())
          ->GetSceneObject();
  Place(holder, panel.Vec2("Position"), panel.Vec2("Size"));
  links->HolderPanel = holder;

  // Each page button: its name picks the handler, the data gives the address.
  struct Page {
    const char* name;
    std::string SocialMediaLinks::*link;
    void (SocialMediaLinks::*onClick)();
  };
  static constexpr Page kPages[] = {
      {"Facebook", &SocialMediaLinks::facebookLink, &SocialMediaLinks::BtnFaceBook_OnClick},
      {"Instagram", &SocialMediaLinks::instagramLink, &SocialMediaLinks::BtnInstagram_OnClick},
      {"Youtube", &SocialMediaLinks::youtubeLink, &SocialMediaLinks::BtnYoutube_OnClick},
      {"Twitter", &SocialMediaLinks::twitterLink, &SocialMediaLinks::BtnTwitter_OnClick},
  };
  const size_t count = data.Count("Links");
  for (size_t i = 0; i < count; ++i) {
    const SceneData entry = data.Item("Links", i);
    const std::string name = entry.Text("Name");
    for (const Page& page : kPages) {
      if (name != page.name) continue;
      links->*page.link = entry.Text("Address");
      Engine::UI::Button* b = MakeButton(world, page.name, holder, entry.Text("Sprite"),
                                         {0, entry.Number("Y")}, {160, 80}, page.name, 24);
      b->onClick.AddListener([links, onClick = page.onClick] { (links->*onClick)(); });
    }
  }
  holder->SetActive(false);  // shown by the social button
}

}  // namespace Content
