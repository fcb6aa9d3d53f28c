// The dialog kind: a dialog's caption height, size limits and client start,
// held by the control info itself. By name it only reads its sizes (design
// values); everything else is the base control's.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/model/prop_list.h"
#include "skin/model/skin_values.h"

// The "dialoginfo" attributes (skin/model/prop_list.h); the dialog keeps no
// property table of them (change index 0).
#define QVS_DIALOG_PROPS(PROP)                                \
  PROP(L"captionheight", 0, m_captionHeight, QVS_PT_VSIZE, 0) \
  PROP(L"clientstarty", 1, m_clientStartY, QVS_PT_VSIZE, 0)   \
  PROP(L"minwidth", 4, m_minWidth, QVS_PT_HSIZE, 0)           \
  PROP(L"maxwidth", 5, m_maxWidth, QVS_PT_HSIZE, 0)           \
  PROP(L"minheight", 6, m_minHeight, QVS_PT_VSIZE, 0)         \
  PROP(L"maxheight", 7, m_maxHeight, QVS_PT_VSIZE, 0)

QVS_PROP_BITS(QvsDialogProp, QVS_DIALOG_PROPS)

constexpr UINT kQvsTypeDialogRoot = 54;
constexpr UINT kQvsTypeDialog = 55;

class CQVSDialog : public CQVSCtrl {
 public:
  CQVSDialog(UINT type, DWORD objId, CQVSSet* set);
  CQVSDialog(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;
  const wchar_t* GetWindowClassName() override { return L"#32770"; }

  ULONGLONG m_ullDialogBits = 0;
  CQVSSizeValue m_captionHeight;  // 0x1, vertical
  CQVSSizeValue m_minWidth;       // 0x10, horizontal
  CQVSSizeValue m_maxWidth;       // 0x20, horizontal
  CQVSSizeValue m_minHeight;      // 0x40, vertical
  CQVSSizeValue m_maxHeight;      // 0x80, vertical
  CQVSSizeValue m_clientStartY;   // 0x2, vertical

 private:
  // The size of a name this class answers, with its bit; null for other names.
  CQVSSizeValue* FindSize(const wchar_t* name, ULONGLONG* bit);
};

class CQVSDialogRoot : public CQVSDialog {
 public:
  CQVSDialogRoot(DWORD objId, CQVSSet* set);
};
