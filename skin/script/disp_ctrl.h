// The script object of one of the engine's own control windows ("skinctrl"):
// what every proxy's object offers, and the base the controls' own objects
// add their members to.
#pragma once

#include "skin/script/disp_pxy.h"

class CQVSDispCtrl : public CQVSDispPxy {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispCtrl(CQVSWndPxy* owner) : CQVSDispPxy(owner) {}
  const wchar_t* GetTypeName() const override { return L"skinctrl"; }
};
