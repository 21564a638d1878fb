#pragma once
// The builders of the settings, the stage choice and the game's audio players,
// one file each.
#include "platform/engine/world.h"

class SettingsPanel;
class StagePanel;

namespace Content {

// audio_players.cpp: "Audio/UIAudio", "Audio/EnvironmentAudio", "Audio/VehiclesAudio"
// and "Audio/AudioSetting" of a scene, with the catalogues of the asset
// "Audio-Clips" listed for that scene, routed into the scene's mixer (GlobalRefs,
// built before): UI sounds to "Master/UI", ambience to "Master/Music/Ambient",
// vehicles to "Master/SFX".
void BuildAudioPlayers(Engine::World& world, const char* sceneName);

// settings_window.cpp: the settings rows in `window` ("<window>/Language/{English,
// Arabic}", "<window>/Effects/Slider", "<window>/Music/Slider", "<window>/Quality/
// {Low, Medium, High}", "<window>/Controls/{Buttons, Gyro, Steering}"), driven by a
// SettingsPanel on `host`, which must stay active so the stored levels are
// applied as the scene starts.
SettingsPanel* BuildSettingsWindow(Engine::World& world, Engine::SceneObject* host,
                                   Engine::SceneObject* window);

// stage_window.cpp: the weather row ("<window>/Weather/{Sunny, Night, Rainy}") and
// the maps of each weather ("<window>/Maps/<map>"), driven by a StagePanel on `window`.
StagePanel* BuildStageWindow(Engine::World& world, Engine::SceneObject* window);

}  // namespace Content
