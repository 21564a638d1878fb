/*
 * Hides both loading overlays, the simple one first, when the component starts.
 */
#include "content/loading_overlay_closer.h"

#include "app/loading_screen.h"

namespace Content {

void LoadingOverlayCloser::OnStart() {
  LoadingScreen::HideSimpleLoading();
  LoadingScreen::HideLoading();
}

}  // namespace Content
