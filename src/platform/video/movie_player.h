#pragma once
// MoviePlayer: full-screen movie playback of one World. Headless: a request is
// recorded, then "plays" for the movie's length in real time (a time scale of 0
// does not hold it) and returns its outcome, through an AsyncResult that a
// routine awaits (co_await Wait::For(result)) and an optional completion callback.
//
// With CancelOnTouch a touch that begins on the screen while the movie plays
// cancels it (a finger already down when playback starts does not); with Hidden
// nothing does. The movies on the device are registered by file name with their
// lengths; a request for an unknown movie, or one made while another plays,
// returns at once (NotFound, Refused) with a warning line, as the device's player
// returns at once when it cannot play. Each start and outcome goes out on the
// event stream as a "video" event.
#include "platform/engine/routine.h"
#include "platform/engine/world.h"
#include "platform/math/math.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Video {

enum class MovieScalingMode { None, AspectFit, AspectFill, Fill };
enum class MovieControlMode { CancelOnTouch, Hidden };
enum class MovieOutcome { Finished, Cancelled, NotFound, Refused };
const char* MovieOutcomeName(MovieOutcome outcome);

struct MovieRequest {
  std::string name;  // file name with its extension
  Color background = Color::Black();
  MovieControlMode control = MovieControlMode::Hidden;
  MovieScalingMode scaling = MovieScalingMode::AspectFit;
};

struct MovieRecord {
  MovieRequest request;
  int64_t startFrame = 0;
  double startTime = 0;  // real seconds since start
  double endTime = 0;
  bool done = false;
  MovieOutcome outcome = MovieOutcome::Finished;
};

class MoviePlayer final : public WorldExtension, private FrameSystem {
 public:
  explicit MoviePlayer(World& world);
  ~MoviePlayer() override;
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;
  static MoviePlayer& Of(World& world) { return world.Extension<MoviePlayer>(); }

  // A negative or NaN length is taken as 0 (the movie ends at the next frame).
  void AddMovie(std::string name, float lengthSeconds);

  AsyncResult<MovieOutcome> Play(MovieRequest request, std::function<void(MovieOutcome)> onComplete = {});
  bool IsPlaying() const { return playing; }
  // Every request, oldest first.
  const std::vector<MovieRecord>& History() const { return history; }

 private:
  struct Movie {
    std::string name;
    double length;
  };
  void Tick(World&) override;
  void Finish(MovieOutcome outcome);
  const Movie* FindMovie(const std::string& name) const;

  World& world;
  std::vector<Movie> movies;
  std::vector<MovieRecord> history;
  bool playing = false;
  double elapsed = 0;
  double length = 0;
  int64_t startFrame = 0;
  std::vector<int> fingersDown;  // touches seen during playback, to tell a new one from a held one
  AsyncResult<MovieOutcome> current;
  std::function<void(MovieOutcome)> currentCallback;
};

}  // namespace Engine::Video
