// The edit kind: the edit data shared by the edit and rich-edit control infos
// and the edit control element (margins, line mode, masking, digits-only
// filter and the prompt shown while the box is empty), the infos of "edit" and
// "richedit" windows, the document root and the element.
#pragma once

#include "skin/ctrlskins/kind_props.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/model/prop_list.h"
#include "skin/model/skin_values.h"

class CQVSResFont;

constexpr UINT kQvsTypeEditRoot = 56;
constexpr UINT kQvsTypeEdit = 57;
constexpr UINT kQvsTypeRichEdit = 74;
constexpr UINT kQvsTypeEditElm = 25;

// The edit data's properties known by name (skin/model/prop_list.h).
#define QVS_EDIT_PROPS(PROP)                              \
  PROP(L"marginleft", 0, m_marginLeft, QVS_PT_HSIZE, 1)   \
  PROP(L"marginright", 1, m_marginRight, QVS_PT_HSIZE, 1) \
  PROP(L"multiline", 3, m_bMultiline, VT_BOOL, 2)         \
  PROP(L"readonly", 2, m_bReadOnly, VT_BOOL, 3)           \
  PROP(L"wantreturn", 4, m_bWantReturn, VT_BOOL, 3)       \
  PROP(L"password", 5, m_bPassword, VT_BOOL, 1)           \
  PROP(L"passwordchar", 6, m_strPasswordChar, VT_BSTR, 3) \
  PROP(L"prompt", 7, m_strPrompt, VT_BSTR, 3)             \
  PROP(L"promptfont", 8, m_strPromptFont, VT_BSTR, 3)
// "number" is read and copied, but not known by name.
#define QVS_EDIT_DATA_PROPS(PROP) \
  QVS_EDIT_PROPS(PROP)            \
  PROP(L"number", 9, m_bNumber, VT_BOOL, 0)

QVS_PROP_BITS(QvsEditProp, QVS_EDIT_DATA_PROPS)

class CQVSEditInfoData {
 public:
  CQVSEditInfoData() = default;
  virtual ~CQVSEditInfoData() = default;

  void CopyTo(CQVSEditInfoData* target) const;
  // Copies the fields whose bits are given and marks them in the target; the
  // resolved prompt font goes with "promptfont".
  void ApplySetProps(CQVSEditInfoData* target, ULONGLONG bits) const;
  // The character that masks a password: the first of "passwordchar", '*' when it is empty.
  wchar_t GetPasswordChar() const;
  // Called after a successful write by name: a new "promptfont" is looked up again.
  void PropWritten(const wchar_t* name);

  ULONGLONG m_ullEditBits = 0;  // QvsEditProp
  CQVSSizeValue m_marginLeft;
  CQVSSizeValue m_marginRight;
  int m_bMultiline = 0;
  int m_bReadOnly = 0;
  int m_bPassword = 0;
  int m_bWantReturn = 0;
  int m_bNumber = 0;
  CQVString m_strPasswordChar{QvsSharedText<L"*">()};
  CQVString m_strPrompt;
  DWORD m_dwPromptFontId = 0;  // font resource of "promptfont"; 0 = not resolved
  CQVString m_strPromptFont;
};

class CQVSEdit : public CQVSKindInfo, public CQVSEditInfoData {
 public:
  CQVSEdit(UINT type, DWORD objId, CQVSSet* set);
  CQVSEdit(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  const wchar_t* GetWindowClassName() override { return L"Edit"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

  // The font resource of "promptfont" (its code-page variant first), or null;
  // a name that finds nothing is looked up again on the next call.
  CQVSResFont* GetPromptFontRes();

 protected:
  const QvsPropTable& KindTable() const override;
};

class CQVSRichEdit : public CQVSEdit {
 public:
  CQVSRichEdit(DWORD objId, CQVSSet* set);

  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"Richedit"; }
};

class CQVSEditRoot : public CQVSEdit {
 public:
  CQVSEditRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementEditCtrl : public CQVSKindElement, public CQVSEditInfoData {
 public:
  CQVSDrawElementEditCtrl(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;

 protected:
  const QvsPropTable& KindTable() const override;
};
