// The script object of one of the engine's own control windows ("skinctrl"):
// what every proxy's object offers, and the base the controls' own objects
// add their members to.
#pragma once

#include "skin/script/disp_pxy.h"

// In a class declaration: the members by which scripts delete, read and change a control's item by its id.
#define QVS_DISP_DECLARE_ITEM_MEMBERS()                                              \
  LONG JSDeleteItem(const wchar_t* id);                                              \
  IDispatch* JSGetItem(const wchar_t* id);                                           \
  BSTR JSGetItemText(const wchar_t* id, const wchar_t* part);                        \
  LONG JSSetItemText(const wchar_t* id, const wchar_t* text, const wchar_t* part);   \
  BSTR JSGetItemImage(const wchar_t* id, const wchar_t* part);                       \
  LONG JSSetItemImage(const wchar_t* id, const wchar_t* image, const wchar_t* part); \
  BSTR JSGetItemProp(const wchar_t* id, const wchar_t* name, const wchar_t* part);   \
  LONG JSSetItemProp(const wchar_t* id, const wchar_t* name, const wchar_t* value, const wchar_t* part);

class CQVSDispCtrl : public CQVSDispPxy {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispCtrl(CQVSWndPxy* owner) : CQVSDispPxy(owner) {}
  const wchar_t* GetTypeName() const override { return L"skinctrl"; }
};
