// The static kind: the id of the text element that shows a static control's
// text, held by the control info itself and known by name.
#pragma once

#include "skin/ctrl_skin.h"

constexpr UINT kQvsTypeStaticRoot = 82;
// Differs from the root's type, so the two can be told apart by number though both share the class
// CQVSStatic.
constexpr UINT kQvsTypeStatic = 83;

class CQVSStatic : public CQVSCtrl {
 public:
  CQVSStatic(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  CQVSObject* Clone(DWORD newObjId) override;
  int RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;
  int MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;
  int GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  const wchar_t* GetWindowClassName() override { return L"Static"; }

  // Bit 0x1 marks m_strTextElement as set. It starts clear while the text already holds "text", so
  // a default can be told from a value that was given.
  ULONGLONG m_ullStaticBits = 0;
  CQVString m_strTextElement{L"text"};  // 0x1

 protected:
  // Lets CQVSStaticRoot and Clone choose the type number; the public constructor fixes it at
  // kQvsTypeStatic.
  CQVSStatic(UINT type, DWORD objId, CQVSSet* set);
  static const QvsPropTable& StaticTable();
};

// Adds no members of its own, so CQVSStatic::CopyTo and Clone need no override here.
class CQVSStaticRoot : public CQVSStatic {
 public:
  CQVSStaticRoot(DWORD objId, CQVSSet* set);
};
