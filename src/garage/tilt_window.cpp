/*
 * Each frame rebuilds the panel's rotation from the one captured at start and a smoothed pointer
 * offset, so the lean never accumulates.
 */
#include "garage/tilt_window.h"

#include "platform/engine/world.h"

#include <algorithm>

void TiltWindow::OnStart() {
  trans = GetSceneObject();
  start = trans->LocalRotation();
}

void TiltWindow::OnUpdate() {
  const Engine::World& world = GetWorld();
  const Engine::Vec2 pointer = world.input.PointerPosition();
  const float halfWidth = static_cast<float>(world.device.screenWidth) * 0.5f;
  const float halfHeight = static_cast<float>(world.device.screenHeight) * 0.5f;
  // A zero-sized screen leaves the panel where it is pointing.
  const float x = halfWidth > 0 ? std::clamp((pointer.x - halfWidth) / halfWidth, -1.0f, 1.0f) : 0.0f;
  const float y = halfHeight > 0 ? std::clamp((pointer.y - halfHeight) / halfHeight, -1.0f, 1.0f) : 0.0f;
  // The cap keeps a long frame from overshooting: a 0.1 s frame closes half the gap, one of 0.2 s
  // or more closes all of it.
  const float t = std::min(1.0f, 5.0f * world.time.deltaTime);
  rot = rot + (Engine::Vec2(x, y) - rot) * t;
  trans->SetLocalRotation(start * Engine::Math::Euler(-rot.y * Range.y, rot.x * Range.x, 0.0f));
}
