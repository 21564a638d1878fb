// A panel of 50 animated elements showing and hiding in a loop, frame by frame.
//
// Three Worlds hold the same 50 UI objects (each with an image) and are stepped
// in turn, one frame each per iteration, so that they share the machine's state:
//   Panel  a UIAnimator plays the 50 elements (anchored moves, scales, image fades
//          and fills, 0.40 to 0.89 s each), shows, waits, releases its locks,
//          hides, and so on; the back manager takes the locks
//   Raw    the same 50 tweens played straight on the scheduler, again and again
//   Idle   nothing moves: the frame loop's own cost for this scene
// Reported over the frames in which something moves: the median frame of each,
// the marginal cost per element (Panel - Idle) / 50 and per tween (Raw - Idle) /
// 50 and their ratio, the Panel World's heap allocations per frame while it
// animates, and those of starting a sequence (outside the frames).
#include "alloc_counter.h"
#include "app/back_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"
#include "platform/tween/scheduler.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/widget_tweens.h"
#include "platform/ui/image.h"
#include "ui_animation/ui_anim_anchor.h"
#include "ui_animation/ui_anim_image_fade.h"
#include "ui_animation/ui_anim_image_fill.h"
#include "ui_animation/ui_anim_scale.h"
#include "ui_animation/ui_animator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

namespace T = Engine::Tweens;
constexpr int kElements = 50;
constexpr int kFrames = 3000;  // per World; about 45 show/hide sequences of the panel

float DurationOf(int i) {
  return 0.4f + 0.01f * static_cast<float>(i);
}

struct Scene {
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  Engine::SceneObject* root = nullptr;
  std::vector<Engine::SceneObject*> objects;
  std::vector<Engine::UI::Image*> images;

  Scene() {
    Engine::World::SetCurrent(world.get());
    world->SetFrameTime(1.0f / 30.0f);
    root = world->CreateObject("Root", world->CreateObject("Panel"));
    for (int i = 0; i < kElements; ++i) {
      objects.push_back(world->CreateObject("Element", root));
      images.push_back(objects.back()->AddComponent<Engine::UI::Image>());
    }
  }
};

// Element i: an anchored move, a scale, an image fade or a fill, by i % 4.
UIAnimation::UITweenAnimBase* AddElement(Scene& s, int i) {
  Engine::SceneObject* o = s.objects[static_cast<size_t>(i)];
  UIAnimation::UITweenAnimBase* e = nullptr;
  switch (i % 4) {
    case 0: {
      auto* a = o->AddComponent<UIAnimation::UIAnimAnchor>();
      a->transRect = o;
      e = a;
      break;
    }
    case 1:
      e = o->AddComponent<UIAnimation::UIAnimScale>();
      break;
    case 2: {
      auto* f = o->AddComponent<UIAnimation::UIAnimImageFade>();
      f->image = s.images[static_cast<size_t>(i)];
      e = f;
      break;
    }
    default: {
      auto* f = o->AddComponent<UIAnimation::UIAnimImageFill>();
      f->image = s.images[static_cast<size_t>(i)];
      e = f;
      break;
    }
  }
  e->showVector = {10.0f * static_cast<float>(i), 40, 1};
  e->HideVector = {0, 0, 0.5f};
  e->showFloat = 1;
  e->HideFloat = 0;
  e->showDuration = e->HideDuration = DurationOf(i);
  e->showEase = T::Ease::OutCubic;
  e->HideEase = T::Ease::InCubic;
  return e;
}

// The Raw World's tween for element i, to `shown` or back.
T::TweenDef RawTween(Scene& s, int i, bool shown) {
  Engine::SceneObject* o = s.objects[static_cast<size_t>(i)];
  Engine::UI::Image* image = s.images[static_cast<size_t>(i)];
  const float d = DurationOf(i);
  switch (i % 4) {
    case 0:
      return T::AnchoredPosition(
          o, shown ? Engine::Vec2(10.0f * static_cast<float>(i), 40) : Engine::Vec2(0, 0), d);
    case 1:
      return T::LocalScale(o, shown ? 1.0f : 0.5f, d);
    case 2:
      return T::GraphicAlpha(image, shown ? 1.0f : 0.0f, d);
    default:
      return T::FillAmount(image, shown ? 1.0f : 0.0f, d);
  }
}

struct Samples {
  std::vector<double> ns;
  Samples() { ns.reserve(kFrames); }
  double Median() {
    if (ns.empty()) return 0;
    std::sort(ns.begin(), ns.end());
    return ns.size() % 2 ? ns[ns.size() / 2] : 0.5 * (ns[ns.size() / 2 - 1] + ns[ns.size() / 2]);
  }
};

template <class F>
double Timed(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

void BM_PanelOf50Elements_ShowHideLoop(benchmark::State& state) {
  Engine::Log::SetDefaultSinkEnabled(false);
  Scene idle, raw, panel;

  // The panel: the coordinator on an object that stays active, its root above the elements.
  Engine::World::SetCurrent(panel.world.get());
  panel.world->CreateObject("[BackManager]")->AddComponent<Qor::BackManager>();
  auto* animator = panel.root->Parent()->AddComponent<UIAnimation::UIAnimator>();
  animator->rootElement = panel.root;
  for (int i = 0; i < kElements; ++i)
    animator->lstElementsAnimations.emplace_back(AddElement(panel, i));
  int sequences = 0;
  animator->OnStartComplete.AddListener([&sequences] { ++sequences; });
  animator->OnHideComplete.AddListener([&sequences] { ++sequences; });
  bool showNext = true;
  int started = 0;  // sequences started; the next starts once the last has completed
  long long startAllocs = 0;

  int rawPending = 0;
  bool rawShown = false;
  auto rawSequence = [&] {
    rawShown = !rawShown;
    T::Scheduler& tweens = T::Of(*raw.world);
    for (int i = 0; i < kElements; ++i) {
      ++rawPending;
      tweens.Play(RawTween(raw, i, rawShown)
                      .SetEase(rawShown ? T::Ease::OutCubic : T::Ease::InCubic)
                      .SetOnComplete([&rawPending] { --rawPending; }));
    }
  };
  for (Scene* s : {&idle, &raw, &panel}) {
    Engine::World::SetCurrent(s->world.get());
    s->world->Step(2);  // everything created and started
  }

  Samples idleNs, rawNs, panelNs;
  long long panelAllocs = 0;
  for (auto _ : state) {
    Engine::World::SetCurrent(idle.world.get());
    idleNs.ns.push_back(Timed([&] { idle.world->Step(); }));

    Engine::World::SetCurrent(raw.world.get());
    if (rawPending == 0) rawSequence();
    rawNs.ns.push_back(Timed([&] { raw.world->Step(); }));

    Engine::World::SetCurrent(panel.world.get());
    if (sequences == started) {
      const long long before = BenchAlloc::count.load();
      if (showNext)
        animator->StartAnimation();
      else
        animator->HideAnimation();
      startAllocs += BenchAlloc::count.load() - before;
      showNext = !showNext;
      ++started;
    }
    const bool moving = animator->AnyAnimationActive();
    const long long before = BenchAlloc::count.load();
    const double ns = Timed([&] { panel.world->Step(); });
    if (moving) {
      panelAllocs += BenchAlloc::count.load() - before;
      panelNs.ns.push_back(ns);
    }
  }

  const double idleMedian = idleNs.Median(), rawMedian = rawNs.Median(), panelMedian = panelNs.Median();
  const double perElement = (panelMedian - idleMedian) / kElements;
  const double perTween = (rawMedian - idleMedian) / kElements;
  state.counters["panel_frame_us"] = panelMedian / 1e3;
  state.counters["raw_frame_us"] = rawMedian / 1e3;
  state.counters["idle_frame_us"] = idleMedian / 1e3;
  state.counters["ns_per_element"] = perElement;
  state.counters["ns_per_tween"] = perTween;
  state.counters["element_vs_tween"] = perTween > 0 ? perElement / perTween : 0;
  state.counters["allocs_per_moving_frame"] =
      panelNs.ns.empty() ? 0 : static_cast<double>(panelAllocs) / static_cast<double>(panelNs.ns.size());
  state.counters["allocs_per_sequence_start"] = started ? static_cast<double>(startAllocs) / started : 0;
  state.counters["sequences"] = sequences;
  state.counters["moving_frames"] = static_cast<double>(panelNs.ns.size());
  if (sequences < 2) state.SkipWithError("the panel never completed a sequence");

  for (Scene* s : {&panel, &raw, &idle}) {
    Engine::World::SetCurrent(s->world.get());
    s->world.reset();
  }
  Engine::World::SetCurrent(nullptr);
}

}  // namespace

BENCHMARK(BM_PanelOf50Elements_ShowHideLoop)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
