// Values the script control tests hand to a control.
#pragma once

#include <vector>

#include "platform/com/automation.h"
#include "platform/com/safearray.h"

namespace script_test {

// A text that lives as long as the call it is passed to.
struct Bstr {
  BSTR value;
  explicit Bstr(const wchar_t* text) : value(SysAllocString(text)) {}
  ~Bstr() { SysFreeString(value); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  operator BSTR() const { return value; }
};

inline VARIANT I4(LONG v) {
  VARIANT out;
  VariantInit(&out);
  out.vt = VT_I4;
  out.lVal = v;
  return out;
}

inline VARIANT Text(const wchar_t* text) {
  VARIANT out;
  VariantInit(&out);
  out.vt = VT_BSTR;
  out.bstrVal = SysAllocString(text);
  return out;
}

// The arguments as an array for Run; the variants are cleared.
inline SAFEARRAY* Arguments(std::vector<VARIANT>& args) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(args.size()));
  for (LONG i = 0; i < static_cast<LONG>(args.size()); ++i) {
    SafeArrayPutElement(array, &i, &args[i]);
    VariantClear(&args[i]);
  }
  return array;
}

}  // namespace script_test
