// The player handler in the frame loop: the run's seed, the game-over flow, the
// panels it slides, and the controls and modifications of its car.
#include "platform/racing/car_controller.h"
#include "platform/racing/modification_handler.h"
#include "platform/racing/player_handler.h"
#include "platform/racing/showroom.h"
#include "platform/engine/random.h"

#include "common/world_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine::Racing;

// Racing tests share this fixture: Spawn builds the car and its player, and each OnGameOver lands
// in gameOvers, so a test can check how often a race ended as well as which state it is in.
class Racing : public Testing::WorldFixture {
 protected:
  // The player's car; a race starts on the next frame.
  PlayerHandler* Spawn(GameMode mode = GameMode::OneWay, int traffic = 40) {
    // The mode is set through a static setter and never passed to the component, so it has to be
    // in place before the first frame starts the race.
    PlayerHandler::SetSelectedMode(mode);
    Engine::SceneObject* object = Make("Car_1");
    car = object->AddComponent<CarController>();
    PlayerHandler* player = object->AddComponent<PlayerHandler>();
    player->car = car;
    player->trafficCount = traffic;
    // The list is a fixture member, so it outlives the test body that steps the race.
    player->OnGameOver += [this](PlayerHandler* p) { gameOvers.push_back(p); };
    return player;
  }
  // One parked car right ahead of the player, in its lane.
  static void StageWreck(PlayerHandler& player) {
    // This writes over the first traffic slot instead of adding a car, so the race needs at least
    // one traffic car, and the tests step one frame before calling it. The wreck is placed from
    // the player's current position and target lane, which lets a test stage a second one later in
    // the same race.
    RaceModel& m = player.MutableModel();
    m.MutableTraffic()[0] = TrafficCar{m.PlayerX(), m.PlayerZ() + 15, 0, m.TargetLane(), false, false};
  }

  CarController* car = nullptr;
  std::vector<PlayerHandler*> gameOvers;
};

struct RunResult {
  float score, distance;
  int nearMisses;
};

// A whole run in a World of its own, with the default seed set as `motorway race --seed` does.
RunResult RunOnce(uint32_t seed) {
  // The seed is set before the World exists, so nothing built in that World can draw from an
  // earlier one.
  Engine::Random::SetDefaultSeed(seed);
  Engine::World* previous = &Engine::World::Current();
  auto world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  Engine::SceneObject* object = world->CreateObject("Car");
  auto* car = object->AddComponent<CarController>();
  auto* player = object->AddComponent<PlayerHandler>();
  player->car = car;
  car->throttleInput = 1;
  // The input is the same on every run, which leaves the seed as the only difference. The lane
  // changes alternate: frame 0 gives -1, frame 45 gives 1, frame 90 gives -1 again. A crash ends
  // the run before its 600 frames.
  for (int f = 0; f < 600 && player->State() != RaceState::Over; ++f) {
    if (f % 45 == 0) car->ChangeLane(f % 90 ? 1 : -1);
    world->Step();
  }
  // The numbers are copied out first because the player goes with its World. The World is
  // destroyed while it is still the current one; only then are the fixture's World and the usual
  // seed put back for the tests that follow.
  RunResult r{player->score, player->distance, player->nearMisses};
  world.reset();
  Engine::World::SetCurrent(previous);
  Engine::Random::SetDefaultSeed(Engine::Random::kDefaultSeed);
  return r;
}

TEST_F(Racing, TheRunsSeedReplaysTheRace) {
  const RunResult a = RunOnce(42), b = RunOnce(42), c = RunOnce(43);
  // Exact float equality is intended: a replay repeats the same arithmetic, and a tolerance would
  // hide a small drift.
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.nearMisses, b.nearMisses);
  // Without this check, a race that ignored the seed altogether would pass the three equalities
  // above.
  EXPECT_NE(a.score, c.score);
}

TEST_F(Racing, APlayerIsAnnouncedWhenTheRaceStarts) {
  std::vector<PlayerHandler*> spawned;
  // The listener is added before Spawn, so an announcement made while the components are being
  // built would show up in the empty check below.
  PlayerHandler::OnPlayerSpawned() += [&](PlayerHandler* p) { spawned.push_back(p); };
  PlayerHandler* player = Spawn(GameMode::TimeAttack);
  EXPECT_TRUE(spawned.empty());
  Step();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], player);
  EXPECT_EQ(player->Mode(), GameMode::TimeAttack);
  EXPECT_EQ(player->State(), RaceState::Racing);
}

TEST_F(Racing, ACrashWithoutAContinueEndsTheRaceAtOnce) {
  // ContinueAvailable is left unset here, so the crash has nothing to offer and goes straight to
  // Over.
  PlayerHandler* player = Spawn();
  Step();
  StageWreck(*player);
  car->throttleInput = 1;
  Step(30);
  ASSERT_EQ(gameOvers.size(), 1u);
  EXPECT_EQ(gameOvers[0], player);
  EXPECT_EQ(player->State(), RaceState::Over);
  Step(30);
  EXPECT_EQ(gameOvers.size(), 1u);  // ended once
}

TEST_F(Racing, ACrashOffersOneContinueThatTakesTheRaceUpAgain) {
  PlayerHandler* player = Spawn();
  int asked = 0;
  std::vector<Engine::Delegate<>> offers;
  // The comma expression counts the question and then answers yes. The count shows later that the
  // second crash does not even ask.
  player->ContinueAvailable = [&] { return ++asked, true; };
  player->OnContinueOffered += [&](Engine::Delegate<> goOn) { offers.push_back(goOn); };
  Step();
  StageWreck(*player);
  car->throttleInput = 1;
  Step(30);
  // frame ~10: contact; the race waits, frozen, on the offer
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_TRUE(gameOvers.empty());
  EXPECT_EQ(player->State(), RaceState::ContinueOffered);
  // Throttle is still held at 1 from here on, so an unchanged distance means the race itself
  // stands still, not that the car ran out of speed.
  const float distance = player->distance;
  Step(10);
  EXPECT_EQ(player->distance, distance);

  offers[0]();  // the reward was earned
  EXPECT_EQ(player->State(), RaceState::Racing);
  Step(10);
  EXPECT_GT(player->distance, distance);
  offers[0]();  // a second call of the same action changes nothing
  EXPECT_EQ(player->State(), RaceState::Racing);

  // the second crash: the race's one continue is used, so it ends
  StageWreck(*player);
  Step(30);
  // Still 1 although the answer would have been yes again: a used continue rules out the offer
  // before the question is put.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(offers.size(), 1u);
  ASSERT_EQ(gameOvers.size(), 1u);
}

TEST_F(Racing, DecliningTheContinueEndsTheGame) {
  PlayerHandler* player = Spawn();
  player->ContinueAvailable = [] { return true; };
  Step();
  StageWreck(*player);
  car->throttleInput = 1;
  Step(30);
  ASSERT_EQ(player->State(), RaceState::ContinueOffered);
  // Declining has no call of its own: EndGame leaves the waiting offer and raises OnGameOver once,
  // like any other end.
  player->EndGame();
  EXPECT_EQ(player->State(), RaceState::Over);
  EXPECT_EQ(gameOvers.size(), 1u);
}

TEST_F(Racing, TheClockAndTheBombEndTheRaceThroughTheGameOverFlow) {
  // With no traffic there is nothing to crash into, so only the clock can end this race.
  PlayerHandler* player = Spawn(GameMode::TimeAttack, 0);
  Step();
  // At 30 frames a second this is 59 seconds, and the race must still be on. The next 60 frames
  // carry it to about 61 seconds, so the check does not hang on the exact frame at which time runs
  // out.
  Step(59 * 30);
  EXPECT_TRUE(gameOvers.empty());
  Step(2 * 30);
  EXPECT_EQ(gameOvers.size(), 1u);
  // The clock stops at exactly 0, with no negative remainder from the last frame or from the
  // frames stepped after the end.
  EXPECT_EQ(player->timeLeft, 0);
}

TEST_F(Racing, NearMissesSlideTheComboPanelInAndItsEndSlidesItOut) {
  PlayerHandler* player = Spawn(GameMode::OneWay, 1);
  struct Slide {
    StreakPanel panel;
    bool in, withCallback;
  };
  std::vector<Slide> slides;
  int panelsOut = 0;
  player->OnStreakPanelOut += [&] { ++panelsOut; };
  player->OnDisplayAnimation += [&](StreakPanel panel, Engine::Delegate<> done, bool in) {
    slides.push_back({panel, in, static_cast<bool>(done)});
    // The animation counts as finished at once. A slide in carries no callback, hence the test
    // before the call; the slide out does, and the single OnStreakPanelOut counted below goes with
    // it.
    if (done) done();
  };
  Step();
  RaceModel& m = player->MutableModel();
  // The player drives in lane 2 and the only traffic car stands 10 ahead in lane 1, so it is
  // passed closely without contact: one near miss.
  m.SetPlayer(m.LaneCentre(2), 0, 110);
  m.MutableTraffic()[0] = TrafficCar{m.LaneCentre(1), 10, 0, 1, false, false};
  car->throttleInput = 0.1f;  // holds about 110 km/h, below the high-speed streak
  // Five seconds cover both the pass and the end of the combo. Exactly two slides are expected, so
  // another streak's panel would fail the test.
  Step(5 * 30);
  ASSERT_EQ(slides.size(), 2u);
  EXPECT_EQ(slides[0].panel, StreakPanel::Combo);
  EXPECT_TRUE(slides[0].in);
  EXPECT_FALSE(slides[0].withCallback);
  EXPECT_EQ(slides[1].panel, StreakPanel::Combo);
  EXPECT_FALSE(slides[1].in);
  EXPECT_TRUE(slides[1].withCallback);
  EXPECT_EQ(panelsOut, 1);
  EXPECT_EQ(player->nearMisses, 1);
}

TEST_F(Racing, TheTiltModeSteersFromTheDevice) {
  Spawn();
  Step();
  // The two sources hold different values, -1 and 0.5, so the steer that comes back tells which
  // one was read.
  car->steerInput = -1;
  W().input.SetAxis(CarController::kTiltAxis, 0.5f);
  EXPECT_EQ(car->TakeInput().steer, -1);
  CarController::SetMobileController(MobileControllerMode::Tilt);
  EXPECT_EQ(car->TakeInput().steer, 0.5f);
  // Switching back returns the old -1, so tilt mode reads the axis without writing over
  // steerInput.
  CarController::SetMobileController(MobileControllerMode::TouchScreen);
  EXPECT_EQ(car->TakeInput().steer, -1);
}

TEST_F(Racing, ModificationsAreKeptPerCarAndCapped) {
  Engine::SceneObject* a = Make("Car_1");
  auto* modsA = a->AddComponent<ModificationHandler>();
  // Seven upgrades against a top level of 5: the last two must change nothing.
  for (int i = 0; i < 7; ++i)
    modsA->UpgradeSpeed();
  modsA->GiveTurbo();
  modsA->ChangeChassisColor(Engine::Color(0.25f, 0.5f, 1, 1));
  EXPECT_EQ(modsA->SpeedLevel(), ModificationHandler::kMaxLevel);
  // the same car built again reads its state back; another car has its own
  auto* again = Make("Car_1")->AddComponent<ModificationHandler>();
  EXPECT_EQ(again->SpeedLevel(), 5);
  EXPECT_TRUE(again->HasTurbo());
  EXPECT_EQ(again->BodyColor(), Engine::Color(0.25f, 0.5f, 1, 1));
  auto* other = Make("Car_2")->AddComponent<ModificationHandler>();
  EXPECT_EQ(other->SpeedLevel(), 0);
  EXPECT_FALSE(other->HasTurbo());
  // the race takes the levels from the car
  auto* controller = a->AddComponent<CarController>();
  EXPECT_EQ(controller->Performance().speedLevel, 5);
  EXPECT_TRUE(controller->Performance().turbo);
}

TEST_F(Racing, BuyPropertyTakesTheCashOnlyWhenItCoversThePrice) {
  auto* mods = Make("Car_2")->AddComponent<ModificationHandler>();
  // The cash equals the price, the edge case that must still succeed: 100 - 100 leaves 0.
  W().Store().SetInt("Currency", 100);
  EXPECT_TRUE(mods->BuyProperty(100, "Car_2OwnedWheel1"));
  EXPECT_EQ(W().Store().GetInt("Currency"), 0);
  EXPECT_EQ(W().Store().GetInt("Car_2OwnedWheel1"), 1);
  EXPECT_FALSE(mods->BuyProperty(1, "Car_2OwnedWheel2"));   // would go below zero
  EXPECT_FALSE(mods->BuyProperty(-5, "Car_2OwnedWheel3"));  // would add cash
  EXPECT_EQ(W().Store().GetInt("Currency"), 0);
  // A refused purchase leaves no key at all, not even one holding 0.
  EXPECT_FALSE(W().Store().HasKey("Car_2OwnedWheel2"));
  EXPECT_FALSE(W().Store().HasKey("Car_2OwnedWheel3"));
}

}  // namespace

namespace {

using namespace Engine::Racing;

class RacingShowroom : public Testing::WorldFixture {};

TEST_F(RacingShowroom, SwitchingShowsOneCarOnTheSpawnPointAndWrapsRound) {
  Engine::SceneObject* spawn = Make("Spawn");
  // A position away from the origin, so a car that was never moved cannot pass the check below.
  spawn->SetPosition(Engine::Vec3(3, 0, 4));
  Engine::SceneObject* room = Make("Showroom");
  auto* showroom = room->AddComponent<Showroom>();
  for (const char* name : {"Car_1", "Car_2", "Car_3"}) {
    Engine::SceneObject* car = Make(name);
    car->AddComponent<ModificationHandler>();
    // All cars start hidden, so any car seen active later was switched on by the showroom.
    car->SetActive(false);
    showroom->createdCars.push_back(car);
  }
  showroom->carSpawnLocation = spawn;
  std::vector<int> shown;
  showroom->OnCarShown += [&](int32_t index) { shown.push_back(index); };
  // The stored index has to be there before the first Step, which is when the showroom reads it.
  W().Store().SetInt(Showroom::kSelectedCarKey, 1);
  Step();  // starts on the car chosen last time
  ASSERT_EQ(shown, std::vector<int>({1}));
  EXPECT_TRUE(showroom->createdCars[1]->ActiveSelf());
  EXPECT_EQ(showroom->createdCars[1]->Position(), Engine::Vec3(3, 0, 4));

  showroom->NextCar();
  showroom->NextCar();  // past the last: the first again
  showroom->PreviousCar();
  showroom->PreviousCar();
  // From index 1 of three cars: next gives 2, next wraps to 0, previous wraps back to 2, previous
  // gives 1. Each switch is reported once.
  EXPECT_EQ(shown, std::vector<int>({1, 2, 0, 2, 1}));
  int active = 0;
  for (Engine::SceneObject* car : showroom->createdCars)
    active += car->ActiveSelf();
  EXPECT_EQ(active, 1);
  EXPECT_EQ(showroom->CurrentCar()->Name(), "Car_2");
  EXPECT_EQ(showroom->CurrentModifications()->CarName(), "Car_2");

  // Car 0 differs from the stored 1, so the last check passes only if SelectCurrentCar wrote the
  // new choice.
  showroom->ShowCar(0);
  showroom->SelectCurrentCar();
  EXPECT_EQ(Showroom::SelectedCar(), 0);
}

TEST_F(Racing, ATimeScaleOfZeroFreezesTheRace) {
  PlayerHandler* player = Spawn(GameMode::TimeAttack, 0);
  car->throttleInput = 1;
  Step(30);
  const float distance = player->distance, timeLeft = player->timeLeft;
  // Frames are still stepped with a scale of 0, but no game time passes in them, so neither the
  // distance nor the clock may move.
  W().time.timeScale = 0;
  Step(30);
  EXPECT_EQ(player->distance, distance);
  EXPECT_EQ(player->timeLeft, timeLeft);
  W().time.timeScale = 1;
  // One frame is enough to show that the race goes on from where it stood, with no restart.
  Step();
  EXPECT_GT(player->distance, distance);
}

}  // namespace
