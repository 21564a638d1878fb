// "Shop Panel": the paint, wheel and upgrade shop of the shown car, laid out from
// the scene data "Shop-Scene" (prices, colours, ad flags). Every button is a
// control a session script can tap; under "Menu Canvas/Shop Panel/Root/Window":
//
//   Paint/Factory                 the shown car's factory colour (free)
//   Paint/<colour name>           White (free), Black, Red, Blue, Silver; Lime and Purple by ad
//   Wheels/Wheel <n>              one per wheel set of the catalogue, n from 0
//   Upgrades/<name>               Speed, Handling, Brake, Siren (by ad), Nitro, Turbo
//
// Each button carries "Lock" (the lock icon), "Selected" (the mark) and
// "Price/Text" (the price or "UNLOCKED"/"UPGRADED"); a colour also "Watch Ad", an
// upgrade "Limit-reached", "Levels/Level" and, when an ad pays it, "Watch Ad".
// Not enough cash opens the dialog whose confirm shows "Menu Canvas/Cash Panel"
// (see cash_panel.cpp).
#include "content/animated_panel.h"
#include "content/garage_scene.h"
#include "content/menu_panels.h"
#include "content/scene_data.h"
#include "content/ui_builders.h"

#include "garage/modification_color.h"
#include "garage/modification_upgrade.h"
#include "garage/modification_wheel.h"
#include "platform/log/log.h"
#include "platform/racing/car_catalogue.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "ui_animation/ui_press_effect.h"

#include <fmt/core.h>

#include <string>

namespace Content {

namespace {

using Engine::SceneObject;
using Listener = Engine::Event<>::Listener;

// What every shop button shows, as the shop's components find it.
struct Face {
  SceneObject* object = nullptr;
  Engine::UI::Image* image = nullptr;  // the swatch or the picture
  Engine::UI::Button* button = nullptr;
  Engine::UI::Image* lock = nullptr;
  SceneObject* selected = nullptr;
  SceneObject* price = nullptr;  // the price label's container
  Engine::UI::Label* priceText = nullptr;
};

class ShopLayout {
 public:
  ShopLayout(Engine::World& world, const SceneData& data) : world(world), data(data.At("Button")) {}

  // Button `index` of a row of `count`, centred on the row.
  Face MakeFace(SceneObject* row, const std::string& name, size_t index, size_t count,
                const std::string& sprite) {
    const float spacing = data.Number("Spacing");
    const Engine::Vec2 size = data.Vec2("Size");
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) / 2.0f) * spacing;
    Face f;
    f.image = MakeImage(world, name.c_str(), row, sprite, Engine::Color::White());
    f.object = f.image->GetSceneObject();
    Place(f.object, {x, 0}, size);
    f.button = f.object->AddComponent<Engine::UI::Button>();
    f.object->AddComponent<UIAnimation::UIPressEffect>();
    f.price = world.CreateObject("Price", f.object);
    Place(f.price, {0, -size.y * 0.35f}, {size.x, size.y * 0.3f});
    f.priceText = MakeLabel(world, f.price, "", data.Number("FontSize"));
    f.priceText->GetSceneObject()->SetName("Text");
    f.priceText->SetRaycastTarget(false);
    f.lock = MakeImage(world, "Lock", f.object, data.Text("LockSprite"), Engine::Color::White());
    Place(f.lock->GetSceneObject(), {size.x * 0.3f, size.y * 0.3f}, {40, 40});
    f.lock->SetRaycastTarget(false);
    // A corner mark, so the swatch stays visible under it.
    auto* mark = MakeImage(world, "Selected", f.object, data.Text("SelectedSprite"), Engine::Color::White());
    mark->SetRaycastTarget(false);
    f.selected = mark->GetSceneObject();
    Place(f.selected, {-size.x * 0.3f, size.y * 0.3f}, {40, 40});
    f.selected->SetActive(false);
    return f;
  }

  // A caption over the button's middle band (`y` as a share of its height).
  Engine::UI::Label* Caption(SceneObject* parent, const char* name, const std::string& text, float y = 0) {
    SceneObject* holder = world.CreateObject(name, parent);
    const Engine::Vec2 size = data.Vec2("Size");
    Place(holder, {0, size.y * y}, {size.x, size.y * 0.3f});
    Engine::UI::Label* label = MakeLabel(world, holder, text, data.Number("FontSize"));
    label->SetRaycastTarget(false);
    return label;
  }

  SceneObject* Row(SceneObject* window, const char* name, float y) {
    SceneObject* row = world.CreateObject(name, window);
    Place(row, {0, y}, {window->Rect().sizeDelta.x, data.Vec2("Size").y});
    return row;
  }

  Engine::World& world;
  SceneData data;
};

void BuildPaint(ShopLayout& layout, SceneObject* window, const SceneData& paint) {
  SceneObject* row = layout.Row(window, "Paint", paint.Number("Y"));
  auto* root = row->AddComponent<ColorModsRoot>();
  const size_t count = paint.Count("Colors");
  for (size_t i = 0; i < count; ++i) {
    const SceneData entry = paint.Item("Colors", i);
    const Face f = layout.MakeFace(row, entry.Text("Name"), i, count, paint.Text("Sprite"));
    auto* color = f.object->AddComponent<ModificationColor>();
    color->IsDefaultCarSlot = entry.Flag("DefaultCarSlot");
    color->PreviewImage = f.image;
    if (!color->IsDefaultCarSlot) color->pickedColor = entry.Color("Color");
    f.image->SetColor(color->pickedColor);
    color->colorPrice = static_cast<int32_t>(entry.Number("Price"));
    color->WatchAdToBuy = entry.Flag("WatchAd");
    color->WatchAdLabel = layout.Caption(f.object, "Watch Ad", "AD")->GetSceneObject()->Parent();
    color->PriceLabel = f.price;
    color->priceLabelText = f.priceText;
    color->priceImage = f.lock;
    color->selectedImage = f.selected;
    f.button->onClick.AddPersistentListener(Listener::Bind(color, &ModificationColor::OnClick));
    root->ColorButtons.emplace_back(color);
  }
}

void BuildWheels(ShopLayout& layout, SceneObject* window, const SceneData& wheels) {
  SceneObject* row = layout.Row(window, "Wheels", wheels.Number("Y"));
  const size_t count = Engine::Racing::CarCatalogue::Instance().Wheels.size();
  for (size_t i = 0; i < count; ++i) {
    const Face f = layout.MakeFace(row, fmt::format("Wheel {}", i), i, count, wheels.Text("Sprite"));
    layout.Caption(f.object, "Name", fmt::format("Wheel {}", i + 1));
    auto* wheel = f.object->AddComponent<ModificationWheel>();
    wheel->wheelIndex = static_cast<int32_t>(i);
    wheel->priceLabel = f.priceText;
    wheel->priceImage = f.lock;
    wheel->selectedImage = f.selected;
    f.button->onClick.AddPersistentListener(Listener::Bind(wheel, &ModificationWheel::OnClick));
  }
}

bool ParseClass(const std::string& name, UpgradeClass& out) {
  for (int c = 0; c <= static_cast<int>(UpgradeClass::Turbo); ++c)
    if (name == UpgradeClassName(static_cast<UpgradeClass>(c))) {
      out = static_cast<UpgradeClass>(c);
      return true;
    }
  return false;
}

void BuildUpgrades(ShopLayout& layout, SceneObject* window, const SceneData& upgrades) {
  SceneObject* row = layout.Row(window, "Upgrades", upgrades.Number("Y"));
  const size_t count = upgrades.Count("Items");
  for (size_t i = 0; i < count; ++i) {
    const SceneData entry = upgrades.Item("Items", i);
    UpgradeClass kind = UpgradeClass::Speed;
    if (!ParseClass(entry.Text("Class"), kind)) {
      Engine::Log::Error(
          fmt::format("[Shop] Shop-Scene: Upgrades.Items[{}].Class '{}' is not an upgrade; "
                      "the button is left out",
                      i, entry.Text("Class")));
      continue;
    }
    const Face f = layout.MakeFace(row, entry.Text("Name"), i, count, layout.data.Text("Sprite"));
    // The marker must be there when the component is created: it takes it then.
    layout.Caption(f.object, "Limit-reached", "MAX")->GetSceneObject()->Parent()->SetActive(false);
    Engine::UI::Label* level = layout.Caption(f.object, "Levels", entry.Text("Name"));
    level->GetSceneObject()->SetName("Level");
    auto* upgrade = f.object->AddComponent<ModificationUpgrade>();
    upgrade->upgradeClass = kind;
    upgrade->upgradePrice = static_cast<int32_t>(entry.Number("Price"));
    upgrade->BuyWithRewardedAd = entry.Flag("WatchAd");
    // The price label still shows the step's price; the mark says that an ad pays it.
    if (upgrade->BuyWithRewardedAd) layout.Caption(f.object, "Watch Ad", "AD", 0.3f);
    upgrade->priceLabel = f.priceText;
    upgrade->upgradeLevel = level;
    upgrade->priceImage = f.lock;
    f.button->onClick.AddPersistentListener(Listener::Bind(upgrade, &ModificationUpgrade::OnClick));
  }
}

}  // namespace

MenuPanel* BuildShopPanel(Engine::World& world, Engine::SceneObject* canvas, const Garage&) {
  const AnimatedPanel p = BuildAnimatedPanel(world, canvas, "Shop Panel", "Shop");
  const SceneData data = SceneData::Load("Shop-Scene");
  {
    // The components see their fields when they are created and enabled.
    Engine::World::LifecycleBatch batch(world);
    ShopLayout layout(world, data);
    BuildPaint(layout, p.window, data.At("Paint"));
    BuildWheels(layout, p.window, data.At("Wheels"));
    BuildUpgrades(layout, p.window, data.At("Upgrades"));
  }
  return p.panel;
}

}  // namespace Content
