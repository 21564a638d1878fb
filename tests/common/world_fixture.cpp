/*
 * Makes a fresh world current for each test, and restores the previous one after the new world is
 * destroyed.
 */
#include "common/world_fixture.h"

namespace Testing {

WorldFixture::WorldFixture() {
  Engine::Log::SetDefaultSinkEnabled(false);
  previous = Engine::World::HasCurrent() ? &Engine::World::Current() : nullptr;
  world = std::make_unique<Engine::World>();
  Engine::World::SetCurrent(world.get());
  world->SetFrameTime(1.0f / 30.0f);
}

void WorldFixture::TearDown() {
  world.reset();
}

WorldFixture::~WorldFixture() {
  // Does nothing when TearDown has already run.
  world.reset();
  Engine::World::SetCurrent(previous);
}

}  // namespace Testing
