#include "ui_animation/ui_animator.h"
