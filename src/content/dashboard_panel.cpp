// The race's dashboard on the race canvas: the score at the top with the
// distance left of it and the speed right of it (the pause button sits in the
// top right corner, the controls along the bottom), the three streak panels down
// the sides, and under the score the time-attack clock or the bomb bar.
//
// Besides the display itself the dashboard object carries DashboardLink, which
// connects each announced player's slide requests to the display and writes what
// the dashboard shows on the timeline ("hud"): twice per second of race time and
// on every slide request, never per frame.
#include "content/race_scene.h"
#include "content/ui_builders.h"

#include "garage/dashboard_display.h"
#include "platform/engine/event_stream.h"
#include "platform/racing/player_handler.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

#include <cmath>
#include <string>

namespace Content {
namespace {

using Engine::Racing::PlayerHandler;
using Engine::Racing::StreakPanel;

const char* PanelName(StreakPanel panel) {
  switch (panel) {
    case StreakPanel::OppositeDirection:
      return "opposite direction";
    case StreakPanel::HighSpeed:
      return "high speed";
    case StreakPanel::Combo:
      return "combo";
  }
  return "unknown";
}

class DashboardLink : public Engine::Component {
 public:
  static constexpr double kHudInterval = 0.5;  // s of race time between two hud lines

  DashboardDisplay* display = nullptr;  // on the same object

 protected:
  void OnEnable() override { PlayerHandler::OnPlayerSpawned() += SpawnedTarget(); }
  void OnDisable() override { PlayerHandler::OnPlayerSpawned() -= SpawnedTarget(); }
  void OnDestroy() override { Disconnect(); }
  void RemapReferences(const ReferenceMap& map) override { map.Remap(display); }

  void OnLateUpdate() override {
    // after the display's own late update (it was added first): the labels hold this frame's texts
    PlayerHandler* p = player;
    if (!p || !display || !Engine::EventStream::HasListeners()) return;
    const auto mark = static_cast<int64_t>(std::floor(p->Model().Time() / kHudInterval));
    if (mark == lastMark && pendingSlide.empty()) return;
    lastMark = mark;
    Emit();
    pendingSlide.clear();
  }

 private:
  Engine::Delegate<PlayerHandler*>::Target SpawnedTarget() {
    return Engine::Delegate<PlayerHandler*>::Target::Bind(this, &DashboardLink::Connect);
  }
  using SlideDelegate = Engine::Delegate<StreakPanel, Engine::Delegate<>, bool>;
  SlideDelegate::Target SlideTarget() { return SlideDelegate::Target::Bind(this, &DashboardLink::Slide); }

  void Connect(PlayerHandler* spawned) {
    Disconnect();
    player = spawned;
    lastMark = -1;
    if (spawned) spawned->OnDisplayAnimation += SlideTarget();
  }
  void Disconnect() {
    if (PlayerHandler* p = player) p->OnDisplayAnimation -= SlideTarget();
    player = nullptr;
  }

  void Slide(StreakPanel panel, Engine::Delegate<> callback, bool isIn) {
    if (!display) return;
    const bool* running = panel == StreakPanel::Combo       ? &display->comboInAnimation
                          : panel == StreakPanel::HighSpeed ? &display->highSpeedInAnimation
                                                            : &display->oppositeDirectionInAnimation;
    const bool dropped = *running;
    display->DisplayAnimation(static_cast<DisplayAnimationType>(panel), std::move(callback), isIn);
    if (!pendingSlide.empty()) pendingSlide += ", ";
    pendingSlide += std::string(PanelName(panel)) + " panel " + (isIn ? "in" : "out") +
                    (dropped ? " dropped (a slide runs)" : "");
  }

  void Emit() {
    auto text = [](const Engine::UI::Label* label) { return label ? label->Text() : std::string(); };
    const DashboardDisplay& d = *display;
    std::string line = pendingSlide.empty() ? std::string() : pendingSlide + ": ";
    line += "score " + text(d.score) + " | speed " + text(d.speed) + " | distance " + text(d.distance) +
            " | high speed " + text(d.highSpeed) + " | opposite " + text(d.oppositeDirection) + " | combo " +
            text(d.combo);
    Engine::EventFields fields{{"score", text(d.score)},
                               {"speed", text(d.speed)},
                               {"distance", text(d.distance)},
                               {"highSpeed", text(d.highSpeed)},
                               {"oppositeDirection", text(d.oppositeDirection)},
                               {"combo", text(d.combo)}};
    if (d.timeLeft && d.timeLeft->GetSceneObject()->ActiveInHierarchy()) {
      line += " | time left " + text(d.timeLeft);
      fields.emplace_back("timeLeft", text(d.timeLeft));
    }
    if (d.bombRect && d.bombSlider && d.bombRect->ActiveInHierarchy()) {
      const float offset = d.bombRect->Rect().anchoredPosition.x - d.bombDefPos.x;
      const std::string bomb = Engine::Text::FormatFixed(d.bombSlider->Value(), 2);
      const std::string bar = std::to_string(std::lround(offset));  // whole units, never "-0"
      line += " | bomb " + bomb + " bar at " + bar;
      fields.emplace_back("bomb", bomb);
      fields.emplace_back("bombBar", bar);
    }
    if (!pendingSlide.empty()) fields.emplace_back("slide", pendingSlide);
    fields.emplace_back("text", line);
    Engine::EventStream::Emit(Engine::EventKind::Hud, fields);
  }

  Engine::Handle<PlayerHandler> player;
  int64_t lastMark = -1;     // the last half second of race time a line was written for
  std::string pendingSlide;  // slide requests of this frame, told with the next line
};

// A panel image at `position` holding a label of its own name; returns the label.
Engine::UI::Label* MakePanel(Engine::World& world, Engine::SceneObject* parent, const char* name,
                             const char* labelName, Engine::Vec2 position, Engine::Vec2 size) {
  Engine::UI::Image* panel = MakeImage(world, name, parent, "", Engine::Color(0.15f, 0.2f, 0.3f, 0.8f));
  Place(panel->GetSceneObject(), position, size);
  Engine::UI::Label* label = MakeLabel(world, panel->GetSceneObject(), "0", 40);
  label->GetSceneObject()->SetName(labelName);
  return label;
}

}  // namespace

DashboardDisplay* BuildDashboard(Engine::World& world, Engine::SceneObject* canvas) {
  Engine::World::LifecycleBatch batch(world);  // the display finds its panels when created
  Engine::SceneObject* root = world.CreateObject("Dashboard", canvas);
  Stretch(root);

  // always shown: on a 1920 x 1080 canvas, positions from its centre
  Engine::UI::Label* score = MakePanel(world, root, "Score Panel", "Score", {0, 480}, {360, 90});
  Engine::UI::Label* distance = MakePanel(world, root, "Distance Panel", "Distance", {-760, 480}, {320, 80});
  Engine::UI::Label* speed = MakePanel(world, root, "Speed Panel", "Speed", {600, 470}, {280, 90});

  // the streak panels: the left ones slide out to the left, the high-speed one to the right
  Engine::UI::Label* opposite =
      MakePanel(world, root, "Opposite Direction Panel", "Opposite Direction", {-760, 120}, {320, 80});
  Engine::UI::Label* combo = MakePanel(world, root, "Combo Panel", "Combo", {-760, 20}, {320, 80});
  Engine::UI::Label* highSpeed =
      MakePanel(world, root, "High Speed Panel", "High Speed", {760, 120}, {320, 80});

  // the modes' panels under the score: the time-attack clock, the bomb bar
  Engine::UI::Label* timeLeft = MakePanel(world, root, "Time Attack Panel", "Time Left", {0, 380}, {240, 80});
  Engine::SceneObject* bar = world.CreateObject("Bomb Bar", root);
  Place(bar, {0, 380}, {600, 36});
  MakeImage(world, "Fill", bar, "", Engine::Color(0.9f, 0.2f, 0.1f, 1));  // spread over the value's part
  auto* bombSlider = bar->AddComponent<Engine::UI::Slider>();
  bombSlider->SetInteractable(false);  // a gauge, not a control
  bombSlider->SetValueWithoutNotify(1);

  auto* display = root->AddComponent<DashboardDisplay>();
  display->score = score;
  display->timeLeft = timeLeft;
  display->combo = combo;
  display->speed = speed;
  display->distance = distance;
  display->highSpeed = highSpeed;
  display->oppositeDirection = opposite;
  display->bombSlider = bombSlider;
  auto* link = root->AddComponent<DashboardLink>();  // after the display: see its late update
  link->display = display;
  return display;
}

}  // namespace Content
