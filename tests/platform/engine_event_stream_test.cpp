// The event stream as the runtime's timeline sees it: fields emitted without JSON
// arrive as one JSON object, and the audio journal and the movie player show what
// would have been heard and seen.
#include "common/world_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_emitter.h"
#include "platform/engine/event_stream.h"
#include "platform/video/movie_player.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Records each event as its kind, a space and its fields as JSON text, so that a test can compare
// the whole stream in order.
class EventStreamTest : public Testing::WorldFixture {
 protected:
  EventStreamTest() {
    listener = Engine::EventStream::AddListener([this](std::string_view kind, const nlohmann::json& fields) {
      seen.push_back(std::string(kind) + " " + fields.dump());
    });
  }
  // The stream is reached through static calls and the listener writes to `seen` through `this`,
  // so it must be removed before this object is gone.
  ~EventStreamTest() override { Engine::EventStream::RemoveListener(listener); }
  int listener = 0;
  std::vector<std::string> seen;
};

TEST_F(EventStreamTest, FieldsBecomeOneJsonObjectOfTheirTypes) {
  Engine::EventStream::Emit(
      Engine::EventKind::Scene,
      Engine::EventFields{{"text", "up"}, {"count", 3}, {"share", 0.5}, {"fresh", true}});
  // The keys come out alphabetically, not in the order emitted, because nlohmann::json keeps
  // object members sorted by default.
  EXPECT_THAT(seen, ElementsAre(R"(scene {"count":3,"fresh":true,"share":0.5,"text":"up"})"));
}

TEST_F(EventStreamTest, AudioAndVideoShowWhatWouldBeHeardAndSeen) {
  auto* emitter = Make("UI")->AddComponent<Engine::Audio::SoundEmitter>();
  emitter->SetPlayOnStart(false);
  emitter->PlayOneShot(Engine::Audio::SoundClip::Create("Click", 0.1f), 1.0f);
  Step(3);  // the click ends
  auto& player = Engine::Video::MoviePlayer::Of(W());
  player.AddMovie("intro.mp4", 0.1f);
  player.Play({"intro.mp4"});
  player.Play({"intro.mp4"});  // refused while the first plays
  // The movie's 0.1 s needs 3 frames, and its finished event must come before the next Play is
  // answered.
  Step(4);
  player.Play({"missing.mp4"});
  // Audio and video share the stream, so their events stand in the order they happened. The
  // refused Play does not restart or queue the movie: one finished event follows, not two.
  EXPECT_THAT(
      seen,
      ElementsAre(
          R"(audio {"action":"one-shot","clip":"Click","source":"UI","text":"one-shot  UI  clip=Click scale=1.00 pitch=1.00"})",
          R"(audio {"action":"end","clip":"Click","source":"UI","text":"end  UI  clip=Click"})",
          R"(video {"movie":"intro.mp4","outcome":"playing","text":"movie 'intro.mp4' playing for 0.1 s"})",
          R"(video {"movie":"intro.mp4","outcome":"refused","text":"movie 'intro.mp4' refused"})",
          R"(video {"movie":"intro.mp4","outcome":"finished","text":"movie 'intro.mp4' finished"})",
          R"(video {"movie":"missing.mp4","outcome":"not found","text":"movie 'missing.mp4' not found"})"));
}

}  // namespace
