// The script object of the engine's windowless tool bar and tab strip
// ("skinToolLess"): the tool bars' members (disp_ctrl_toolbar_body.h); its
// onchange function gets only the window object.
#pragma once

#include "skin/script/disp_ctrl_toolbar_body.h"
#include "skin/windowed/bars/toolbar_core.h"

class CQVSDispToolLess : public CQVSDispToolbarBody<CQVSDispWndLess, CQVSToolbarCore<CQVSWndless>, false> {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispToolLess(CQVSToolbarCore<CQVSWndless>* owner) : CQVSDispToolbarBody(owner) {}
  const wchar_t* GetTypeName() const override { return L"skinToolLess"; }
};
