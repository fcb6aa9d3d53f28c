/*
 * Looks up script members in chains of static dispatch maps and answers the IUnknown and
 * type-information calls for CQVDispatchTarget. CQVDispatchImpl is the COM face and forwards to
 * its owner, which holds the reference count. MemberIDFromName turns a name into an id and
 * GetDispEntry turns the id back into a table entry, so the two must keep the same numbering.
 * Entries that are plain variables are read and written by GetStandardProp and SetStandardProp,
 * which reach the storage through pfnMember.
 */
#include <cstring>

#include "platform/win/tchar.h"
#include "skin/script/qv_dispatch.h"

const QVDISPMAP_ENTRY CQVDispatchTarget::_dispatchEntries[] = {
    {nullptr, -1, nullptr, VT_EMPTY, nullptr, nullptr, nullptr, 0}};
// The null base map ends a walk up the chain, and the count of -1 means not counted yet.
const QVDISPMAP CQVDispatchTarget::dispatchMap = {nullptr, CQVDispatchTarget::_dispatchEntries, {-1}, 0};

LONG QvDispatchMapCount(const QVDISPMAP* pMap) {
  // Counted on first use. Relaxed order is enough because the table is constant: two threads
  // counting at once store the same number.
  LONG count = pMap->nEntryCount.load(std::memory_order_relaxed);
  if (count < 0) {
    count = 0;
    while (pMap->lpEntries[count].lpszName) ++count;
    pMap->nEntryCount.store(count, std::memory_order_relaxed);
  }
  return count;
}

namespace {

// Such an entry is no member itself; its name or id says which member answers DISPID_VALUE.
bool IsDefaultMember(const QVDISPMAP_ENTRY& entry) { return entry.vt == QVDISP_DEFAULT_MEMBER; }

}  // namespace

// --- IUnknown and the type-information part of IDispatch ---

HRESULT CQVDispatchImpl::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  if (riid == IID_IDispatch || riid == IID_IUnknown) {
    *ppvObject = static_cast<IDispatch*>(this);
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

ULONG CQVDispatchImpl::AddRef() { return static_cast<ULONG>(++m_pOwner->m_dwRef); }

ULONG CQVDispatchImpl::Release() {
  // Kept in a local because this object lives inside the owner: after the delete, neither this nor
  // m_pOwner may be read.
  LONG count = --m_pOwner->m_dwRef;
  // The target counts its own references; once its owner closed it, the last one frees it.
  if (count < 1 && m_pOwner->m_bAutoDelete) delete m_pOwner;
  return static_cast<ULONG>(count);
}

HRESULT CQVDispatchImpl::GetTypeInfoCount(UINT* pctinfo) {
  if (!pctinfo) return E_POINTER;
  *pctinfo = m_pOwner->GetTypeInfoCount();
  return S_OK;
}

HRESULT CQVDispatchImpl::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo) *ppTInfo = nullptr;
  if (iTInfo != 0) return DISP_E_BADINDEX;
  IID iid;
  return m_pOwner->GetDispatchIID(&iid) ? E_NOTIMPL : DISP_E_BADINDEX;
}

HRESULT CQVDispatchImpl::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                       DISPID* rgDispId) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!rgszNames || !rgDispId || cNames == 0) return E_INVALIDARG;
  IID iid;
  ITypeLib* lib = nullptr;
  // The type library is asked only for a nonzero locale and an owner with an IID and a library. If
  // it does not describe that IID, the maps below answer instead.
  if (lcid != 0 && m_pOwner->GetDispatchIID(&iid) && SUCCEEDED(m_pOwner->GetTypeLib(lcid, &lib)) && lib) {
    ITypeInfo* info = nullptr;
    HRESULT hr = lib->GetTypeInfoOfGuid(iid, &info);
    lib->Release();
    if (SUCCEEDED(hr) && info) {
      hr = info->GetIDsOfNames(rgszNames, cNames, rgDispId);
      info->Release();
      return hr == TYPE_E_ELEMENTNOTFOUND ? DISP_E_UNKNOWNNAME : hr;
    }
  }
  rgDispId[0] = m_pOwner->MemberIDFromName(rgszNames[0]);
  // Only the member name is looked up; the further names are those of parameters, which get no ids
  // from the maps.
  for (UINT i = 1; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
  return rgDispId[0] == DISPID_UNKNOWN ? DISP_E_UNKNOWNNAME : S_OK;
}

// --- CQVDispatchTarget ---

BOOL CQVDispatchTarget::IsInvokeAllowed(DISPID) { return TRUE; }

const QVDISPMAP* CQVDispatchTarget::GetDispatchMap() const { return &dispatchMap; }

BOOL CQVDispatchTarget::GetDispatchIID(IID*) { return FALSE; }

UINT CQVDispatchTarget::GetTypeInfoCount() { return 0; }

HRESULT CQVDispatchTarget::GetTypeLib(LCID, ITypeLib** ppTypeLib) {
  if (ppTypeLib) *ppTypeLib = nullptr;
  return TYPE_E_CANTLOADLIBRARY;
}

IDispatch* CQVDispatchTarget::GetIDispatch(BOOL bAddRef) {
  if (bAddRef) m_xDispatch.AddRef();
  return &m_xDispatch;
}

LONG CQVDispatchTarget::MemberIDFromName(const wchar_t* lpszName) const {
  if (!lpszName) return DISPID_UNKNOWN;
  LONG depth = 0;
  // The most derived map comes first, so its member hides one of the same name in a base map.
  for (const QVDISPMAP* map = GetDispatchMap(); map; map = map->lpBaseDispatchMap, ++depth) {
    LONG count = QvDispatchMapCount(map);
    for (LONG i = 0; i < count; ++i) {
      const QVDISPMAP_ENTRY& entry = map->lpEntries[i];
      if (IsDefaultMember(entry) || _wcsicmp(entry.lpszName, lpszName) != 0) continue;
      // An entry without its own id is numbered by place: depth 1, index 2 gives 65536 + 2 + 1 =
      // 65539. The added 1 keeps the very first entry off 0, which is DISPID_VALUE.
      return entry.lDispID != DISPID_UNKNOWN ? entry.lDispID : depth * 65536 + i + 1;
    }
  }
  return DISPID_UNKNOWN;
}

const QVDISPMAP_ENTRY* CQVDispatchTarget::GetDispEntry(LONG memid) const {
  if (memid == DISPID_VALUE) {
    for (const QVDISPMAP* map = GetDispatchMap(); map; map = map->lpBaseDispatchMap) {
      LONG count = QvDispatchMapCount(map);
      for (LONG i = 0; i < count; ++i) {
        const QVDISPMAP_ENTRY& entry = map->lpEntries[i];
        // The first default entry found decides, even if it leads nowhere; base maps are then not
        // searched.
        if (!IsDefaultMember(entry)) continue;
        LONG id = entry.lDispID != DISPID_UNKNOWN ? entry.lDispID : MemberIDFromName(entry.lpszName);
        // A default entry naming itself (or nothing) would never end.
        return id == DISPID_VALUE || id == DISPID_UNKNOWN ? nullptr : GetDispEntry(id);
      }
    }
    return nullptr;
  }
  if (memid > 0) {
    // Undoes the numbering of MemberIDFromName: 65539 gives depth 1 and index 2. Positive ids set
    // in a table come through here too, so the entry found must have no id of its own or exactly
    // this one.
    LONG depth = memid >> 16;
    LONG index = (memid & 0xFFFF) - 1;
    const QVDISPMAP* map = GetDispatchMap();
    for (LONG d = 0; map && d < depth; ++d) map = map->lpBaseDispatchMap;
    if (map && index >= 0 && index < QvDispatchMapCount(map)) {
      const QVDISPMAP_ENTRY& entry = map->lpEntries[index];
      // The default entry only names a member; it is never one itself.
      if (!IsDefaultMember(entry) && (entry.lDispID == DISPID_UNKNOWN || entry.lDispID == memid))
        return &entry;
    }
  }
  // Explicit ids that match no position, negative ones among them, are found by searching.
  for (const QVDISPMAP* map = GetDispatchMap(); map; map = map->lpBaseDispatchMap) {
    LONG count = QvDispatchMapCount(map);
    for (LONG i = 0; i < count; ++i) {
      const QVDISPMAP_ENTRY& entry = map->lpEntries[i];
      if (!IsDefaultMember(entry) && entry.lDispID == memid) return &entry;
    }
  }
  return nullptr;
}

HRESULT CQVDispatchTarget::GetStandardProp(const QVDISPMAP_ENTRY* pEntry, VARIANT* pvarResult) {
  void* member = pEntry->pfnMember(this);
  VARIANT out;
  VariantInit(&out);
  out.vt = pEntry->vt;
  switch (pEntry->vt) {
    case VT_I2: std::memcpy(&out.iVal, member, sizeof(SHORT)); break;
    case VT_I4:
    case VT_R4:
    case VT_ERROR: std::memcpy(&out.lVal, member, sizeof(LONG)); break;
    case VT_R8:
    case VT_DATE:
    case VT_CY: std::memcpy(&out.llVal, member, sizeof(LONGLONG)); break;
    case VT_BSTR: {
      const CQVString& text = *static_cast<const CQVString*>(member);
      // The length is passed along, so a text with embedded nulls is copied whole.
      out.bstrVal = SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
      if (!out.bstrVal) return E_OUTOFMEMORY;
      break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN:
      out.punkVal = *static_cast<IUnknown**>(member);
      if (out.punkVal) out.punkVal->AddRef();
      break;
    case VT_BOOL: out.boolVal = *static_cast<const BOOL*>(member) ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_VARIANT: {
      // VariantCopy clears its target first, and plain VT_VARIANT is not a type it can clear, so
      // out goes back to empty.
      VariantInit(&out);
      HRESULT hr = VariantCopy(&out, static_cast<const VARIANT*>(member));
      if (FAILED(hr)) return hr;
      break;
    }
    case VT_UI1: out.bVal = *static_cast<const BYTE*>(member); break;
    default: return DISP_E_BADVARTYPE;
  }
  *pvarResult = out;
  return S_OK;
}

HRESULT CQVDispatchTarget::SetStandardProp(const QVDISPMAP_ENTRY* pEntry, DISPPARAMS* pDispParams,
                                           UINT* puArgErr) {
  const VARIANT& arg = pDispParams->rgvarg[0];
  VARIANT value;
  VariantInit(&value);
  // Converting before the member is touched leaves the property as it was when the conversion
  // fails. VT_VARIANT is no conversion target and is copied straight from the argument further
  // down.
  if (pEntry->vt != VT_VARIANT) {
    HRESULT hr = VariantChangeType(&value, &arg, 0, pEntry->vt);
    if (FAILED(hr)) {
      if (puArgErr) *puArgErr = 0;
      return hr;
    }
  }
  void* member = pEntry->pfnMember(this);
  HRESULT hr = S_OK;
  switch (pEntry->vt) {
    case VT_I2: std::memcpy(member, &value.iVal, sizeof(SHORT)); break;
    case VT_I4:
    case VT_R4:
    case VT_ERROR: std::memcpy(member, &value.lVal, sizeof(LONG)); break;
    case VT_R8:
    case VT_DATE:
    case VT_CY: std::memcpy(member, &value.llVal, sizeof(LONGLONG)); break;
    case VT_BSTR: static_cast<CQVString*>(member)->AssignBstr(value.bstrVal); break;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      auto** slot = static_cast<IUnknown**>(member);
      IUnknown* old = *slot;
      *slot = value.punkVal;
      // The new reference is taken before the old one is released; otherwise storing the same
      // object again could free it in between.
      if (*slot) (*slot)->AddRef();
      if (old) old->Release();
      break;
    }
    case VT_BOOL: *static_cast<BOOL*>(member) = value.boolVal ? 1 : 0; break;
    case VT_VARIANT: hr = VariantCopy(static_cast<VARIANT*>(member), &arg); break;
    case VT_UI1: *static_cast<BYTE*>(member) = value.bVal; break;
    default: hr = DISP_E_BADVARTYPE; break;
  }
  VariantClear(&value);
  // For a variable the set function serves as a change notice: it runs after the store, without
  // arguments, and not when the store failed.
  if (SUCCEEDED(hr) && pEntry->pfnSet) pEntry->pfnSet(this, nullptr, nullptr);
  return hr;
}
