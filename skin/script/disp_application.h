// The application object "skinapp", the scripts' global object: message
// boxes, skinned windows by title, the host's main window, and conversion
// between skin pixels and screen pixels. One per script engine.
#pragma once

#include "skin/script/disp_object.h"

class CQVSDispApplication : public CQVSDispObject {
  QV_DECLARE_DISPATCH_MAP()

 public:
  CQVSDispApplication() = default;
  const wchar_t* GetTypeName() const override { return L"skinapp"; }

  void JSAlert(const wchar_t* content);
  void JSAlert2(const wchar_t* content, const wchar_t* title);
  IDispatch* JSGetWindow(const wchar_t* title, const wchar_t* typeName);
  LONG JSOriginPixelToRealX(LONG x);
  LONG JSOriginPixelToRealY(LONG y);
  LONG JSRealPixelToOrginX(LONG x);
  LONG JSRealPixelToOrginY(LONG y);
  IDispatch* JSGetMainWindow();
  void JSSetMainWindow(IDispatch* value);
};
