// Which phase of the update cycle runs next. A handler that wants fresh GPS
// data soon names the phase it needs; the cycle goes on in order from there.
#pragma once

#include "cycle/gauge_state.h"

// The next update runs `phase`. The only writer of cyclePhase.
void ScheduleNextPhase(CyclePhase phase);
