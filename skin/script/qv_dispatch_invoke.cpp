// CQVDispatchImpl::Invoke and the argument walk of CallMemberFunc.
#include <algorithm>
#include <memory>
#include <string>

#include "skin/script/qv_dispatch.h"
#include "skin/toolkit/qv_exception.h"

namespace {

// Marks argErr as not set. Zero cannot serve, since index 0 is a real argument, the last one
// passed.
const UINT kNoArgError = static_cast<UINT>(-1);
DISPID g_putId = DISPID_PROPERTYPUT;

// Parameters named by a parameter string, the optional marker not counted.
UINT CountParams(const char* params) {
  // This count sizes the ArgumentFrame, so it must agree with the walk in CallMemberFunc, where
  // the marker takes no slot either.
  UINT n = 0;
  for (const char* p = params; p && *p; ++p)
    if (static_cast<unsigned char>(*p) != QVDISP_OPTIONAL_MARKER) ++n;
  return n;
}

bool IsPut(WORD wFlags) { return (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0; }

// Most members take a few parameters: their arguments are converted on the
// stack, and only a longer list takes the heap.
constexpr UINT kInlineParams = 8;

template <class T>
class FrameArray {
 public:
  // Eight elements stay in inline_, nine go to the heap. The fill matters because inline_ starts
  // out uninitialised for plain types: a stray pointer in boolTargets_ would make WriteBack write
  // through it.
  explicit FrameArray(UINT n) {
    if (n > kInlineParams) {
      heap_ = std::make_unique<T[]>(n);
      data_ = heap_.get();
    }
    std::fill_n(data_, n, T{});
  }
  // data_ may point into this object's own inline_, so a copied pointer would refer to the other
  // object's storage.
  FrameArray(const FrameArray&) = delete;
  FrameArray& operator=(const FrameArray&) = delete;

  T& operator[](UINT i) { return data_[i]; }
  const T* data() const { return data_; }

 private:
  T inline_[kInlineParams];
  std::unique_ptr<T[]> heap_;
  T* data_ = inline_;
};

// The converted arguments of one call: temporaries made by coercion and the
// 32-bit booleans that stand for VARIANT_BOOLs passed by reference.
class ArgumentFrame {
 public:
  explicit ArgumentFrame(UINT n) : n_(n), slots_(n), temps_(n), bools_(n), boolTargets_(n) {
    for (UINT i = 0; i < n_; ++i) VariantInit(&temps_[i]);
  }
  // Runs after the member has returned, so a string or object made by coercion lives through the
  // call. Borrowed arguments are not in temps_ and stay untouched.
  ~ArgumentFrame() {
    for (UINT i = 0; i < n_; ++i) VariantClear(&temps_[i]);
  }
  ArgumentFrame(const ArgumentFrame&) = delete;
  ArgumentFrame& operator=(const ArgumentFrame&) = delete;

  // Converts one argument for parameter i of type vt; its own index in the
  // caller's array is reported on failure.
  HRESULT Put(UINT i, VARTYPE vt, VARIANT* arg) {
    QvDispArg& slot = slots_[i];
    if (vt == (VT_BOOL | VT_BYREF)) {
      // No coercion here: the type must match exactly, because WriteBack needs a real VARIANT_BOOL
      // to store into.
      if (arg->vt != vt || !arg->pboolVal) return DISP_E_TYPEMISMATCH;
      bools_[i] = *arg->pboolVal ? 1 : 0;
      boolTargets_[i] = arg->pboolVal;
      slot.byref = &bools_[i];
      return S_OK;
    }
    if (vt == (VT_VARIANT | VT_BYREF)) {
      // An argument that is itself a VARIANT reference is followed one step. Another type is
      // handed over as it is, so a write by the member lands in the caller's argument array.
      slot.byref = arg->vt == vt ? arg->pvarVal : arg;
      return S_OK;
    }
    if (vt & VT_BYREF) {
      if (arg->vt != vt) return DISP_E_TYPEMISMATCH;
      slot.byref = arg->byref;
      return S_OK;
    }
    if (vt == VT_VARIANT) {
      slot.byref = arg;
      return S_OK;
    }
    // A script's null is the null text or object of such a parameter.
    if (arg->vt == VT_NULL && (vt == VT_BSTR || vt == VT_DISPATCH || vt == VT_UNKNOWN)) {
      slot.byref = nullptr;
      return S_OK;
    }
    // Points at the original when the types match and at temps_[i] after a conversion. The text 12
    // passed for a VT_I4 parameter puts the number 12 into temps_[i], and slot.lVal is read from
    // there.
    const VARIANT* value = arg;
    if (arg->vt != vt) {
      HRESULT hr = VariantChangeType(&temps_[i], arg, 0, vt);
      if (FAILED(hr)) return hr;
      value = &temps_[i];
    }
    switch (vt) {
      case VT_I2: slot.iVal = value->iVal; break;
      case VT_I4:
      case VT_ERROR: slot.lVal = value->lVal; break;
      case VT_UI4: slot.ulVal = value->ulVal; break;
      case VT_R4: slot.fltVal = value->fltVal; break;
      case VT_R8:
      case VT_DATE: slot.dblVal = value->dblVal; break;
      case VT_CY: slot.cyVal = value->cyVal; break;
      case VT_BSTR:
      case VT_DISPATCH:
      // The slot only borrows the pointer; the argument or temps_[i] still owns it, so a member
      // that keeps it needs its own copy or reference.
      case VT_UNKNOWN: slot.byref = value->byref; break;
      case VT_BOOL: slot.lVal = value->boolVal ? 1 : 0; break;
      case VT_UI1: slot.bVal = value->bVal; break;
      default: return DISP_E_BADVARTYPE;
    }
    return S_OK;
  }

  // A missing optional VARIANT parameter.
  void PutMissing(UINT i) {
    // VT_ERROR with DISP_E_PARAMNOTFOUND is how automation marks an omitted argument. The member
    // must test for it before using the value.
    temps_[i].vt = VT_ERROR;
    temps_[i].scode = DISP_E_PARAMNOTFOUND;
    slots_[i].byref = &temps_[i];
  }

  // The member has returned: booleans go back to the caller as -1 or 0.
  void WriteBack() {
    // Only parameters that received a by-reference boolean have a target. If the member throws,
    // this is not reached and the caller's variables keep their values.
    for (UINT i = 0; i < n_; ++i)
      if (boolTargets_[i]) *boolTargets_[i] = bools_[i] ? VARIANT_TRUE : VARIANT_FALSE;
  }

  const QvDispArg* Slots() const { return slots_.data(); }

 private:
  UINT n_;
  FrameArray<QvDispArg> slots_;
  FrameArray<VARIANT> temps_;
  FrameArray<BOOL> bools_;
  FrameArray<VARIANT_BOOL*> boolTargets_;
};

// A member's result slot into the result VARIANT, or freed when the caller
// asked for none.
void StoreResult(VARTYPE vt, QvDispArg& slot, VARIANT* pvarResult) {
  VARIANT out;
  VariantInit(&out);
  out.vt = vt;
  switch (vt) {
    case VT_I2: out.iVal = slot.iVal; break;
    case VT_I4:
    case VT_ERROR: out.lVal = slot.lVal; break;
    case VT_UI4: out.ulVal = slot.ulVal; break;
    case VT_R4: out.fltVal = slot.fltVal; break;
    case VT_R8:
    case VT_DATE: out.dblVal = slot.dblVal; break;
    case VT_CY: out.cyVal = slot.cyVal; break;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN: out.byref = slot.byref; break;
    case VT_BOOL: out.boolVal = slot.lVal ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_VARIANT: out = slot.varVal; break;
    case VT_UI1: out.bVal = slot.bVal; break;
    default: out.vt = VT_EMPTY; break;
  }
  // The old content of *pvarResult is overwritten, not freed, which relies on Invoke having
  // emptied it at the start. With no taker, the clear frees the string or object the member
  // returned.
  if (pvarResult)
    *pvarResult = out;
  else
    VariantClear(&out);
}

// Sets a flag for the length of a scope and puts the old value back.
class FlagScope {
 public:
  // The old value comes back rather than FALSE, so a member that calls into the same object again
  // finds its own setting afterwards. The destructor also covers a throw.
  FlagScope(BOOL& flag, BOOL value) : flag_(flag), old_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  BOOL& flag_;
  BOOL old_;
};

}  // namespace

HRESULT CQVDispatchTarget::CallMemberFunc(const QVDISPMAP_ENTRY* pEntry, WORD wFlags, VARIANT* pvarResult,
                                          DISPPARAMS* pDispParams, UINT* puArgErr) {
  const bool put = IsPut(wFlags);
  QVDISPFUNC fn = put ? pEntry->pfnSet : pEntry->pfn;
  if (!fn) return DISP_E_MEMBERNOTFOUND;
  // A write passes the value, the named argument, after the entry's parameters.
  std::string params = pEntry->lpszParams ? pEntry->lpszParams : "";
  if (put) {
    // The marker switches the walk from positional to named arguments. An entry with one VT_I4
    // parameter and type VT_BSTR is walked as 3, marker, 8: the index first, then the value.
    if (params.find(static_cast<char>(QVDISP_OPTIONAL_MARKER)) == std::string::npos)
      params += static_cast<char>(QVDISP_OPTIONAL_MARKER);
    params += static_cast<char>(pEntry->vt);
  }

  const UINT cArgs = pDispParams->cArgs;
  const UINT cNamed = pDispParams->cNamedArgs;
  const UINT cPositional = cArgs - cNamed;
  ArgumentFrame frame(CountParams(params.c_str()));
  UINT usedPositional = 0, usedNamed = 0, param = 0;
  bool named = false;
  for (const char* p = params.c_str(); *p; ++p) {
    auto code = static_cast<unsigned char>(*p);
    if (code == QVDISP_OPTIONAL_MARKER) {
      if (usedPositional < cPositional) break;  // more arguments than parameters
      named = true;
      continue;
    }
    const VARTYPE vt = QvDispParamType(code);
    VARIANT* arg = nullptr;
    UINT index = 0;
    if (!named && usedPositional < cPositional) {
      // The list is stored last first. With cArgs 3 and one named argument, the positional ones
      // are read at index 2 and then 1, and the value at index 0.
      index = cArgs - 1 - usedPositional;
      arg = &pDispParams->rgvarg[index];
    } else if (named && usedNamed < cNamed) {
      index = usedNamed;
      arg = &pDispParams->rgvarg[index];
    }
    if (!arg) {
      // Only a VARIANT can carry the missing mark. Another type stops the walk, and the count
      // check below then answers DISP_E_PARAMNOTOPTIONAL.
      if (named || vt != VT_VARIANT) break;
      frame.PutMissing(param++);
      continue;
    }
    HRESULT hr = frame.Put(param++, vt, arg);
    if (FAILED(hr)) {
      if (puArgErr) *puArgErr = index;
      return hr;
    }
    if (named)
      ++usedNamed;
    else
      ++usedPositional;
  }
  const UINT leftArgs = (cPositional - usedPositional) + (cNamed - usedNamed);
  if (leftArgs > 0) {
    if (puArgErr) *puArgErr = leftArgs;
    return DISP_E_BADPARAMCOUNT;
  }
  if (param < CountParams(params.c_str())) {
    if (puArgErr) *puArgErr = cArgs;
    return DISP_E_PARAMNOTOPTIONAL;
  }

  QvDispArg result{};
  VariantInit(&result.varVal);
  // The function gets a result slot only when its entry has a type and this is no write; otherwise
  // the pointer is null and it must not store through it.
  fn(this, frame.Slots(), put || pEntry->vt == VT_EMPTY ? nullptr : &result);
  frame.WriteBack();
  if (!put && pEntry->vt != VT_EMPTY) StoreResult(pEntry->vt, result, pvarResult);
  return S_OK;
}

HRESULT CQVDispatchImpl::Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                                UINT* puArgErr) {
  if (!pDispParams) return E_INVALIDARG;
  // Emptied before the other checks, so an early failure leaves an empty result. The caller must
  // have initialised it, or the clear would free garbage.
  if (pVarResult) VariantClear(pVarResult);
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  CQVDispatchTarget* owner = m_pOwner;
  if (!owner->IsInvokeAllowed(dispIdMember)) return E_UNEXPECTED;
  // CallMemberFunc subtracts these unsigned counts: cArgs 0 with cNamedArgs 1 would give
  // 4294967295 positional arguments.
  if (pDispParams->cNamedArgs > pDispParams->cArgs || (pDispParams->cArgs > 0 && !pDispParams->rgvarg))
    return E_INVALIDARG;
  if (pDispParams->cNamedArgs > 1 ||
      (pDispParams->cNamedArgs == 1 &&
       (!pDispParams->rgdispidNamedArgs || pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)))
    return DISP_E_NONAMEDARGS;

  const QVDISPMAP_ENTRY* entry = owner->GetDispEntry(dispIdMember);
  if (!entry) return DISP_E_MEMBERNOTFOUND;

  // The walk below may read a copy whose last argument became the named value.
  DISPPARAMS params = *pDispParams;
  const UINT nParams = CountParams(entry->lpszParams);
  const bool isProperty = !entry->pfn || entry->pfnSet;
  const bool isVariable = entry->pfnMember != nullptr;
  if ((wFlags & DISPATCH_METHOD) && !IsPut(wFlags) && isProperty) {
    // Call syntax on a property is sorted by argument count. With one index parameter, one
    // argument reads and two write, the last being the value. DISPATCH_PROPERTYPUTREF also
    // bypasses the default-value steps below, which need exactly DISPATCH_PROPERTYPUT.
    if (params.cArgs <= nParams) {
      wFlags = DISPATCH_PROPERTYGET;
    } else {
      wFlags = DISPATCH_PROPERTYPUTREF;
      if (params.cNamedArgs == 0) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &g_putId;
      }
    }
  }

  const bool put = IsPut(wFlags);
  if (put) {
    pVarResult = nullptr;
    if (entry->pfn && !entry->pfnSet) return DISP_E_TYPEMISMATCH;
  }

  UINT argErr = kNoArgError;
  HRESULT hr = S_OK;
  VARIANT saved;  // the caller's value while its default value stands in
  bool replaced = false;
  bool done = false;
  if (wFlags == DISPATCH_PROPERTYPUT && dispIdMember != DISPID_VALUE && params.cArgs > 0) {
    // An object is replaced by its default value if it can give one, and is otherwise written as
    // it is. params is a copy, but rgvarg still points at the caller's array, so the exchange has
    // to be undone before returning.
    VARIANT& value = params.rgvarg[0];
    if (value.vt == VT_DISPATCH && value.pdispVal) {
      VARIANT def;
      VariantInit(&def);
      DISPPARAMS none = {nullptr, nullptr, 0, 0};
      if (SUCCEEDED(value.pdispVal->Invoke(DISPID_VALUE, IID_NULL, lcid, DISPATCH_PROPERTYGET, &none, &def,
                                           nullptr, nullptr))) {
        saved = value;
        value = def;
        replaced = true;
      }
    }
    if (entry->vt == VT_DISPATCH) {
      // The write goes to the default member of the object the property holds.
      VARIANT object;
      VariantInit(&object);
      // Drops the value and keeps the index arguments: cArgs 2 leaves one, at rgvarg[1]. The read
      // is a nested Invoke on this same member.
      DISPPARAMS index = {params.cArgs > 1 ? params.rgvarg + 1 : nullptr, nullptr, params.cArgs - 1, 0};
      if (SUCCEEDED(
              Invoke(dispIdMember, riid, lcid, DISPATCH_PROPERTYGET, &index, &object, pExcepInfo, nullptr)) &&
          object.vt == VT_DISPATCH && object.pdispVal) {
        DISPPARAMS valueOnly = {params.rgvarg, &g_putId, 1, 1};
        hr = object.pdispVal->Invoke(DISPID_VALUE, IID_NULL, lcid, DISPATCH_PROPERTYPUT, &valueOnly, nullptr,
                                     pExcepInfo, puArgErr);
        done = hr != DISP_E_MEMBERNOTFOUND;
        // An object without a default member to write (a script function
        // held as a handler) is replaced: the property takes the value.
        if (!done) hr = S_OK;
      }
      VariantClear(&object);
    }
  }

  bool collection = false;
  VARIANT collectionObject;
  VariantInit(&collectionObject);
  if (!done) {
    const UINT positional = params.cArgs - params.cNamedArgs;
    if (!put) {
      // The comparison is exact, so a method called with DISPATCH_METHOD and DISPATCH_PROPERTYGET
      // together may still return nothing or have its result dropped.
      if (wFlags == DISPATCH_PROPERTYGET) {
        if (entry->vt == VT_EMPTY)
          hr = DISP_E_BADPARAMCOUNT;
        else if (!pVarResult)
          hr = DISP_E_PARAMNOTOPTIONAL;
      }
      // Arguments for an object-valued member without parameters belong to the object: Items(3)
      // reads Items with none, then passes 3 to the DISPID_VALUE member of what it got.
      if (SUCCEEDED(hr) && nParams == 0 && positional > 0) {
        if (entry->vt == VT_DISPATCH)
          collection = true;
        else
          hr = DISP_E_BADPARAMCOUNT;
      }
    }
    // pVarResult is null for a write, so a write without a value is refused here and
    // SetStandardProp can count on rgvarg[0].
    if (SUCCEEDED(hr) && isVariable) {
      if (put && params.cArgs > 1)
        hr = DISP_E_BADPARAMCOUNT;
      else if (params.cArgs == 0 && !pVarResult)
        hr = DISP_E_PARAMNOTOPTIONAL;
    }
    if (SUCCEEDED(hr)) {
      DISPPARAMS none = {nullptr, nullptr, 0, 0};
      DISPPARAMS* callParams = collection ? &none : &params;
      VARIANT* result = collection ? &collectionObject : pVarResult;
      FlagScope expecting(owner->m_bResultExpected, result != nullptr);
      // A C++ exception must not cross a COM call, so these two types are turned into HRESULTs
      // here.
      try {
        if (isVariable)
          hr = put ? owner->SetStandardProp(entry, callParams, &argErr)
                   : owner->GetStandardProp(entry, result);
        else
          hr = owner->CallMemberFunc(entry, wFlags, result, callParams, &argErr);
      } catch (const CQVOleException& e) {
        hr = e.m_sc;
      } catch (const CQVException&) {
        hr = DISP_E_EXCEPTION;
      }
    }
    if (collection && SUCCEEDED(hr)) {
      if (collectionObject.vt != VT_DISPATCH || !collectionObject.pdispVal)
        hr = DISP_E_TYPEMISMATCH;
      else
        hr = collectionObject.pdispVal->Invoke(DISPID_VALUE, riid, lcid, wFlags, pDispParams, pVarResult,
                                               pExcepInfo, &argErr);
    }
    VariantClear(&collectionObject);
  }

  if (replaced) {
    VariantClear(&params.rgvarg[0]);
    params.rgvarg[0] = saved;
  }
  if (FAILED(hr) && argErr != kNoArgError && puArgErr) *puArgErr = argErr;
  return hr;
}
