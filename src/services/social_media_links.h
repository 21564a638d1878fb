#pragma once
// The panel of the four buttons that open the game's social pages. Each button
// opens its address (the browser or the page's app comes to the front), keeps the
// app-open ad from showing when the player comes back, and logs its event.
// HolderPanel and the addresses are set by the scene builder. While shown, the
// panel's close sits on the back stack, so the back key hides it too.
#include "app/toggle_back_entry.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_object.h"

#include <string>

class SocialMediaLinks : public Engine::Component {
 public:
  Engine::SceneObject* HolderPanel = nullptr;  // a child of the menu's canvas, built with it
  std::string facebookLink;
  std::string instagramLink;
  std::string youtubeLink;
  std::string twitterLink;

  void BtnFaceBook_OnClick();
  void BtnInstagram_OnClick();
  void BtnYoutube_OnClick();
  void BtnTwitter_OnClick();
  // Shows the panel when hidden, hides it when shown.
  void ShowSocialMediaPanel();

 private:
  void Open(const std::string& link, const char* eventName);
  void SetPanelShown(bool show);

  Qor::ToggleBackEntry back;
};
