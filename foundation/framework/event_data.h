// Parameter lists of variants and the events of the manager framework.
// The list owns its variants (held as plain pointers by its array base); a
// pointer parameter is only carried.
#pragma once

#include <memory>
#include <new>

#include "platform/afx/collections.h"
#include "platform/afx/variant.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Variant type of a raw pointer parameter.
constexpr VARTYPE VT_PELK_POINTER = VT_BYREF | VT_INT;  // 0x4016

class CParamList : public CPtrArray {
 public:
  CParamList() = default;
  CParamList(const CParamList& src);
  ~CParamList() override;
  // Replaces every parameter by deep copies of the other's.
  CParamList& operator=(const CParamList& src);

  virtual INT_PTR GetCount() const { return CPtrArray::GetCount(); }
  virtual INT_PTR GetSize() const { return CPtrArray::GetSize(); }
  virtual BOOL IsEmpty() const { return CPtrArray::IsEmpty(); }

  // Appends a copy; returns its index.
  int AddParam(const VARIANT& var);
  int AddParamInt(int nValue);
  int AddParamBool(int bValue);
  int AddParamPoint(void* pValue);
  // Inserts before nIndex (0 .. count; the count appends). FALSE for another index.
  BOOL InsertParam(int nIndex, const VARIANT& var);
  // Replaces the parameter at nIndex, or appends when nIndex is not below the count.
  void SetParam(int nIndex, const VARIANT& var);
  void SetParamInt(int nIndex, int nValue);
  void SetParamBool(int nIndex, int bValue);
  void SetParamPoint(int nIndex, void* pValue);
  // An index out of range changes nothing.
  void RemoveParam(int nIndex);
  void RemoveParamAll();

  // Typed gets: the value when the parameter at the index has the type, else
  // a neutral value (0, null, empty) with the get-error flag set. An index out
  // of range counts as a wrong type.
  VARTYPE GetParamType(int nIndex);  // VT_EMPTY out of range (flag set)
  COleVariant GetParam(int nIndex);  // VT_EMPTY out of range (flag set)
  LONG GetParamLONG(int nIndex);
  BOOL GetParamBOOL(int nIndex);  // -1 true, 0 false
  BYTE GetParamBYTE(int nIndex);
  void* GetParamPoint(int nIndex);
  // The list's own text (valid while the parameter exists), or null.
  BSTR GetParamBSTR(int nIndex);
  CString GetParamBSTRAsCString(int nIndex);
  BOOL IsGetParamError() const { return m_bGetError; }

 protected:
  void CopyParams(const CParamList& src);

 private:
  COleVariant* At(int nIndex) const;
  COleVariant* Typed(int nIndex, VARTYPE vt);
  // Hand the variant over to the array; a null one (out of memory) changes nothing.
  int Append(std::unique_ptr<COleVariant> pVar);  // its index, or -1
  void Put(int nIndex, std::unique_ptr<COleVariant> pVar);

  BOOL m_bGetError = FALSE;
};

class CEventData : public CParamList {
 public:
  CEventData() = default;
  CEventData(const CEventData& src);
  ~CEventData() override = default;
  CEventData& operator=(const CEventData& src);

  // A new copy with kind, event id and deep copies of the parameters, as the
  // event's own class (null when memory runs out).
  virtual std::unique_ptr<CEventData> Clone() const;

  // 1 and stored when the kind has been handed out to a manager; else 0, unchanged.
  int SetKind(DWORD dwKind);
  int SetEventId(int nEventId) {
    m_nEventId = nEventId;
    return 1;
  }
  DWORD GetKind() const { return m_dwKind; }
  DWORD GetEventId() const { return static_cast<DWORD>(m_nEventId); }

 private:
  int m_nEventId = 0;
  DWORD m_dwKind = 0;
};

// What a Clone override returns: a copy of the event as its own class T,
// null when memory runs out.
template <class T>
std::unique_ptr<CEventData> PelkCloneEvent(const T& event) {
  return std::unique_ptr<CEventData>(new (std::nothrow) T(event));
}
