// The script object of the engine's tool-bar window and its tab kind
// ("skinToolbar"): the tool bars' members (disp_ctrl_toolbar_body.h); its
// onchange function gets the window object and the names of the old and the
// new item.
#pragma once

#include "skin/script/disp_ctrl_toolbar_body.h"
#include "skin/windowed/bars/toolbar_core.h"

class CQVSDispToolbar : public CQVSDispToolbarBody<CQVSDispCtrl, CQVSToolbarCore<CQVSCtrlBase>, true> {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispToolbar(CQVSToolbarCore<CQVSCtrlBase>* owner) : CQVSDispToolbarBody(owner) {}
  const wchar_t* GetTypeName() const override { return L"skinToolbar"; }
};
