// The script object of the engine's windowless button ("skinButtonLess"):
// its check state as a text.
#pragma once

#include "skin/script/disp_pxy.h"

class CQVSButtonLess;

class CQVSDispButtonLess : public CQVSDispWndLess {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispButtonLess(CQVSButtonLess* owner);
  const wchar_t* GetTypeName() const override { return L"skinButtonLess"; }

  // "unchecked", "checked" or "indeterminate" (empty for another state).
  BSTR JSGetState();
  // Sets the button skin's "buttonstate" to the text; its code.
  void JSSetState(const wchar_t* state);
};
