// The script object of a pane window ("skinPaneCtrl"): its panes by id.
#pragma once

#include "skin/script/disp_ctrl.h"

class CQVSPaneCtrl;

class CQVSDispPaneCtrl : public CQVSDispCtrl {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispPaneCtrl(CQVSPaneCtrl* owner);
  const wchar_t* GetTypeName() const override { return L"skinPaneCtrl"; }

  // The element object of the pane with the id (an element path below the
  // pane container, else in the control's skin instance), with a reference
  // for the caller; null when there is none.
  IDispatch* JSGetPaneById(const wchar_t* id);
};
