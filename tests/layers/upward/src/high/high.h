#pragma once
#include "low/low.h"
#include "platform/base.h"
#include <vector>
