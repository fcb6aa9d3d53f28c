// The script object of an engine control window ("skinctrl"): the proxy's
// members and nothing of its own. The objects of the control kinds derive
// from it.
#pragma once

#include "skin/script/disp_pxy.h"

class CQVSDispCtrl : public CQVSDispPxy {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispCtrl(CQVSWndPxy* owner) : CQVSDispPxy(owner) {}
  const wchar_t* GetTypeName() const override { return L"skinctrl"; }
};
