// The caller side of automation: packing C-style arguments into VARIANTs by
// a type string (one byte per argument, as in dispatch maps) and calling a
// script object's Invoke, or storing them in a SAFEARRAY for a script
// function's arguments.
//
// What each type code takes from the argument list:
//   VT_I2, VT_UI1, VT_I4, VT_ERROR, VT_BOOL  int (VT_BOOL becomes -1 or 0)
//   VT_R4, VT_R8, VT_DATE                    double
//   VT_CY                                    const CY*, its value is passed
//   VT_BSTR                                  const wchar_t*, copied (null stays null)
//   VT_VARIANT                               const VARIANT*, copied shallowly
//   VT_DISPATCH, VT_UNKNOWN, by-reference    a pointer, passed as is
//   VT_BOOL by reference (0x4B)              BOOL*, rewritten in place to 0xFFFF or 0
//                                            and passed as a VARIANT_BOOL*
// Any other code passes only its type and takes no argument.
#pragma once

#include <cstdarg>

#include "platform/com/automation.h"
#include "platform/com/safearray.h"

class CQVDispatchDriver {
 public:
  CQVDispatchDriver() = default;
  // The driver neither adds nor releases references.
  explicit CQVDispatchDriver(IDispatch* lpDispatch) : m_lpDispatch(lpDispatch) {}
  void AttachDispatch(IDispatch* lpDispatch) { m_lpDispatch = lpDispatch; }
  IDispatch* DetachDispatch() {
    IDispatch* d = m_lpDispatch;
    m_lpDispatch = nullptr;
    return d;
  }

  // Calls member dwDispID. pvRet receives the result converted to vtRet:
  //   VT_I2 SHORT, VT_I4/VT_ERROR LONG, VT_R4 float, VT_R8/VT_DATE double,
  //   VT_CY CY, VT_BSTR CQVString, VT_BOOL BOOL (1 or 0), VT_UI1 BYTE,
  //   VT_DISPATCH/VT_UNKNOWN the pointer with its reference, VT_VARIANT the
  //   whole VARIANT (overwritten, not cleared; the caller owns it).
  // Returns S_OK, DISP_E_EXCEPTION (after running the exception record's
  // deferred fill-in), a failed conversion's HRESULT, or E_INVALIDARG without
  // a dispatch pointer. Any other failure of Invoke throws the int 0;
  // a text that cannot be copied throws std::bad_alloc.
  HRESULT InvokeV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const char* pbParamInfo,
                  va_list argList);
  HRESULT Invoke(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const char* pbParamInfo, ...);
  // As Invoke, made on the calling thread, which then dispatches the
  // messages that arrived in its queue meanwhile (work the script posted
  // back to it), so no script runs against the skin's objects from a
  // second thread.
  HRESULT InvokeOnThread(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const char* pbParamInfo,
                         ...);

  IDispatch* m_lpDispatch = nullptr;
};

// Whether every byte of the type string is one of the codes above (a null or
// empty string is): a script procedure's arguments are packed only then.
BOOL QvIsArgTypeString(const char* pbParamInfo);

// Packs the arguments as CQVDispatchDriver does and stores them in the array
// at nStart, nStart + 1, ... (each element a copy), except that a null text
// becomes an empty string: the array goes to script functions, which may
// keep it. Returns 1.
int QvSafeArrayPutArgsV(SAFEARRAY* psa, LONG nStart, const char* pbParamInfo, va_list argList);

// Owns one vector of VARIANTs (first index 0) and destroys it with itself.
class CQVSafeArrayHelper {
 public:
  explicit CQVSafeArrayHelper(ULONG nElements);
  virtual ~CQVSafeArrayHelper();
  CQVSafeArrayHelper(const CQVSafeArrayHelper&) = delete;
  CQVSafeArrayHelper& operator=(const CQVSafeArrayHelper&) = delete;

  int PutArgs(LONG nStart, const char* pbParamInfo, ...);
  // Null when the array could not be made.
  SAFEARRAY* GetArray() const { return m_psa; }

 private:
  SAFEARRAY* m_psa;
};

// Clears the VARIANT and makes it a VT_BSTR copy of the text (null text: a
// null BSTR). FALSE when the copy could not be made (the VARIANT is then
// empty).
BOOL QvVariantSetString(VARIANT* pvar, const wchar_t* text);
