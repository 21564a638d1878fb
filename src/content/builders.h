#pragma once
// The builders of the game's scenes and of the panels in them, one file each.
// Scene builders take their figures (sprites, colours, places, captions) from the
// scene's data asset (SceneData); the wiring between components stays in code.
#include "content/scene_data.h"
#include "platform/engine/world.h"

class NoAdsMessage;

namespace Engine::UI {
class Button;
}

namespace Content {

// splash_scene.cpp: the start-up components and the splash's panels
void BuildSplash(Engine::World& world, Engine::Scene& scene);
// start_up_services.cpp: dispatcher, device tier, analytics check, app-open gate,
// back manager, session reset, social login, push and tracking consent
void BuildStartUpServices(Engine::World& world);
// global_refs_builder.cpp: the scene's GlobalRefs with the game's mixer
void BuildGlobalRefs(Engine::World& world);
// black_fade_panel.cpp
void BuildBlackFade(Engine::World& world);
// loading_screen_panel.cpp: the bar and the spinner overlays
void BuildLoadingScreen(Engine::World& world, const SceneData& data);
// language_panel.cpp: the splash canvas with the first-run language panel
void BuildLanguagePanel(Engine::World& world, const SceneData& splash);

// daily_rewards_panel.cpp: the daily reward screen and the engine behind it
void BuildDailyRewardsPanel(Engine::World& world, Engine::SceneObject* canvas, const SceneData& menu);
// daily_gift_chain_panel.cpp: the gift chain's panel, opened by the menu's `open`
// button (which gets the chain's red dot)
void BuildDailyGiftChain(Engine::World& world, Engine::SceneObject* canvas, const SceneData& menu,
                         Engine::UI::Button* open);

// main_menu_scene.cpp
void BuildMainMenu(Engine::World& world, Engine::Scene& scene);
// social_links_panel.cpp: the social button and the panel of page links ("Social-Panels".SocialLinks)
void BuildSocialLinksPanel(Engine::World& world, Engine::SceneObject* canvas, const SceneData& data);
// profile_panel.cpp: the profile button and the login panel ("Social-Panels".Profile)
void BuildProfilePanel(Engine::World& world, Engine::SceneObject* canvas, const SceneData& data);
// ad_buttons.cpp: cash for a video, the interstitial button and the no-ads notice
void BuildAdButtons(Engine::World& world, Engine::SceneObject* canvas, const SceneData& data);
// ad_buttons.cpp: "<parent>/No Ads Notice", hidden until an ask finds no ad loaded
// (its figures from the menu data's "AdButtons.NoAdsNotice")
NoAdsMessage* BuildNoAdsNotice(Engine::World& world, Engine::SceneObject* parent, const SceneData& data);

}  // namespace Content
