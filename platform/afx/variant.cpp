/*
 * Implements a variant that owns its value, on top of the Variant and BSTR calls. Constructors
 * that copy or assign first make the raw structure VT_EMPTY, because what follows releases the old
 * value. Assignments clear before they write a new type tag and the matching union member, so that
 * tag and value agree and an owned string is freed once. Moves, Attach and Detach hand over the
 * bits instead of duplicating. Text from a pointer or a CString ends up in SetText.
 */
#include "platform/afx/variant.h"

#include <cstring>
#include <cwchar>
#include <utility>

namespace {

// A variant whose value is a plain copy of its bits; used to move without
// duplicating a string.
void Steal(VARIANT& to, VARIANT& from) {
  // The old value of the target is overwritten without being freed, so a target that owns
  // something must be cleared first. Resetting the source leaves a single owner of the string.
  to = from;
  VariantInit(&from);
}

bool SameBstr(BSTR a, BSTR b) {
  // Lengths are in bytes and a null BSTR has length 0, so null and empty strings are equal, and
  // embedded zeros are compared like other characters.
  UINT n = SysStringByteLen(a);
  return n == SysStringByteLen(b) && (n == 0 || std::memcmp(a, b, n) == 0);
}

}  // namespace

COleVariant::COleVariant(const VARIANT& varSrc) {
  // VariantCopy clears its destination first; without this it would act on whatever bits the new
  // object happens to hold.
  VariantInit(this);
  VariantCopy(this, &varSrc);
}

COleVariant::COleVariant(LPCVARIANT pSrc) {
  VariantInit(this);
  if (pSrc) VariantCopy(this, pSrc);
}

COleVariant::COleVariant(const COleVariant& varSrc) : tagVARIANT() {
  VariantInit(this);
  VariantCopy(this, &varSrc);
}

COleVariant::COleVariant(COleVariant&& varSrc) noexcept : tagVARIANT() { Steal(*this, varSrc); }

COleVariant::COleVariant(LPCTSTR lpszSrc) {
  VariantInit(this);
  SetString(lpszSrc);
}

COleVariant::COleVariant(const CString& strSrc) {
  VariantInit(this);
  SetText(strSrc.GetString(), static_cast<UINT>(strSrc.GetLength()));
}

COleVariant::COleVariant(const CStringA& strSrc) {
  VariantInit(this);
  *this = CString(strSrc);
}

COleVariant::COleVariant(BYTE nSrc) {
  VariantInit(this);
  *this = nSrc;
}

COleVariant::COleVariant(SHORT nSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetShort(nSrc, vtSrc);
}

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetLong(lSrc, vtSrc);
}

COleVariant::COleVariant(bool bSrc) {
  VariantInit(this);
  *this = bSrc;
}

COleVariant::COleVariant(LONGLONG nSrc) {
  VariantInit(this);
  *this = nSrc;
}

COleVariant::COleVariant(ULONGLONG nSrc) {
  VariantInit(this);
  *this = nSrc;
}

COleVariant::COleVariant(float fltSrc) {
  VariantInit(this);
  *this = fltSrc;
}

COleVariant::COleVariant(double dblSrc) {
  VariantInit(this);
  *this = dblSrc;
}

void COleVariant::SetShort(SHORT nSrc, VARTYPE vtSrc) {
  if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    // VARIANT_TRUE is -1, so the number itself can't be stored: an input of 1 must become -1 to
    // compare equal to other true values.
    boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    vt = VT_I2;
    iVal = nSrc;
  }
}

void COleVariant::SetLong(LONG lSrc, VARTYPE vtSrc) {
  switch (vtSrc) {
    case VT_BOOL:
      vt = VT_BOOL;
      boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case VT_INT:
    case VT_UI4:
    case VT_UINT:
    case VT_ERROR:
      // These types share the same 32 bits of the union, so writing lVal serves them all and only
      // the tag differs.
      vt = vtSrc;
      lVal = lSrc;
      return;
    default:
      // A type outside the list is not refused; the number is stored as VT_I4.
      vt = VT_I4;
      lVal = lSrc;
      return;
  }
}

COleVariant& COleVariant::operator=(const VARIANT& varSrc) {
  VariantCopy(this, &varSrc);
  return *this;
}

COleVariant& COleVariant::operator=(LPCVARIANT pSrc) {
  if (pSrc)
    VariantCopy(this, pSrc);
  else
    Clear();
  return *this;
}

COleVariant& COleVariant::operator=(const COleVariant& varSrc) {
  VariantCopy(this, &varSrc);
  return *this;
}

COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept {
  // Moving a variant onto itself would otherwise clear the value before it is taken.
  if (this != &varSrc) {
    Clear();
    Steal(*this, varSrc);
  }
  return *this;
}

COleVariant& COleVariant::operator=(LPCTSTR lpszSrc) {
  SetString(lpszSrc);
  return *this;
}

COleVariant& COleVariant::operator=(const CString& strSrc) {
  SetText(strSrc.GetString(), static_cast<UINT>(strSrc.GetLength()));
  return *this;
}

COleVariant& COleVariant::operator=(const CStringA& strSrc) { return *this = CString(strSrc); }

COleVariant& COleVariant::operator=(BYTE nSrc) {
  Clear();
  vt = VT_UI1;
  bVal = nSrc;
  return *this;
}

COleVariant& COleVariant::operator=(SHORT nSrc) {
  // The type must be read before Clear resets it to VT_EMPTY. A variant holding VT_BOOL that is
  // assigned 5 thus becomes VARIANT_TRUE, while one holding VT_R8 becomes VT_I2 with 5.
  VARTYPE keep = vt;
  Clear();
  SetShort(nSrc, keep);
  return *this;
}

COleVariant& COleVariant::operator=(LONG lSrc) {
  // Other types are not kept: assigning to a VT_UI4 variant makes it VT_I4.
  VARTYPE keep = (vt == VT_BOOL || vt == VT_INT || vt == VT_ERROR) ? vt : VARTYPE(VT_I4);
  Clear();
  SetLong(lSrc, keep);
  return *this;
}

COleVariant& COleVariant::operator=(bool bSrc) {
  Clear();
  vt = VT_BOOL;
  boolVal = bSrc ? VARIANT_TRUE : VARIANT_FALSE;
  return *this;
}

COleVariant& COleVariant::operator=(LONGLONG nSrc) {
  Clear();
  vt = VT_I8;
  llVal = nSrc;
  return *this;
}

COleVariant& COleVariant::operator=(ULONGLONG nSrc) {
  Clear();
  vt = VT_UI8;
  ullVal = nSrc;
  return *this;
}

COleVariant& COleVariant::operator=(float fltSrc) {
  Clear();
  vt = VT_R4;
  fltVal = fltSrc;
  return *this;
}

COleVariant& COleVariant::operator=(double dblSrc) {
  Clear();
  vt = VT_R8;
  dblVal = dblSrc;
  return *this;
}

bool COleVariant::operator==(const VARIANT& varSrc) const {
  // The identity test comes first, so a variant holding a NaN equals itself although it differs
  // from a copy of itself.
  if (this == &varSrc) return true;
  // No conversion takes place: VT_I2 with 5 and VT_I4 with 5 are different.
  if (vt != varSrc.vt) return false;
  // By-reference values are equal when they point to the same place; the values pointed to are not
  // read.
  if (vt & VT_BYREF) return byref == varSrc.byref;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_BSTR: return SameBstr(bstrVal, varSrc.bstrVal);
    case VT_BOOL: return boolVal == varSrc.boolVal;
    case VT_I1:
    case VT_UI1: return bVal == varSrc.bVal;
    case VT_I2:
    case VT_UI2: return iVal == varSrc.iVal;
    case VT_R4: return fltVal == varSrc.fltVal;
    case VT_R8:
    case VT_DATE: return dblVal == varSrc.dblVal;
    case VT_I8:
    case VT_UI8:
    // Currency is a scaled 64-bit integer in the same eight bytes, so an integer comparison is
    // exact.
    case VT_CY: return llVal == varSrc.llVal;
    default: return lVal == varSrc.lVal;
  }
}

void COleVariant::Attach(VARIANT& varSrc) {
  // Attaching a variant to itself would free the value and then take over the emptied structure.
  if (&varSrc == this) return;
  Clear();
  Steal(*this, varSrc);
}

VARIANT COleVariant::Detach() {
  VARIANT out;
  // The result needs no VariantInit, since all of it is overwritten and nothing in it is read or
  // freed.
  Steal(out, *this);
  return out;
}

HRESULT COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc) {
  // Without a source the variant is both source and destination, which converts it in place.
  return VariantChangeType(this, pSrc ? pSrc : this, 0, vartype);
}

// The type argument is ignored; the result is a VT_BSTR whatever is passed.
void COleVariant::SetString(LPCTSTR lpszSrc, VARTYPE) {
  if (lpszSrc)
    SetText(lpszSrc, static_cast<UINT>(std::wcslen(lpszSrc)));
  else
    SetText(nullptr, 0);
}

void COleVariant::SetText(const OLECHAR* text, UINT len) {
  // Allocate before clearing: the text may be this variant's own string.
  BSTR copy = text ? SysAllocStringLen(text, len) : nullptr;
  Clear();
  // A failed allocation leaves VT_EMPTY rather than a string that is not there.
  if (text && !copy) return;
  // Null text also arrives here, giving a VT_BSTR with a null pointer, which counts as an empty
  // string.
  vt = VT_BSTR;
  bstrVal = copy;
}

namespace afx {

BSTR AllocSysString(const CString& str) {
  // Passing the length keeps embedded zeros, which a search for the terminator would cut off.
  return SysAllocStringLen(str.GetString(), static_cast<UINT>(str.GetLength()));
}

CString StringFromBstr(BSTR bstr) {
  // SysStringLen counts characters, not bytes as in SameBstr, which is the unit the CString
  // constructor takes.
  return bstr ? CString(bstr, static_cast<int>(SysStringLen(bstr))) : CString();
}

}  // namespace afx
