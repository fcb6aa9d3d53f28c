// The exports of the windowless progress bar (CQVSProgressLess): its range,
// position and step, all kept in its control skin. A handle that names no
// live windowless progress bar answers 0 (18 where a code is answered).
#pragma once

#include "skin/api/qvs_types.h"

// Writes both ends (either pointer may be null); the range width.
long qvsPBLGetRange(void* control, long* lower, long* upper);
// When lower is not below upper: 0 and nothing changes. Else both ends, the
// position limited to them; the range width.
long qvsPBLSetRange(void* control, long lower, long upper);
// One end without a check (the width may turn negative), the position
// limited again; the range width.
long qvsPBLSetRangeLower(void* control, long lower);
long qvsPBLSetRangeUpper(void* control, long upper);
long qvsPBLGetPos(void* control);
// The position limited to the range (the lower end first, then the upper);
// the skin is only written when it changes. The resulting position.
long qvsPBLSetPos(void* control, long position);
long qvsPBLOffsetPos(void* control, long delta);
long qvsPBLGetStep(void* control);
// The step stored; the step.
long qvsPBLSetStep(void* control, long step);
// The position moved by the step; the resulting position.
long qvsPBLStepIt(void* control);
