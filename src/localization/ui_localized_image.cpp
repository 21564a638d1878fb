#include "localization/ui_localized_image.h"

#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "settings/game_settings.h"

#include <fmt/core.h>

void UILocalizedImage::OnStart() {
  auto* image = GetComponent<Engine::UI::Image>();
  if (!image) {
    Engine::Log::Error("[UILocalizedImage] No image on this object.", GetSceneObject());
    return;
  }
  // A stored language without a picture (a short list, a damaged profile) keeps
  // the picture the scene gave the image.
  const int language = Marlo::GameSettings::SelectedLanguage();
  if (language < 0 || static_cast<size_t>(language) >= LocalizedImages.size()) {
    Engine::Log::Error(fmt::format("[UILocalizedImage] No picture for language {} ({} given).", language,
                                   LocalizedImages.size()),
                       GetSceneObject());
    return;
  }
  image->SetSprite(LocalizedImages[static_cast<size_t>(language)]);
}
