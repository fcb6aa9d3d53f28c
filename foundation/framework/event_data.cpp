#include "foundation/framework/event_data.h"

#include <new>

#include "foundation/framework/manager.h"

CParamList::CParamList(const CParamList& src) : CPtrArray() { CopyParams(src); }

CParamList::~CParamList() { RemoveParamAll(); }

CParamList& CParamList::operator=(const CParamList& src) {
  if (&src != this) CopyParams(src);
  return *this;
}

void CParamList::CopyParams(const CParamList& src) {
  RemoveParamAll();
  for (INT_PTR i = 0; i < src.CPtrArray::GetSize(); ++i) {
    auto* pVar = new (std::nothrow) COleVariant(*static_cast<COleVariant*>(src.CPtrArray::GetAt(i)));
    if (pVar) Add(pVar);
  }
}

COleVariant* CParamList::At(int nIndex) const {
  if (nIndex < 0 || nIndex >= CPtrArray::GetSize()) return nullptr;
  return static_cast<COleVariant*>(CPtrArray::GetAt(nIndex));
}

COleVariant* CParamList::Typed(int nIndex, VARTYPE vt) {
  COleVariant* pVar = At(nIndex);
  m_bGetError = !pVar || pVar->vt != vt;
  return m_bGetError ? nullptr : pVar;
}

void CParamList::Put(int nIndex, COleVariant* pVar) {
  if (!pVar) return;
  if (nIndex >= 0 && nIndex < CPtrArray::GetSize()) {
    delete static_cast<COleVariant*>(CPtrArray::GetAt(nIndex));
    CPtrArray::SetAt(nIndex, pVar);
  } else {
    // Callers fill 0, 1, 2 ... in order; an index beyond the end appends.
    Add(pVar);
  }
}

int CParamList::AddParam(const VARIANT& var) {
  auto* pVar = new (std::nothrow) COleVariant(var);
  return pVar ? static_cast<int>(Add(pVar)) : -1;
}

int CParamList::AddParamInt(int nValue) {
  auto* pVar = new (std::nothrow) COleVariant(static_cast<LONG>(nValue), VT_I4);
  return pVar ? static_cast<int>(Add(pVar)) : -1;
}

int CParamList::AddParamBool(int bValue) {
  auto* pVar = new (std::nothrow) COleVariant(bValue != 0);
  return pVar ? static_cast<int>(Add(pVar)) : -1;
}

namespace {
COleVariant* NewPointer(void* pValue) {
  auto* pVar = new (std::nothrow) COleVariant();
  if (pVar) {
    pVar->vt = VT_PELK_POINTER;
    pVar->byref = pValue;
  }
  return pVar;
}
}  // namespace

int CParamList::AddParamPoint(void* pValue) {
  COleVariant* pVar = NewPointer(pValue);
  return pVar ? static_cast<int>(Add(pVar)) : -1;
}

BOOL CParamList::InsertParam(int nIndex, const VARIANT& var) {
  if (nIndex < 0 || nIndex > CPtrArray::GetSize()) return FALSE;
  auto* pVar = new (std::nothrow) COleVariant(var);
  if (!pVar) return FALSE;
  InsertAt(nIndex, pVar);
  return TRUE;
}

void CParamList::SetParam(int nIndex, const VARIANT& var) {
  Put(nIndex, new (std::nothrow) COleVariant(var));
}

void CParamList::SetParamInt(int nIndex, int nValue) {
  Put(nIndex, new (std::nothrow) COleVariant(static_cast<LONG>(nValue), VT_I4));
}

void CParamList::SetParamBool(int nIndex, int bValue) {
  Put(nIndex, new (std::nothrow) COleVariant(bValue != 0));
}

void CParamList::SetParamPoint(int nIndex, void* pValue) { Put(nIndex, NewPointer(pValue)); }

void CParamList::RemoveParam(int nIndex) {
  COleVariant* pVar = At(nIndex);
  if (!pVar) return;
  delete pVar;
  RemoveAt(nIndex);
}

void CParamList::RemoveParamAll() {
  for (INT_PTR i = 0; i < CPtrArray::GetSize(); ++i) delete static_cast<COleVariant*>(CPtrArray::GetAt(i));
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

CEventData* CEventData::Clone() const { return new (std::nothrow) CEventData(*this); }

int CEventData::SetKind(DWORD dwKind) {
  if (dwKind == 0 || dwKind >= CManager::GetNextEventKind()) return 0;
  m_dwKind = dwKind;
  return 1;
}
