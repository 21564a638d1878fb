/*
 * Searches the catalogue in order; the returned pointer holds only while AudioClipsCatalog is
 * unchanged.
 */
#include "audio/audio_manager.h"

const AudioClips* AudioManager::Find(std::string_view clipName) const {
  for (const AudioClips& entry : AudioClipsCatalog)
    if (entry.Name == clipName) return &entry;
  return nullptr;
}
