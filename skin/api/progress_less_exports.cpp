// The windowless progress bar's exports: each looks the bar up and hands the
// work to it. Values beyond 32 bits are limited to them: the skin keeps ints.
#include "skin/api/progress_less_exports.h"

#include <algorithm>
#include <climits>

#include "skin/api/api_lookup.h"
#include "skin/windowless/progress_less.h"

namespace {

int Int(long value) { return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX)); }

// What an operation answers for the bar a handle names; 0 for no live bar.
template <class Operation>
long OnBar(void* control, Operation operation) {
  CQVSProgressLess* bar = QvsApiLiveCtrl<CQVSProgressLess>(control);
  return bar != nullptr ? operation(bar) : 0;
}

}  // namespace

long qvsPBLGetRange(void* control, long* lower, long* upper) {
  return OnBar(control, [&](CQVSProgressLess* bar) {
    if (lower != nullptr) *lower = bar->GetRangeLower();
    if (upper != nullptr) *upper = bar->GetRangeUpper();
    return bar->GetRangeWidth();
  });
}

long qvsPBLSetRange(void* control, long lower, long upper) {
  return OnBar(control, [&](CQVSProgressLess* bar) { return bar->SetRange(Int(lower), Int(upper)); });
}

long qvsPBLSetRangeLower(void* control, long lower) {
  return OnBar(control, [&](CQVSProgressLess* bar) { return bar->SetRangeLower(Int(lower)); });
}

long qvsPBLSetRangeUpper(void* control, long upper) {
  return OnBar(control, [&](CQVSProgressLess* bar) { return bar->SetRangeUpper(Int(upper)); });
}

long qvsPBLGetPos(void* control) {
  return OnBar(control, [](CQVSProgressLess* bar) { return bar->GetPos(); });
}

long qvsPBLSetPos(void* control, long position) {
  return OnBar(control, [&](CQVSProgressLess* bar) { return bar->SetPos(Int(position)); });
}

long qvsPBLOffsetPos(void* control, long delta) {
  return OnBar(control, [&](CQVSProgressLess* bar) { return bar->OffsetPos(Int(delta)); });
}

long qvsPBLGetStep(void* control) {
  return OnBar(control, [](CQVSProgressLess* bar) { return bar->GetStep(); });
}

long qvsPBLSetStep(void* control, long step) {
  return OnBar(control, [&](CQVSProgressLess* bar) { return bar->SetStep(Int(step)); });
}

long qvsPBLStepIt(void* control) {
  return OnBar(control, [](CQVSProgressLess* bar) { return bar->StepIt(); });
}
