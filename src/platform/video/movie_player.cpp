/*
 * Times movies frame by frame instead of showing them and ends each request with an outcome. Play
 * either answers at once or sets up the one running movie. Tick then compares touches and unscaled
 * time on each later frame and calls Finish when either ends the movie. The three share the
 * playing flag, the elapsed time, the finger list and the pending result with its callback.
 */
#include "platform/video/movie_player.h"

#include "platform/engine/event_stream.h"
#include "platform/log/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine::Video {

const char* MovieOutcomeName(MovieOutcome outcome) {
  switch (outcome) {
    case MovieOutcome::Finished:
      return "finished";
    case MovieOutcome::Cancelled:
      return "cancelled";
    case MovieOutcome::NotFound:
      return "not found";
    case MovieOutcome::Refused:
      return "refused";
  }
  // Reached only by a value outside the enum.
  return "?";
}

namespace {

void ShowOutcome(const MovieRecord& record) {
  // Leaves before the text is formatted, so an outcome costs nothing when nobody listens.
  if (!EventStream::HasListeners()) return;
  EventStream::Emit(EventKind::Video, EventFields{{"text", fmt::format("movie '{}' {}", record.request.name,
                                                                       MovieOutcomeName(record.outcome))},
                                                  {"movie", record.request.name},
                                                  {"outcome", MovieOutcomeName(record.outcome)}});
}

}  // namespace

MoviePlayer::MoviePlayer(World& w) : world(w) {
  world.AddFrameSystem(this);
}

MoviePlayer::~MoviePlayer() {
  world.RemoveFrameSystem(this);
}

void MoviePlayer::AddMovie(std::string name, float lengthSeconds) {
  // An infinite length also becomes 0, since it would never be reached by the elapsed time.
  const double len = lengthSeconds >= 0.0f && std::isfinite(lengthSeconds) ? lengthSeconds : 0.0;
  for (Movie& m : movies)
    if (m.name == name) {
      // A name registered twice keeps one entry with the newer length. A movie already running is
      // not affected, because Play copied its length.
      m.length = len;
      return;
    }
  movies.push_back({std::move(name), len});
}

// The pointer goes into the movies vector, so it must not be kept across an AddMovie that may grow
// it.
const MoviePlayer::Movie* MoviePlayer::FindMovie(const std::string& name) const {
  for (const Movie& m : movies)
    if (m.name == name) return &m;
  return nullptr;
}

AsyncResult<MovieOutcome> MoviePlayer::Play(MovieRequest request,
                                            std::function<void(MovieOutcome)> onComplete) {
  MovieRecord record;
  record.request = std::move(request);
  record.startFrame = world.time.frameCount;
  record.startTime = world.time.realtimeSinceStartup;

  // requests that return at once
  const Movie* movie = FindMovie(record.request.name);
  if (!movie || playing) {
    const MovieOutcome outcome = movie ? MovieOutcome::Refused : MovieOutcome::NotFound;
    Log::Warning(movie ? "[MoviePlayer] '" + record.request.name +
                             "' requested while another movie plays; refused."
                       : "[MoviePlayer] No movie named '" + record.request.name + "' on the device.");
    // The request counts as over in the moment it was made: its end time equals its start time,
    // and the running movie's clock, fingers and result stay untouched.
    record.done = true;
    record.outcome = outcome;
    record.endTime = record.startTime;
    ShowOutcome(record);
    history.push_back(std::move(record));
    AsyncResult<MovieOutcome> result;
    result.Complete(outcome);
    if (onComplete) onComplete(outcome);
    return result;
  }

  // start playing
  playing = true;
  elapsed = 0;
  length = movie->length;
  startFrame = world.time.frameCount;
  fingersDown.clear();
  if (EventStream::HasListeners())
    EventStream::Emit(
        EventKind::Video,
        EventFields{{"text", fmt::format("movie '{}' playing for {:g} s{}", record.request.name, length,
                                         record.request.control == MovieControlMode::CancelOnTouch
                                             ? ", a touch cancels it"
                                             : "")},
                    {"movie", record.request.name},
                    {"outcome", "playing"}});
  for (int i = 0; i < world.input.TouchCount(); ++i)
    fingersDown.push_back(world.input.GetTouch(i).fingerId);
  // The record is moved away here, so the event above has to read the request first.
  history.push_back(std::move(record));
  current = AsyncResult<MovieOutcome>();
  currentCallback = std::move(onComplete);
  return current;
}

void MoviePlayer::Tick(World&) {
  // Skips the frame in which Play was called, so even a movie of length 0 ends on a later frame
  // and the caller holds the result before it completes.
  if (!playing || world.time.frameCount == startFrame) return;
  // a new finger on the screen
  const MovieControlMode control = history.back().request.control;
  std::vector<int> now;
  bool newTouch = false;
  for (int i = 0; i < world.input.TouchCount(); ++i) {
    const int finger = world.input.GetTouch(i).fingerId;
    now.push_back(finger);
    newTouch = newTouch || std::find(fingersDown.begin(), fingersDown.end(), finger) == fingersDown.end();
  }
  // The list is replaced, not extended, so a finger that lifts is forgotten. If finger 0 is held
  // at the start, lifts and returns, the list goes {0}, {}, and the return counts as new.
  fingersDown = std::move(now);
  if (control == MovieControlMode::CancelOnTouch && newTouch) {
    Finish(MovieOutcome::Cancelled);
    return;
  }
  // With a length of 1 and frames of 0.4 the sum goes 0.4, 0.8, 1.2, and the third frame finishes.
  // A cancelling touch in that same frame wins, as it was tested first.
  elapsed += world.time.unscaledDeltaTime;
  if (elapsed >= length) Finish(MovieOutcome::Finished);
}

void MoviePlayer::Finish(MovieOutcome outcome) {
  playing = false;
  MovieRecord& record = history.back();
  record.done = true;
  record.outcome = outcome;
  record.endTime = world.time.realtimeSinceStartup;
  ShowOutcome(record);
  // The callback may start the next movie: hand over the finished state first.
  AsyncResult<MovieOutcome> result = current;
  // Moved out and cleared before the call, because a Play inside the callback stores its own
  // callback in this member.
  std::function<void(MovieOutcome)> callback = std::move(currentCallback);
  currentCallback = nullptr;
  result.Complete(outcome);
  if (callback) callback(outcome);
}

}  // namespace Engine::Video
