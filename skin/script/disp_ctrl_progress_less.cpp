// The windowless progress bar object's members, run on the bar's thread.
// Bounds, position and step live in the bar's control skin ("rangelower",
// "rangeupper", "pos", "step"); the bar limits the position to the range.
#include "skin/script/disp_ctrl_progress_less.h"

#include <cwchar>

#include "skin/controls/progress_skin.h"
#include "skin/wndless/progress_less.h"

QV_BEGIN_DISPATCH_MAP(CQVSDispProgressLess, CQVSDispWndLess)
QV_DISP_FUNCTION(CQVSDispProgressLess, L"setRange", JSSetRange, VT_I4, VTS_I4 VTS_I4)
QV_DISP_FUNCTION(CQVSDispProgressLess, L"stepIt", JSStepIt, VT_I4, VTS_NONE)
QV_DISP_PROPERTY_EX(CQVSDispProgressLess, L"lower", JSGetLower, JSSetLower, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispProgressLess, L"upper", JSGetUpper, JSSetUpper, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispProgressLess, L"pos", JSGetPos, JSSetPos, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispProgressLess, L"step", JSGetStep, JSSetStep, VT_I4)
QV_END_DISPATCH_MAP()

namespace {

constexpr ULONGLONG kBitStep = 0x20;

// A value of the bar's skin as text.
void SetValue(CQVSProgressLess* bar, const wchar_t* name, LONG value) {
  wchar_t text[16];
  swprintf(text, 16, L"%d", static_cast<int>(value));
  bar->SetSkinProp(name, text);
}

// The step as the skin wrote it (1 when it wrote none).
LONG StepOf(CQVSProgressLess* bar) {
  const CQVSProgress* skin = bar->GetProgressSkin();
  if (skin == nullptr) return 0;
  return (skin->m_ullProgressBits & kBitStep) ? skin->m_step.m_value : skin->m_step.m_scaled;
}

// One bound set; the position is limited to the range again.
LONG SetBound(CQVSProgressLess* bar, const wchar_t* name, LONG value) {
  SetValue(bar, name, value);
  bar->SetPos(bar->GetPos());
  return bar->GetRangeWidth();
}

}  // namespace

CQVSDispProgressLess::CQVSDispProgressLess(CQVSProgressLess* owner) : CQVSDispWndLess(owner) {}

template <class F>
LONG CQVSDispProgressLess::OnBar(const wchar_t* uiName, F&& work) {
  return OnUIThread(uiName, 0L, [&]() -> LONG {
    auto* bar = dynamic_cast<CQVSProgressLess*>(m_pOwner);
    return bar != nullptr ? static_cast<LONG>(work(bar)) : 0;
  });
}

LONG CQVSDispProgressLess::JSSetRange(LONG lower, LONG upper) {
  return OnBar(L"UISetRange", [&](CQVSProgressLess* bar) -> LONG {
    if (lower >= upper) return 0;
    SetValue(bar, L"rangelower", lower);
    return SetBound(bar, L"rangeupper", upper);
  });
}

LONG CQVSDispProgressLess::JSStepIt() {
  return OnBar(L"UIStepIt", [](CQVSProgressLess* bar) { return bar->SetPos(bar->GetPos() + StepOf(bar)); });
}

LONG CQVSDispProgressLess::JSGetLower() {
  return OnBar(L"UIGetLower", [](CQVSProgressLess* bar) { return bar->GetRangeLower(); });
}

void CQVSDispProgressLess::JSSetLower(LONG lower) {
  OnBar(L"UISetLower", [&](CQVSProgressLess* bar) { return SetBound(bar, L"rangelower", lower); });
}

LONG CQVSDispProgressLess::JSGetUpper() {
  return OnBar(L"UIGetUpper", [](CQVSProgressLess* bar) { return bar->GetRangeUpper(); });
}

void CQVSDispProgressLess::JSSetUpper(LONG upper) {
  OnBar(L"UISetUpper", [&](CQVSProgressLess* bar) { return SetBound(bar, L"rangeupper", upper); });
}

LONG CQVSDispProgressLess::JSGetPos() {
  return OnBar(L"UIGetPos", [](CQVSProgressLess* bar) { return bar->GetPos(); });
}

void CQVSDispProgressLess::JSSetPos(LONG pos) {
  OnBar(L"UISetPos", [&](CQVSProgressLess* bar) { return bar->SetPos(pos); });
}

LONG CQVSDispProgressLess::JSGetStep() {
  return OnBar(L"UIGetStep", [](CQVSProgressLess* bar) { return StepOf(bar); });
}

void CQVSDispProgressLess::JSSetStep(LONG step) {
  OnBar(L"UISetStep", [&](CQVSProgressLess* bar) {
    SetValue(bar, L"step", step);
    return StepOf(bar);
  });
}
