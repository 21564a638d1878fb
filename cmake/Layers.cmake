# The source folders of src/, bottom to top, each with the folders it builds on.
# This is the one list: the build adds and links the folders from it, and the
# layer check (cmake/CheckLayers.cmake, run with the tests) holds every #include
# in src/ to it. A folder may include its own headers, platform's, and those of
# the folders it names and everything they build on, nothing else. A folder may
# name only folders listed before it, so the links cannot form a cycle.
# platform is below all of them and includes no game header.
set(MOTORWAY_LAYERS
  "core"
  "crypto"
  "decals"
  "analytics: core"
  "settings: analytics"
  "localization: settings"
  "audio: settings"
  "app: settings"
  "ui_animation: app audio localization"
  "ads: ui_animation"
  "ads/huawei: ads"
  "rewards: ads"
  "garage: ads"
  "services: ads"
  "startup: services rewards garage ads/huawei"
  "content: startup crypto decals")
