/*
 * Implements a list of variants that owns its elements although its array base stores plain
 * pointers, and the event that adds a kind and an id to such a list. New elements are made without
 * throwing and travel as unique_ptr until Append, Put or InsertParam releases them into the array;
 * removal wraps them again to delete them. Typed reads go through one check that also records
 * whether the last of them failed.
 */
#include "foundation/framework/event_data.h"

#include <memory>
#include <new>
#include <utility>

#include "foundation/framework/event_kinds.h"

// The base starts empty instead of being copied: copied pointers would have two owners and be
// deleted twice.
CParamList::CParamList(const CParamList& src) : CPtrArray() { CopyParams(src); }

CParamList::~CParamList() { RemoveParamAll(); }

CParamList& CParamList::operator=(const CParamList& src) {
  // CopyParams empties the target first, so without this test a list assigned to itself would lose
  // its parameters.
  if (&src != this) CopyParams(src);
  return *this;
}

namespace {

// A parameter made for the list, or null when memory runs out.
template <typename... Args>
std::unique_ptr<COleVariant> NewVariant(Args&&... args) {
  return std::unique_ptr<COleVariant>(new (std::nothrow) COleVariant(std::forward<Args>(args)...));
}

// Only the address is stored. The object behind it is neither copied nor deleted with the
// parameter and must outlive its use.
std::unique_ptr<COleVariant> NewPointer(void* pValue) {
  std::unique_ptr<COleVariant> pVar = NewVariant();
  if (pVar) {
    pVar->vt = VT_PELK_POINTER;
    pVar->byref = pValue;
  }
  return pVar;
}

// Takes back a parameter from the array, which holds it as a plain pointer.
std::unique_ptr<COleVariant> Owned(void* pSlot) {
  return std::unique_ptr<COleVariant>(static_cast<COleVariant*>(pSlot));
}

}  // namespace

void CParamList::CopyParams(const CParamList& src) {
  RemoveParamAll();
  // When memory runs out for one element, Append skips it, so the copy is shorter and later
  // parameters move down an index.
  for (INT_PTR i = 0; i < src.CPtrArray::GetSize(); ++i)
    Append(NewVariant(*static_cast<COleVariant*>(src.CPtrArray::GetAt(i))));
}

COleVariant* CParamList::At(int nIndex) const {
  if (nIndex < 0 || nIndex >= CPtrArray::GetSize()) return nullptr;
  return static_cast<COleVariant*>(CPtrArray::GetAt(nIndex));
}

// Sets the flag on success as well as on failure, so it speaks for the latest typed get. GetParam
// and GetParamType only raise it and do not clear it.
COleVariant* CParamList::Typed(int nIndex, VARTYPE vt) {
  COleVariant* pVar = At(nIndex);
  m_bGetError = !pVar || pVar->vt != vt;
  return m_bGetError ? nullptr : pVar;
}

int CParamList::Append(std::unique_ptr<COleVariant> pVar) {
  return pVar ? static_cast<int>(Add(pVar.release())) : -1;
}

// The old variant is deleted only once the new one exists, so a failed allocation keeps the old
// value. In a list of three, index 1 is replaced, while index 7 appends at 3.
void CParamList::Put(int nIndex, std::unique_ptr<COleVariant> pVar) {
  if (!pVar) return;
  if (nIndex >= 0 && nIndex < CPtrArray::GetSize()) {
    Owned(CPtrArray::GetAt(nIndex)).reset();
    CPtrArray::SetAt(nIndex, pVar.release());
  } else {
    // Callers fill 0, 1, 2 ... in order; an index beyond the end appends.
    Append(std::move(pVar));
  }
}

int CParamList::AddParam(const VARIANT& var) { return Append(NewVariant(var)); }

int CParamList::AddParamInt(int nValue) { return Append(NewVariant(static_cast<LONG>(nValue), VT_I4)); }

int CParamList::AddParamBool(int bValue) { return Append(NewVariant(bValue != 0)); }

int CParamList::AddParamPoint(void* pValue) { return Append(NewPointer(pValue)); }

BOOL CParamList::InsertParam(int nIndex, const VARIANT& var) {
  // The count itself is allowed: with three parameters, index 3 appends and 4 is refused.
  if (nIndex < 0 || nIndex > CPtrArray::GetSize()) return FALSE;
  std::unique_ptr<COleVariant> pVar = NewVariant(var);
  if (!pVar) return FALSE;
  InsertAt(nIndex, pVar.release());
  return TRUE;
}

void CParamList::SetParam(int nIndex, const VARIANT& var) { Put(nIndex, NewVariant(var)); }

void CParamList::SetParamInt(int nIndex, int nValue) {
  Put(nIndex, NewVariant(static_cast<LONG>(nValue), VT_I4));
}

void CParamList::SetParamBool(int nIndex, int bValue) { Put(nIndex, NewVariant(bValue != 0)); }

void CParamList::SetParamPoint(int nIndex, void* pValue) { Put(nIndex, NewPointer(pValue)); }

void CParamList::RemoveParam(int nIndex) {
  COleVariant* pVar = At(nIndex);
  if (!pVar) return;
  Owned(pVar).reset();
  // Later parameters move down: after removing index 1 of three, the former index 2 is found at 1.
  RemoveAt(nIndex);
}

void CParamList::RemoveParamAll() {
  for (INT_PTR i = 0; i < CPtrArray::GetSize(); ++i) Owned(CPtrArray::GetAt(i)).reset();
  RemoveAll();
}

VARTYPE CParamList::GetParamType(int nIndex) {
  COleVariant* pVar = At(nIndex);
  if (!pVar) {
    m_bGetError = TRUE;
    return VT_EMPTY;
  }
  return pVar->vt;
}

COleVariant CParamList::GetParam(int nIndex) {
  COleVariant* pVar = At(nIndex);
  if (!pVar) {
    m_bGetError = TRUE;
    return COleVariant();
  }
  return *pVar;
}

LONG CParamList::GetParamLONG(int nIndex) {
  COleVariant* pVar = Typed(nIndex, VT_I4);
  return pVar ? pVar->lVal : 0;
}

// A stored false and a wrong type both give 0; only IsGetParamError tells them apart.
BOOL CParamList::GetParamBOOL(int nIndex) {
  COleVariant* pVar = Typed(nIndex, VT_BOOL);
  return pVar && pVar->boolVal ? -1 : 0;
}

BYTE CParamList::GetParamBYTE(int nIndex) {
  COleVariant* pVar = Typed(nIndex, VT_UI1);
  return pVar ? pVar->bVal : 0;
}

void* CParamList::GetParamPoint(int nIndex) {
  COleVariant* pVar = Typed(nIndex, VT_PELK_POINTER);
  return pVar ? pVar->byref : nullptr;
}

BSTR CParamList::GetParamBSTR(int nIndex) {
  COleVariant* pVar = Typed(nIndex, VT_BSTR);
  return pVar ? pVar->bstrVal : nullptr;
}

CString CParamList::GetParamBSTRAsCString(int nIndex) {
  BSTR bstr = GetParamBSTR(nIndex);
  return bstr ? CString(bstr) : CString();
}

CEventData::CEventData(const CEventData& src)
    : CParamList(src), m_nEventId(src.m_nEventId), m_dwKind(src.m_dwKind) {}

CEventData& CEventData::operator=(const CEventData& src) {
  if (&src != this) {
    CopyParams(src);
    m_nEventId = src.m_nEventId;
    m_dwKind = src.m_dwKind;
  }
  return *this;
}

// Copies as CEventData, so a derived event must override this or its own members are cut off.
std::unique_ptr<CEventData> CEventData::Clone() const { return PelkCloneEvent(*this); }

int CEventData::SetKind(DWORD dwKind) {
  // The kind must have been registered first: if only kind 1 has been handed out, 1 is accepted
  // while 0 and 2 are refused.
  if (!CEventKinds::IsIssued(dwKind)) return 0;
  m_dwKind = dwKind;
  return 1;
}
