// COleVariant: a VARIANT that owns its value. Copies duplicate a string,
// the destructor frees it; by-reference values only carry their pointer.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/oleauto.h"
#include "platform/win/types.h"

class COleVariant : public tagVARIANT {
 public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& varSrc);
  COleVariant(LPCVARIANT pSrc);
  COleVariant(const COleVariant& varSrc);
  COleVariant(COleVariant&& varSrc) noexcept;
  // VT_BSTR; a null text gives a VT_BSTR holding a null string.
  COleVariant(LPCTSTR lpszSrc);
  // VT_BSTR of the whole string, embedded zeros included.
  COleVariant(const CString& strSrc);
  // Converted through the ANSI code page.
  COleVariant(const CStringA& strSrc);
  COleVariant(BYTE nSrc);
  // vtSrc VT_I2 or VT_BOOL.
  COleVariant(SHORT nSrc, VARTYPE vtSrc = VT_I2);
  // vtSrc VT_I4, VT_INT, VT_UI4, VT_UINT, VT_ERROR or VT_BOOL (nonzero is true).
  COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);
  COleVariant(bool bSrc);
  COleVariant(LONGLONG nSrc);
  COleVariant(ULONGLONG nSrc);
  COleVariant(float fltSrc);
  COleVariant(double dblSrc);
  // Any other pointer would silently become a VT_BOOL.
  template <class T>
  COleVariant(const T*) = delete;
  ~COleVariant() { VariantClear(this); }

  COleVariant& operator=(const VARIANT& varSrc);
  COleVariant& operator=(LPCVARIANT pSrc);
  COleVariant& operator=(const COleVariant& varSrc);
  COleVariant& operator=(COleVariant&& varSrc) noexcept;
  COleVariant& operator=(LPCTSTR lpszSrc);
  COleVariant& operator=(const CString& strSrc);
  COleVariant& operator=(const CStringA& strSrc);
  COleVariant& operator=(BYTE nSrc);
  // Keeps VT_BOOL; otherwise VT_I2.
  COleVariant& operator=(SHORT nSrc);
  // Keeps VT_INT, VT_ERROR and VT_BOOL; otherwise VT_I4.
  COleVariant& operator=(LONG lSrc);
  COleVariant& operator=(bool bSrc);
  COleVariant& operator=(LONGLONG nSrc);
  COleVariant& operator=(ULONGLONG nSrc);
  COleVariant& operator=(float fltSrc);
  COleVariant& operator=(double dblSrc);
  template <class T>
  COleVariant& operator=(const T*) = delete;

  // Same type and value; strings compare by content. The COleVariant form
  // keeps C++20's reversed candidates symmetric, so a == b is not ambiguous;
  // != and a VARIANT on the left come from the language's rewrites, which a
  // declared operator!= would switch off for the VARIANT-on-the-left case.
  bool operator==(const VARIANT& varSrc) const;
  bool operator==(const COleVariant& varSrc) const { return *this == static_cast<const VARIANT&>(varSrc); }

  operator LPVARIANT() { return this; }
  operator LPCVARIANT() const { return this; }

  void Clear() { VariantClear(this); }
  // Takes over varSrc's value; varSrc is left VT_EMPTY without being freed.
  void Attach(VARIANT& varSrc);
  // Hands the value to the caller, who must clear it; this becomes VT_EMPTY.
  VARIANT Detach();
  // Converts in place (or from pSrc); on failure the value is unchanged and
  // the error is returned.
  HRESULT ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
  // VT_BSTR only.
  void SetString(LPCTSTR lpszSrc, VARTYPE vtSrc = VT_BSTR);

 private:
  void SetShort(SHORT nSrc, VARTYPE vtSrc);
  void SetLong(LONG lSrc, VARTYPE vtSrc);
  void SetText(const OLECHAR* text, UINT len);
};

namespace afx {

// A new BSTR holding the string (the caller frees it with SysFreeString);
// null when out of memory.
BSTR AllocSysString(const CString& str);
// The text of a BSTR; a null BSTR gives an empty string.
CString StringFromBstr(BSTR bstr);

}  // namespace afx
