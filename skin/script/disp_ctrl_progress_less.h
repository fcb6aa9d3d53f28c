// The script object of the engine's windowless progress bar
// ("skinProgressLess"): its range, position and step, changed as the host's
// progress-bar operations change them.
#pragma once

#include "skin/script/disp_pxy.h"

class CQVSProgressLess;

class CQVSDispProgressLess : public CQVSDispWndLess {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispProgressLess(CQVSProgressLess* owner);
  const wchar_t* GetTypeName() const override { return L"skinProgressLess"; }

  // 0 and no change unless lower is below upper; else both bounds, the
  // position again (limited to the new range), and the span.
  LONG JSSetRange(LONG lower, LONG upper);
  // The position plus the step; the position now.
  LONG JSStepIt();
  LONG JSGetLower();
  // One bound without a check (the span may turn negative), the position again.
  void JSSetLower(LONG lower);
  LONG JSGetUpper();
  void JSSetUpper(LONG upper);
  LONG JSGetPos();
  void JSSetPos(LONG pos);
  LONG JSGetStep();
  void JSSetStep(LONG step);

 private:
  // Runs work(bar) on the bar's thread; `empty` without the bar.
  template <class F>
  LONG OnBar(const wchar_t* uiName, F&& work);
};
