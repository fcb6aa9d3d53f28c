/*
 * Turns C-style variadic arguments, described by a string of type codes, into VARIANTs and either
 * passes them to an IDispatch or stores them in a SAFEARRAY. Both routes use PackArg, one call per
 * code, while PackedTexts owns the BSTRs made on the way until the route ends. InvokeV calls the
 * object, converts the result and hands it to StoreResult. The variadic wrappers go through
 * InvokeHeld, so that va_end runs before an exception leaves them; InvokeOnThread also dispatches
 * waiting messages in between.
 */
#include "skin/script/qv_dispatch_driver.h"

#include <bit>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "platform/win/message.h"
#include "skin/script/qv_dispatch_thunk.h"
#include "skin/toolkit/qv_string.h"

static_assert(std::endian::native == std::endian::little,
              "a BOOL passed by reference is read as the VARIANT_BOOL in its low half");

namespace {

// The BSTRs made while packing, freed once the call is over.
class PackedTexts {
 public:
  PackedTexts() = default;
  PackedTexts(const PackedTexts&) = delete;
  PackedTexts& operator=(const PackedTexts&) = delete;
  ~PackedTexts() {
    for (BSTR s : texts_) SysFreeString(s);
  }
  void Keep(BSTR s) { texts_.push_back(s); }

 private:
  std::vector<BSTR> texts_;
};

// Takes the next argument for one type code into v.
void PackArg(VARIANT* v, unsigned char code, va_list* args, PackedTexts& texts) {
  VariantInit(v);
  const VARTYPE vt = QvDispParamType(code);
  v->vt = vt;
  if (vt == (VT_BOOL | VT_BYREF)) {
    // The callee writes only 16 bits through pboolVal, the low half of this BOOL. A BOOL of 1
    // first becomes 0x0000FFFF, whose low half reads as VARIANT_TRUE; if the callee stores
    // VARIANT_FALSE, the whole BOOL is 0, because the upper half was already zero.
    BOOL* flag = va_arg(*args, BOOL*);
    *flag = *flag ? 0xFFFF : 0;
    v->pboolVal = reinterpret_cast<VARIANT_BOOL*>(flag);
    return;
  }
  if (vt & VT_BYREF) {
    v->byref = va_arg(*args, void*);
    return;
  }
  switch (vt) {
    // Variadic calls promote SHORT and BYTE to int and float to double, so the wider type has to
    // be read and then narrowed.
    case VT_I2: v->iVal = static_cast<SHORT>(va_arg(*args, int)); break;
    case VT_I4:
    case VT_ERROR: v->lVal = va_arg(*args, int); break;
    case VT_DISPATCH:
    // No AddRef: the pointer is borrowed for the call, and since packed VARIANTs are not cleared,
    // nothing here releases it either.
    case VT_UNKNOWN: v->byref = va_arg(*args, void*); break;
    case VT_R4: v->fltVal = static_cast<FLOAT>(va_arg(*args, double)); break;
    case VT_R8:
    case VT_DATE: v->dblVal = va_arg(*args, double); break;
    case VT_CY: v->cyVal = *va_arg(*args, const CY*); break;
    case VT_BSTR: {
      const wchar_t* text = va_arg(*args, const wchar_t*);
      if (text) {
        v->bstrVal = SysAllocString(text);
        if (!v->bstrVal) throw std::bad_alloc();
        texts.Keep(v->bstrVal);
      }
      break;
    }
    case VT_BOOL: v->boolVal = va_arg(*args, int) ? VARIANT_TRUE : VARIANT_FALSE; break;
    // Replaces the vt set above with the source's own type. Strings and objects inside still
    // belong to the caller's VARIANT, so the packed copy must not go to VariantClear.
    case VT_VARIANT: *v = *va_arg(*args, const VARIANT*); break;
    case VT_UI1: v->bVal = static_cast<BYTE>(va_arg(*args, int)); break;
    default: break;
  }
}

// The converted result into the caller's storage; the VARIANT is used up.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet) {
  switch (vtRet) {
    case VT_I2: *static_cast<SHORT*>(pvRet) = result.iVal; break;
    case VT_I4:
    case VT_R4:
    case VT_ERROR: std::memcpy(pvRet, &result.lVal, sizeof(LONG)); break;
    case VT_DISPATCH:
    case VT_UNKNOWN: *static_cast<void**>(pvRet) = result.byref; return;  // the reference passes on
    case VT_R8:
    case VT_DATE:
    case VT_CY: std::memcpy(pvRet, &result.llVal, sizeof(LONGLONG)); break;
    case VT_BSTR: static_cast<CQVString*>(pvRet)->AssignBstr(result.bstrVal); break;
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.boolVal ? 1 : 0; break;
    case VT_VARIANT: *static_cast<VARIANT*>(pvRet) = result; return;  // the caller owns it
    case VT_UI1: *static_cast<BYTE*>(pvRet) = result.bVal; break;
    default: break;
  }
  VariantClear(&result);
}

// Dispatches what arrived in the calling thread's queue; a quit request is
// left for the thread's own loop.
void DispatchPendingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PM_REMOVE has already taken the quit message out, so it is posted again with its exit code.
    // Looping on would fetch it again without end.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

HRESULT CQVDispatchDriver::InvokeV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                   const char* pbParamInfo, va_list argList) {
  if (!m_lpDispatch) return E_INVALIDARG;
  const std::size_t count = pbParamInfo ? std::strlen(pbParamInfo) : 0;
  // With three codes the first argument goes to args[2] and the last to args[0]. The elements are
  // not cleared afterwards: PackedTexts frees the texts, and the rest is borrowed.
  std::vector<VARIANT> args(count);
  PackedTexts texts;
  // PackArg gets a pointer to this copy, so each call goes on where the previous one stopped.
  va_list next;
  va_copy(next, argList);
  try {
    // Invoke takes the arguments last first.
    for (std::size_t i = 0; i < count; ++i)
      PackArg(&args[count - 1 - i], static_cast<unsigned char>(pbParamInfo[i]), &next, texts);
  } catch (...) {
    va_end(next);
    throw;
  }
  va_end(next);

  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params = {count ? args.data() : nullptr, nullptr, static_cast<UINT>(count), 0};
  // A property write must name its value. The one named id applies to rgvarg[0], which holds the
  // last argument packed, so the value comes last in the type string.
  if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO excep;
  std::memset(&excep, 0, sizeof(excep));
  UINT argErr = 0;
  HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, 0, wFlags, &params,
                                    vtRet != VT_EMPTY ? &result : nullptr, &excep, &argErr);
  if (FAILED(hr)) {
    VariantClear(&result);
    if (hr != DISP_E_EXCEPTION) throw 0;
    // A server may put off filling in the record, so this has to run before the strings are freed,
    // or those it allocates would leak.
    if (excep.pfnDeferredFillIn) excep.pfnDeferredFillIn(&excep);
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    return DISP_E_EXCEPTION;
  }
  if (vtRet == VT_EMPTY) return S_OK;
  // Converted in place: a VT_I4 result of 5 asked for as VT_BSTR becomes the text 5 in the same
  // VARIANT. VT_VARIANT takes whatever type came.
  if (vtRet != VT_VARIANT && result.vt != vtRet) {
    hr = VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(hr)) {
      VariantClear(&result);
      return hr;
    }
  }
  if (!pvRet) {
    VariantClear(&result);
    return S_OK;
  }
  StoreResult(result, vtRet, pvRet);
  return S_OK;
}

namespace {

// What InvokeV answered or threw, held so that a variadic caller ends its
// argument list in its own frame before an exception goes on.
struct HeldCall {
  HRESULT hr = E_FAIL;
  std::exception_ptr thrown;

  HRESULT Result() const {
    if (thrown) std::rethrow_exception(thrown);
    return hr;
  }
};

HeldCall InvokeHeld(CQVDispatchDriver* driver, DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                    const char* pbParamInfo, va_list args) {
  HeldCall call;
  try {
    call.hr = driver->InvokeV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
  } catch (...) {
    call.thrown = std::current_exception();
  }
  return call;
}

}  // namespace

HRESULT CQVDispatchDriver::Invoke(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                  const char* pbParamInfo, ...) {
  va_list args;
  va_start(args, pbParamInfo);
  const HeldCall call = InvokeHeld(this, dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
  va_end(args);
  return call.Result();
}

HRESULT CQVDispatchDriver::InvokeOnThread(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                          const char* pbParamInfo, ...) {
  va_list args;
  va_start(args, pbParamInfo);
  const HeldCall call = InvokeHeld(this, dwDispID, wFlags, vtRet, pvRet, pbParamInfo, args);
  va_end(args);
  // Whatever the call ended in, what it posted back runs here.
  DispatchPendingMessages();
  return call.Result();
}

BOOL QvIsArgTypeString(const char* pbParamInfo) {
  for (const char* p = pbParamInfo; p != nullptr && *p; ++p) {
    const unsigned byte = static_cast<unsigned char>(*p);
    // 0x4B loses the 0x40 bit and is judged as 0x0B, VT_BOOL. A byte such as 0xCB becomes 0x8B and
    // is refused.
    const unsigned code = byte & ~0x40u;  // by value or by reference alike
    if (code > 0x7F || !((code >= VT_I2 && code <= VT_UNKNOWN) || code == VT_UI1)) return FALSE;
  }
  return TRUE;
}

int QvSafeArrayPutArgsV(SAFEARRAY* psa, LONG nStart, const char* pbParamInfo, va_list argList) {
  if (!pbParamInfo || !*pbParamInfo) return 1;
  PackedTexts texts;
  va_list next;
  va_copy(next, argList);
  try {
    // Elements follow argument order, unlike InvokeV's reversed list: nStart 1 with two codes
    // fills elements 1 and 2.
    LONG index = nStart;
    for (const char* p = pbParamInfo; *p; ++p, ++index) {
      VARIANT v;
      PackArg(&v, static_cast<unsigned char>(*p), &next, texts);
      if (v.vt == VT_BSTR && v.bstrVal == nullptr) {
        v.bstrVal = SysAllocString(L"");
        if (!v.bstrVal) throw std::bad_alloc();
        texts.Keep(v.bstrVal);
      }
      // An array of VARIANTs stores its own copy of a text, so texts may free the original on
      // return. A by-reference element still points at the caller's variable.
      SafeArrayPutElement(psa, &index, &v);
    }
  } catch (...) {
    va_end(next);
    throw;
  }
  va_end(next);
  return 1;
}

CQVSafeArrayHelper::CQVSafeArrayHelper(ULONG nElements)
    : m_psa(SafeArrayCreateVector(VT_VARIANT, 0, nElements)) {}

// Destroying the array also clears its elements, which frees the strings and releases the objects
// copied in.
CQVSafeArrayHelper::~CQVSafeArrayHelper() { SafeArrayDestroy(m_psa); }

int CQVSafeArrayHelper::PutArgs(LONG nStart, const char* pbParamInfo, ...) {
  va_list args;
  va_start(args, pbParamInfo);
  int ok;
  try {
    ok = QvSafeArrayPutArgsV(m_psa, nStart, pbParamInfo, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  return ok;
}

BOOL QvVariantSetString(VARIANT* pvar, const wchar_t* text) {
  VariantClear(pvar);
  // SysAllocString answers null for null text as well as on failure. Settling null text first
  // means that a null copy below is a failure.
  if (!text) {
    pvar->vt = VT_BSTR;
    pvar->bstrVal = nullptr;
    return TRUE;
  }
  BSTR copy = SysAllocString(text);
  if (!copy) return FALSE;
  pvar->vt = VT_BSTR;
  pvar->bstrVal = copy;
  return TRUE;
}
