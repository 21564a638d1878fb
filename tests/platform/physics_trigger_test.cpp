/*
 * Tests how a trigger volume reports colliders that enter and leave it. The fixture places a gate
 * with a trigger box and a car outside it; each test moves, disables or destroys objects and then
 * steps the world, which is when overlaps are noticed. The volume's own event and the car's
 * listener write to one shared journal, so a single comparison checks both the messages and their
 * order.
 */
#include "common/world_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/trigger_volume.h"

#include <gmock/gmock.h>

namespace {

using Engine::SceneObject;
using Engine::Vec3;
using ::testing::ElementsAre;
using namespace Engine::Physics;

// Writes "enter:<other>" / "exit:<other>" for what its object is told.
class Recorder : public Engine::Component, public TriggerListener {
 public:
  explicit Recorder(std::vector<std::string>* journal) : journal(journal) {}
  void OnTriggerEnter(Collider& other) override {
    journal->push_back(GetSceneObject()->Name() + " enter:" + other.GetSceneObject()->Name());
  }
  void OnTriggerExit(Collider& other) override {
    journal->push_back(GetSceneObject()->Name() + " exit:" + other.GetSceneObject()->Name());
  }

 private:
  // Not owned; it points at the fixture's journal.
  std::vector<std::string>* journal;
};

// A 4 x 4 x 4 trigger at the origin; a car (sphere of radius 1) driving along x.
class Triggers : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    gate = Make("Gate");
    auto* box = gate->AddComponent<BoxCollider>();
    box->SetSize({4, 4, 4});
    box->SetIsTrigger(true);
    volume = gate->AddComponent<TriggerVolume>();
    // Only the car is written down, so other objects can enter the gate without changing the
    // expected journal.
    volume->onEnter.AddListener([this](Collider& c) {
      if (c.GetSceneObject()->CompareTag("Car")) journal.push_back("car entered");
    });
    car = Make("Car");
    car->SetTag("Car");
    car->SetPosition({-10, 0, 0});
    car->AddComponent<SphereCollider>()->SetRadius(1);
    car->AddComponent<Recorder>(&journal);
  }
  SceneObject* gate = nullptr;
  SceneObject* car = nullptr;
  TriggerVolume* volume = nullptr;
  std::vector<std::string> journal;
};

TEST_F(Triggers, EnteringAndLeavingAreToldOnceToBothSidesNamingTheOther) {
  Step();
  // The gate reaches from -2 to 2 and the car's radius is 1, so at -2.9 its front is at -1.9, just
  // inside.
  car->SetPosition({-2.9f, 0, 0});  // touching the face at x = -2
  Step();
  car->SetPosition({0, 0, 0});
  Step();
  // The second step inside adds no further enter, as the journal below confirms.
  EXPECT_EQ(volume->Inside().size(), 1u);
  car->SetPosition({10, 0, 0});
  Step();
  EXPECT_TRUE(volume->Inside().empty());
  EXPECT_THAT(journal, ElementsAre("car entered", "Car enter:Gate", "Car exit:Gate"));
}

TEST_F(Triggers, ACarThatStopsCountingLeavesAndADestroyedOneVanishesWithoutAnExit) {
  // The bus is never moved and counts as inside the gate together with the car.
  SceneObject* bus = Make("Bus");
  bus->AddComponent<SphereCollider>();
  int exits = 0;
  volume->onExit.AddListener([&](Collider&) { ++exits; });
  car->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(volume->Inside().size(), 2u);
  car->SetActive(false);  // the gate hears the exit; the car's own listener is off with it
  Step();
  EXPECT_EQ(exits, 1);
  W().Destroy(bus);
  // The count stays at 1 from the car's exit: the destroyed bus leaves the inside list without
  // raising one.
  Step(2);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(volume->Inside().empty());
  EXPECT_THAT(journal, ElementsAre("car entered", "Car enter:Gate"));
}

TEST_F(Triggers, TriggersDoNotEnterEachOtherNorCollidersOfTheirOwnObject) {
  SceneObject* zone = Make("Zone");  // a trigger overlapping the gate
  auto* zoneShape = zone->AddComponent<SphereCollider>();
  zoneShape->SetIsTrigger(true);
  zone->AddComponent<Recorder>(&journal);
  Step();
  EXPECT_TRUE(journal.empty());
  // With the zone moved far away, the gate's own new sphere is the one solid collider overlapping
  // the trigger. The move must not produce an exit either, since no enter was ever told.
  zone->SetPosition({50, 0, 0});
  gate->AddComponent<SphereCollider>();  // the gate's own solid part
  Step();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(volume->Inside().empty());
}

}  // namespace
