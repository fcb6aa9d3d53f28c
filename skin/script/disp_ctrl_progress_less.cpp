// The windowless progress bar object's members, run on the bar's thread:
// the bar's own range, position and step operations, as the exports use them.
#include "skin/script/disp_ctrl_progress_less.h"

#include "skin/windowless/progress_less.h"

// Each row ties a script name to a member; a property row pairs its getter with its setter, and
// the values travel as VT_I4, the automation type that matches LONG.
QV_BEGIN_DISPATCH_MAP(CQVSDispProgressLess, CQVSDispWndLess)
QV_DISP_FUNCTION(CQVSDispProgressLess, L"setRange", JSSetRange, VT_I4, VTS_I4 VTS_I4)
QV_DISP_FUNCTION(CQVSDispProgressLess, L"stepIt", JSStepIt, VT_I4, VTS_NONE)
QV_DISP_PROPERTY_EX(CQVSDispProgressLess, L"lower", JSGetLower, JSSetLower, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispProgressLess, L"upper", JSGetUpper, JSSetUpper, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispProgressLess, L"pos", JSGetPos, JSSetPos, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispProgressLess, L"step", JSGetStep, JSSetStep, VT_I4)
QV_END_DISPATCH_MAP()

CQVSDispProgressLess::CQVSDispProgressLess(CQVSProgressLess* owner) : CQVSDispWndLess(owner) {}

// The thread change, the lookup of the bar and the empty result are settled here once for the
// members below. work has to return something that converts to LONG; the property setters let that
// result drop.
template <class F>
LONG CQVSDispProgressLess::OnBar(const wchar_t* uiName, F&& work) {
  // The work captures by reference, so it has to be finished before OnUIThread returns.
  return OnUIThread(uiName, 0L, [&]() -> LONG {
    // Looked up inside the work, so that m_pOwner is read on the bar's thread; a null owner stays
    // null through dynamic_cast and ends in 0.
    auto* bar = dynamic_cast<CQVSProgressLess*>(m_pOwner);
    return bar != nullptr ? static_cast<LONG>(work(bar)) : 0;
  });
}

LONG CQVSDispProgressLess::JSSetRange(LONG lower, LONG upper) {
  return OnBar(L"UISetRange", [&](CQVSProgressLess* bar) { return bar->SetRange(lower, upper); });
}

LONG CQVSDispProgressLess::JSStepIt() {
  return OnBar(L"UIStepIt", [](CQVSProgressLess* bar) { return bar->StepIt(); });
}

// A result of 0 can be the real bound or mean that there is no bar; the value alone doesn't tell
// which.
LONG CQVSDispProgressLess::JSGetLower() {
  return OnBar(L"UIGetLower", [](CQVSProgressLess* bar) { return bar->GetRangeLower(); });
}

void CQVSDispProgressLess::JSSetLower(LONG lower) {
  OnBar(L"UISetLower", [&](CQVSProgressLess* bar) { return bar->SetRangeLower(lower); });
}

LONG CQVSDispProgressLess::JSGetUpper() {
  return OnBar(L"UIGetUpper", [](CQVSProgressLess* bar) { return bar->GetRangeUpper(); });
}

void CQVSDispProgressLess::JSSetUpper(LONG upper) {
  OnBar(L"UISetUpper", [&](CQVSProgressLess* bar) { return bar->SetRangeUpper(upper); });
}

LONG CQVSDispProgressLess::JSGetPos() {
  return OnBar(L"UIGetPos", [](CQVSProgressLess* bar) { return bar->GetPos(); });
}

void CQVSDispProgressLess::JSSetPos(LONG pos) {
  OnBar(L"UISetPos", [&](CQVSProgressLess* bar) { return bar->SetPos(pos); });
}

LONG CQVSDispProgressLess::JSGetStep() {
  return OnBar(L"UIGetStep", [](CQVSProgressLess* bar) { return bar->GetStep(); });
}

void CQVSDispProgressLess::JSSetStep(LONG step) {
  OnBar(L"UISetStep", [&](CQVSProgressLess* bar) { return bar->SetStep(step); });
}
