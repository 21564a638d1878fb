/*
 * Builds a tree of groups whose levels are set through exposed names and read back as a linear
 * gain. Each group is owned by its parent's child list, and the pointers handed out share
 * ownership of the mixer instead. Gain and Path walk the parent links on every call, so a level
 * change needs no update of the groups below.
 */
#include "platform/audio/audio_mixer.h"

#include "platform/audio/audio_system.h"
#include "platform/log/log.h"

#include <cmath>

namespace Engine::Audio {

std::string MixerGroup::Path() const {
  return parent ? parent->Path() + "/" + name : name;
}

float MixerGroup::Gain() const {
  float gain = 1.0f;
  // Levels add up in dB while gains multiply: a group at -6 dB under a master at -6 dB gives about
  // 0.501 * 0.501 = 0.251.
  for (const MixerGroup* g = this; g; g = g->parent) {
    if (g->levelDb <= kFloorDb) return 0.0f;
    gain *= std::pow(10.0f, g->levelDb / 20.0f);
  }
  return gain;
}

AudioMixer::AudioMixer(std::string mixerName, std::weak_ptr<AudioJournal> j)
    : name(std::move(mixerName)), journal(std::move(j)), master(std::make_unique<MixerGroup>()) {
  master->name = "Master";
  master->mixer = this;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(World& world, std::string name) {
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name), AudioSystem::Of(world).WeakJournal()));
}

std::shared_ptr<MixerGroup> AudioMixer::AddGroup(std::string groupName, const MixerGroup* parent) {
  MixerGroup* under = parent && parent->mixer == this ? const_cast<MixerGroup*>(parent) : master.get();
  if (parent && parent->mixer != this)
    Log::Warning("[AudioMixer] AddGroup: the parent of '" + groupName +
                 "' belongs to another mixer; added under " + name + "'s top group.");
  auto group = std::make_unique<MixerGroup>();
  group->name = std::move(groupName);
  group->mixer = this;
  group->parent = under;
  // Taken before the move empties the unique_ptr; the group itself stays at this address when the
  // child list grows.
  MixerGroup* raw = group.get();
  under->children.push_back(std::move(group));
  return Share(raw);
}

std::vector<std::shared_ptr<MixerGroup>> AudioMixer::FindMatchingGroups(std::string_view text) {
  std::vector<std::shared_ptr<MixerGroup>> found;
  std::vector<MixerGroup*> pending{master.get()};
  while (!pending.empty()) {
    MixerGroup* g = pending.back();
    pending.pop_back();
    if (g->Path().find(text) != std::string::npos) found.push_back(Share(g));
    // Pushed last to first, so that the first child is popped next: a group comes before its
    // children, and a child's whole branch before its next sibling.
    for (size_t i = g->children.size(); i-- > 0;)
      pending.push_back(g->children[i].get());
  }
  return found;
}

void AudioMixer::ExposeParameter(std::string parameter, const MixerGroup& group) {
  if (group.mixer != this) {
    Log::Warning("[AudioMixer] ExposeParameter: '" + parameter +
                 "' names a group of another mixer; not exposed.");
    return;
  }
  for (Exposed& e : exposed)
    if (e.name == parameter) {
      e.group = const_cast<MixerGroup*>(&group);
      return;
    }
  // The plain pointer is good for the mixer's life, since groups are added but never removed.
  exposed.push_back({std::move(parameter), const_cast<MixerGroup*>(&group)});
}

bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
  Exposed* target = nullptr;
  for (Exposed& e : exposed)
    if (e.name == parameter) target = &e;
  if (!target) {
    Log::Warning("[AudioMixer] " + name + " has no exposed parameter '" + std::string(parameter) + "'.");
    return false;
  }
  if (!std::isfinite(valueDb)) {
    Log::Warning("[AudioMixer] " + name + ": '" + std::string(parameter) + "' cannot be set to " +
                 std::to_string(valueDb) + " dB.");
    return false;
  }
  target->group->levelDb = valueDb;
  // The mixer does not keep the journal alive: once it is gone, the level still changes but
  // nothing is recorded.
  if (auto j = journal.lock()) {
    AudioEvent e;
    e.kind = AudioEventKind::SetLevel;
    e.source = name;
    e.parameter = std::string(parameter);
    e.volume = valueDb;
    e.group = target->group->Path();
    j->Add(std::move(e));
  }
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& valueDb) const {
  for (const Exposed& e : exposed)
    if (e.name == parameter) {
      valueDb = e.group->levelDb;
      return true;
    }
  // For an unknown name valueDb keeps the caller's value.
  return false;
}

}  // namespace Engine::Audio
