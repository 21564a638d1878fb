#include "garage/shop_context.h"

#include "localization/translator.h"
#include "platform/engine/event_stream.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"
#include "platform/racing/modification_handler.h"
#include "platform/racing/showroom.h"
#include "ui_animation/popups.h"

namespace {

Engine::WorldLocal<Engine::Handle<Engine::Racing::Showroom>> foundShowroom;

}  // namespace

Engine::Racing::Showroom* ShopContext::Showroom() {
  Engine::Handle<Engine::Racing::Showroom>& showroom = *foundShowroom;
  // The search walks every component: once per run, not once per button and frame.
  if (!showroom) showroom = Engine::World::Current().FindFirstActive<Engine::Racing::Showroom>();
  return showroom.Get();
}

Engine::Racing::ModificationHandler* ShopContext::CurrentCar() {
  Engine::Racing::Showroom* showroom = Showroom();
  return showroom ? showroom->CurrentModifications() : nullptr;
}

int32_t ShopContext::Cash() {
  return Engine::World::Current().Store().GetInt(kCashKey, 0);
}

void ShopContext::SetCash(int32_t value) {
  Engine::World::Current().Store().SetInt(kCashKey, value);
}

void ShopContext::ShowNotEnoughMoney() {
  Popups* popups = Popups::Instance();
  if (!popups) return;  // no dialog in this scene: the refusal stays on the timeline only
  popups->ShowPopup(
      Translator::Get("NotEnoughMoney"), Translator::Get("NotEnoughMoneyMsg"),
      [] {
        // The showroom may have gone while the dialog was up.
        Engine::Racing::Showroom* showroom = Showroom();
        if (!showroom) return;
        showroom->OpenCashPanel();
        Timeline("the cash panel opens");
      },
      nullptr, Translator::Get("ok"), Translator::Get("no"));
}

void ShopContext::Timeline(std::string_view text) {
  if (Engine::EventStream::HasListeners()) Engine::EventStream::Emit(Engine::EventKind::Shop, text);
}
