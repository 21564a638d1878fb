#pragma once
// The headless world fixture: a fresh World (current for the test's duration) with
// an in-memory store, 30 frames per second, and the log captured.
#include "platform/engine/world.h"
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <memory>

namespace Testing {

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture();
  ~WorldFixture() override;
  // The world goes before the test's own members, which its hooks may still use.
  void TearDown() override;

  Engine::World& W() { return *world; }
  Engine::SceneObject* Make(const char* name, Engine::SceneObject* parent = nullptr) {
    return world->CreateObject(name, parent);
  }
  void Step(int frames = 1) { world->Step(frames); }

  std::unique_ptr<Engine::World> world;
  Engine::LogCapture log;

 private:
  Engine::World* previous = nullptr;
};

}  // namespace Testing
