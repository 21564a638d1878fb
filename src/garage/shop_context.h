#pragma once
// What the shop's buttons share: the shown car of the garage's showroom (each
// button reads it at every use, so a car switched elsewhere shows within one
// frame), the not-enough-money dialog whose confirm opens the main menu's cash
// panel, the "Currency" balance and the shop's lines on the session timeline.
// Static members only; the showroom found is the run's. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Racing {
class ModificationHandler;
class Showroom;
}  // namespace Engine::Racing

class ShopContext {
 public:
  static constexpr const char* kCashKey = "Currency";

  // The scene's showroom; none outside the garage. Found once, then kept while it lives.
  static Engine::Racing::Showroom* Showroom();
  // The modification state of the car the showroom shows; none without a car.
  static Engine::Racing::ModificationHandler* CurrentCar();

  static int32_t Cash();  // "Currency" of the run's store, 0 when absent
  static void SetCash(int32_t value);

  // The two-button dialog; its confirm activates the showroom's cash panel.
  static void ShowNotEnoughMoney();

  // One line of kind "shop" on the timeline (a purchase, a selection, a refusal).
  static void Timeline(std::string_view text);

  ShopContext() = delete;
};
