# high builds on low; low reaches up into high, and platform into low.
set(MOTORWAY_LAYERS "low" "high: low")
