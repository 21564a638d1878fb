# a and b name each other.
set(MOTORWAY_LAYERS "a: b" "b: a")
