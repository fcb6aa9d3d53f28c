// The windowless progress bar's exports: each looks the bar up and hands the
// work to it. Values beyond 32 bits are limited to them: the skin keeps ints.
#include "skin/api/progress_less_exports.h"

#include <algorithm>
#include <climits>

#include "skin/api/api_lookup.h"
#include "skin/wndless/progress_less.h"

namespace {

CQVSProgressLess* Bar(void* control) { return QvsApiLiveCtrl<CQVSProgressLess>(control); }

int Int(long value) { return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX)); }

}  // namespace

long qvsPBLGetRange(void* control, long* lower, long* upper) {
  CQVSProgressLess* bar = Bar(control);
  if (bar == nullptr) return 0;
  if (lower != nullptr) *lower = bar->GetRangeLower();
  if (upper != nullptr) *upper = bar->GetRangeUpper();
  return bar->GetRangeWidth();
}

long qvsPBLSetRange(void* control, long lower, long upper) {
  CQVSProgressLess* bar = Bar(control);
  return bar != nullptr ? bar->SetRange(Int(lower), Int(upper)) : 0;
}

long qvsPBLSetRangeLower(void* control, long lower) {
  CQVSProgressLess* bar = Bar(control);
  return bar != nullptr ? bar->SetRangeLower(Int(lower)) : 0;
}

long qvsPBLSetRangeUpper(void* control, long upper) {
  CQVSProgressLess* bar = Bar(control);
  return bar != nullptr ? bar->SetRangeUpper(Int(upper)) : 0;
}

long qvsPBLGetPos(void* control) {
  CQVSProgressLess* bar = Bar(control);
  return bar != nullptr ? bar->GetPos() : 0;
}

long qvsPBLSetPos(void* control, long position) {
  CQVSProgressLess* bar = Bar(control);
  return bar != nullptr ? bar->SetPos(Int(position)) : 0;
}

long qvsPBLOffsetPos(void* control, long delta) {
  CQVSProgressLess* bar = Bar(control);
  return bar != nullptr ? bar->OffsetPos(Int(delta)) : 0;
}

long qvsPBLGetStep(void* control) {
  CQVSProgressLess* bar = Bar(control);
  return bar != nullptr ? bar->GetStep() : 0;
}

long qvsPBLSetStep(void* control, long step) {
  CQVSProgressLess* bar = Bar(control);
  return bar != nullptr ? bar->SetStep(Int(step)) : 0;
}

long qvsPBLStepIt(void* control) {
  CQVSProgressLess* bar = Bar(control);
  return bar != nullptr ? bar->StepIt() : 0;
}
