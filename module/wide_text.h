// Text the 64-bit hosts' GPS module may hand over as UTF-16 only, made into
// the module's 8-bit text (Windows code page 1252).
#pragma once

#include <cstddef>

#include "sdk/gps_callbacks.h"

// Converts the null-ended UTF-16 `wide` into `field` of `capacity` bytes: each
// character the code page lacks (a surrogate pair counts as one) becomes '?'.
// A longer text is cut to the capacity.
void WideTextToCp1252(char* field, std::size_t capacity, const GPS_WCHAR* wide);
