/*
 * Manages the lifetime of VARIANT values and converts them between types. A conversion runs in two
 * steps: ReadScalar reduces the source, by value or by reference, to a Scalar, and Convert hands
 * that to the routine for the target type, which checks the range or formats text. The public
 * calls check types first and build the result in a local variant, or take their own reference,
 * before releasing the destination where source and destination may be the same. Strings are
 * duplicated and interface pointers are counted, so each by-value copy owns what it holds;
 * by-reference variants own nothing.
 */
#include "platform/win/oleauto.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/win/unknown.h"

namespace {

// The types a variant may hold by value; the by-reference forms of the same
// types (and of VT_VARIANT) are accepted too.
bool IsKnownType(VARTYPE vt) {
  switch (vt & VT_TYPEMASK) {
    case VT_EMPTY:
    case VT_NULL: return (vt & VT_BYREF) == 0;
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_ERROR:
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_DISPATCH:
    // Any flag other than VT_BYREF, such as an array flag, rules these types out.
    case VT_UNKNOWN: return (vt & ~(VT_TYPEMASK | VT_BYREF)) == 0;
    // A variant can hold another variant only through a pointer, so the bare type is refused.
    case VT_VARIANT: return vt == (VT_VARIANT | VT_BYREF);
    default: return false;
  }
}

// Overwrites dest without releasing it, so the caller must have cleared it first. By-reference
// sources fail the exact type tests below, and only their pointer is copied.
HRESULT CopyByValue(VARIANT* dest, const VARIANT* src) {
  VARIANT copy = *src;
  if (src->vt == VT_BSTR && src->bstrVal) {
    // Copying by byte length preserves embedded nulls and odd byte counts. If the allocation
    // fails, dest is left as it was.
    copy.bstrVal =
        SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src->bstrVal), SysStringByteLen(src->bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  }
  // An IDispatch starts with its IUnknown, so punkVal reaches either.
  if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) src->punkVal->AddRef();
  *dest = copy;
  return S_OK;
}

// A source value reduced to one of a few forms, so each target type needs
// one conversion per form.
struct Scalar {
  enum Kind { kEmpty, kSigned, kUnsigned, kReal, kBool, kText } kind = kEmpty;
  LONGLONG i = 0;
  ULONGLONG u = 0;
  double d = 0;
  // Borrowed from the source's BSTR, not owned: it is valid only until that string is freed, and
  // its length is in len.
  const OLECHAR* text = nullptr;
  UINT len = 0;
};

// Reads a variant into the form matching its type, following references on the way. VT_NULL and
// interface pointers have no scalar form and end in DISP_E_TYPEMISMATCH.
HRESULT ReadScalar(const VARIANT& v, Scalar& out) {
  const bool ref = (v.vt & VT_BYREF) != 0;
  const VARTYPE type = v.vt & VT_TYPEMASK;
  if (ref && !v.byref) return E_INVALIDARG;
  // The inner variant is read by the same rules, including its own null pointer check.
  if (ref && type == VT_VARIANT) return ReadScalar(*v.pvarVal, out);
  auto take_signed = [&](LONGLONG x) {
    out.kind = Scalar::kSigned;
    out.i = x;
  };
  auto take_unsigned = [&](ULONGLONG x) {
    out.kind = Scalar::kUnsigned;
    out.u = x;
  };
  auto take_real = [&](double x) {
    out.kind = Scalar::kReal;
    out.d = x;
  };
  switch (type) {
    case VT_EMPTY: out.kind = Scalar::kEmpty; return S_OK;
    case VT_I1: take_signed(ref ? *v.pcVal : v.cVal); return S_OK;
    case VT_I2: take_signed(ref ? *v.piVal : v.iVal); return S_OK;
    case VT_I4:
    case VT_ERROR: take_signed(ref ? *v.plVal : v.lVal); return S_OK;
    case VT_INT: take_signed(ref ? *v.pintVal : v.intVal); return S_OK;
    case VT_I8: take_signed(ref ? *v.pllVal : v.llVal); return S_OK;
    case VT_UI1: take_unsigned(ref ? *v.pbVal : v.bVal); return S_OK;
    case VT_UI2: take_unsigned(ref ? *v.puiVal : v.uiVal); return S_OK;
    case VT_UI4: take_unsigned(ref ? *v.pulVal : v.ulVal); return S_OK;
    case VT_UINT: take_unsigned(ref ? *v.puintVal : v.uintVal); return S_OK;
    case VT_UI8: take_unsigned(ref ? *v.pullVal : v.ullVal); return S_OK;
    case VT_R4: take_real(ref ? *v.pfltVal : v.fltVal); return S_OK;
    case VT_R8:
    case VT_DATE: take_real(ref ? *v.pdblVal : v.dblVal); return S_OK;
    // Currency is an integer count of ten-thousandths: a stored 25000 reads as 2.5.
    case VT_CY: take_real(static_cast<double>(ref ? *v.pllVal : v.cyVal.int64) / 10000.0); return S_OK;
    case VT_BOOL:
      out.kind = Scalar::kBool;
      // Any nonzero value becomes 1 here; the numeric targets turn it into -1 later.
      out.i = (ref ? *v.pboolVal : v.boolVal) ? 1 : 0;
      return S_OK;
    case VT_BSTR: {
      BSTR s = ref ? *v.pbstrVal : v.bstrVal;
      out.kind = Scalar::kText;
      out.text = s;
      // A null BSTR has length 0 and so reads as empty text, which ParseNumber refuses.
      out.len = SysStringLen(s);
      return S_OK;
    }
    default: return DISP_E_TYPEMISMATCH;
  }
}

bool IsSpace(OLECHAR c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// The bounds [b, e) of text without its surrounding blanks.
void TrimBlanks(const OLECHAR* text, UINT len, UINT& b, UINT& e) {
  b = 0;
  e = len;
  while (b < e && IsSpace(text[b])) ++b;
  while (e > b && IsSpace(text[e - 1])) --e;
}

// The whole of [first, last) as one number of type T.
template <class T>
HRESULT FromChars(const char* first, const char* last, T& out) {
  auto [p, ec] = std::from_chars(first, last, out);
  // Unread characters are checked first: "12-3" stops at the second sign and is a type mismatch. A
  // number that is too large is still consumed to its end, so it reaches the overflow test.
  if (p != last) return DISP_E_TYPEMISMATCH;
  if (ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  if (ec != std::errc()) return DISP_E_TYPEMISMATCH;
  return S_OK;
}

// Text to a number: optional sign, digits, a fraction and an exponent,
// surrounded by blanks. Parsed in the C locale whatever the process locale.
HRESULT ParseNumber(const OLECHAR* text, UINT len, Scalar& out) {
  UINT b, e;
  TrimBlanks(text, len, b, e);
  // The limit of 400 characters keeps the copy within buf and leaves at least one zero after it.
  if (b == e || e - b > 400) return DISP_E_TYPEMISMATCH;
  char buf[401] = {};
  bool integral = true;
  size_t n = 0;
  for (UINT k = b; k < e; ++k) {
    OLECHAR c = text[k];
    // A point or exponent selects the real parser even for whole values, so "1e3" becomes the real
    // 1000. Misplaced signs and points pass this filter and are left for from_chars to reject.
    if (c == L'.' || c == L'e' || c == L'E')
      integral = false;
    else if (!((c >= L'0' && c <= L'9') || c == L'+' || c == L'-'))
      return DISP_E_TYPEMISMATCH;
    buf[n++] = static_cast<char>(c);
  }
  const char* first = buf;
  const char* last = buf + n;
  if (*first == '+') {
    ++first;  // from_chars takes no plus sign
    // Without this test "+-5" would be accepted as -5, since the plus has already been skipped.
    if (first == last || *first == '-') return DISP_E_TYPEMISMATCH;
  }
  if (!integral) {
    out.kind = Scalar::kReal;
    return FromChars(first, last, out.d);
  }
  // Text without a minus is read as unsigned, so the full VT_UI8 range is reachable:
  // 18446744073709551615 would not fit in the signed form.
  if (*first != '-') {
    out.kind = Scalar::kUnsigned;
    return FromChars(first, last, out.u);
  }
  out.kind = Scalar::kSigned;
  return FromChars(first, last, out.i);
}

// Compares the trimmed text with word, ignoring ASCII case. Only the text is lowered, so word must
// be given in lower case.
bool EqualsNoCase(const OLECHAR* text, UINT len, const char* word) {
  UINT b, e;
  TrimBlanks(text, len, b, e);
  size_t n = std::strlen(word);
  if (e - b != n) return false;
  for (size_t k = 0; k < n; ++k) {
    OLECHAR c = text[b + k];
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
    if (c != static_cast<OLECHAR>(word[k])) return false;
  }
  return true;
}

// Brings any source form to an integer within [lo, hi] (signed targets) or
// [0, uhi] (unsigned targets); reals are rounded half to even.
HRESULT ToSigned(const Scalar& s, LONGLONG lo, LONGLONG hi, LONGLONG& out) {
  switch (s.kind) {
    case Scalar::kEmpty: out = 0; return S_OK;
    // A true boolean is -1 as a number, matching VARIANT_TRUE.
    case Scalar::kBool: out = s.i ? -1 : 0; return S_OK;
    case Scalar::kSigned:
      if (s.i < lo || s.i > hi) return DISP_E_OVERFLOW;
      out = s.i;
      return S_OK;
    case Scalar::kUnsigned:
      // The cast of hi is sound only because every caller passes a nonnegative upper bound.
      if (s.u > static_cast<ULONGLONG>(hi)) return DISP_E_OVERFLOW;
      out = static_cast<LONGLONG>(s.u);
      return S_OK;
    case Scalar::kReal: {
      // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
      double r = std::nearbyint(s.d);
      // The cast below is undefined outside the 64-bit range, so this comes before the lo and hi
      // test. The upper bound is 2^63 with a strict comparison, because the largest LONGLONG has
      // no exact double. The negated form also catches NaN, for which both comparisons are false.
      if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return DISP_E_OVERFLOW;
      LONGLONG x = static_cast<LONGLONG>(r);
      if (x < lo || x > hi) return DISP_E_OVERFLOW;
      out = x;
      return S_OK;
    }
    case Scalar::kText: {
      Scalar parsed;
      HRESULT hr = ParseNumber(s.text, s.len, parsed);
      if (FAILED(hr)) return hr;
      // ParseNumber never yields kText, so this recursion goes one level deep. For a VT_I2 target
      // "40000" parses as unsigned 40000 and then overflows against 32767.
      return ToSigned(parsed, lo, hi, out);
    }
  }
  return DISP_E_TYPEMISMATCH;
}

// The counterpart of ToSigned with a lower bound of 0. Negative input is an overflow, not a wrap:
// "-5" parses as signed and is refused.
HRESULT ToUnsigned(const Scalar& s, ULONGLONG hi, ULONGLONG& out) {
  switch (s.kind) {
    case Scalar::kEmpty: out = 0; return S_OK;
    case Scalar::kBool:
      if (s.i) return DISP_E_OVERFLOW;  // true is -1
      out = 0;
      return S_OK;
    case Scalar::kSigned:
      if (s.i < 0 || static_cast<ULONGLONG>(s.i) > hi) return DISP_E_OVERFLOW;
      out = static_cast<ULONGLONG>(s.i);
      return S_OK;
    case Scalar::kUnsigned:
      if (s.u > hi) return DISP_E_OVERFLOW;
      out = s.u;
      return S_OK;
    case Scalar::kReal: {
      double r = std::nearbyint(s.d);
      // Rounding comes first, so -0.3 becomes negative zero, passes, and converts to 0. The upper
      // bound is 2^64, and NaN fails here too.
      if (!(r >= 0.0 && r < 18446744073709551616.0)) return DISP_E_OVERFLOW;
      ULONGLONG x = static_cast<ULONGLONG>(r);
      if (x > hi) return DISP_E_OVERFLOW;
      out = x;
      return S_OK;
    }
    case Scalar::kText: {
      Scalar parsed;
      HRESULT hr = ParseNumber(s.text, s.len, parsed);
      if (FAILED(hr)) return hr;
      return ToUnsigned(parsed, hi, out);
    }
  }
  return DISP_E_TYPEMISMATCH;
}

// Integers beyond 2^53 can lose their low digits: 9007199254740993 becomes 9007199254740992.
HRESULT ToReal(const Scalar& s, double& out) {
  switch (s.kind) {
    case Scalar::kEmpty: out = 0; return S_OK;
    case Scalar::kBool: out = s.i ? -1.0 : 0.0; return S_OK;
    case Scalar::kSigned: out = static_cast<double>(s.i); return S_OK;
    case Scalar::kUnsigned: out = static_cast<double>(s.u); return S_OK;
    case Scalar::kReal: out = s.d; return S_OK;
    case Scalar::kText: {
      Scalar parsed;
      HRESULT hr = ParseNumber(s.text, s.len, parsed);
      if (FAILED(hr)) return hr;
      return ToReal(parsed, out);
    }
  }
  return DISP_E_TYPEMISMATCH;
}

// Text is tried as the words "true" and "false" first, then as a number, so " TRUE " and "2" are
// true and "0.0" is false. Other text returns the parser's error.
HRESULT ToBool(const Scalar& s, bool& out) {
  if (s.kind == Scalar::kText) {
    if (EqualsNoCase(s.text, s.len, "true")) {
      out = true;
      return S_OK;
    }
    if (EqualsNoCase(s.text, s.len, "false")) {
      out = false;
      return S_OK;
    }
    Scalar parsed;
    HRESULT hr = ParseNumber(s.text, s.len, parsed);
    if (FAILED(hr)) return hr;
    return ToBool(parsed, out);
  }
  switch (s.kind) {
    case Scalar::kSigned:
    case Scalar::kBool: out = s.i != 0; break;
    case Scalar::kUnsigned: out = s.u != 0; break;
    case Scalar::kReal: out = s.d != 0.0; break;
    default: out = false; break;
  }
  return S_OK;
}

// Widens each character by itself, which is right only for ASCII such as to_chars produces. The
// caller owns the returned string; null means the allocation failed.
BSTR AsciiToBstr(const char* first, const char* last) {
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(last - first));
  if (!b) return nullptr;
  for (UINT k = 0; first + k != last; ++k) b[k] = static_cast<OLECHAR>(first[k]);
  return b;
}

// Reals in general notation with 15 significant digits (7 for VT_R4),
// upper-case exponent, independent of the process locale.
BSTR RealToBstr(double d, int digits) {
  char buf[64];
  // Limiting the digits hides binary noise: 0.1 + 0.2 prints as "0.3". Large values switch to an
  // exponent, so 1e20 becomes "1E+20".
  auto [p, ec] = std::to_chars(buf, buf + sizeof(buf), d, std::chars_format::general, digits);
  if (ec != std::errc()) return nullptr;
  for (char* c = buf; c != p; ++c)
    if (*c == 'e') *c = 'E';
  return AsciiToBstr(buf, p);
}

// Creates a new BSTR that the caller must free. Among the flags only VARIANT_ALPHABOOL matters,
// and only for booleans. Each branch reports a failed allocation as null, which the last line
// turns into E_OUTOFMEMORY.
HRESULT ToText(const Scalar& s, VARTYPE srcType, USHORT flags, BSTR& out) {
  char buf[32];
  switch (s.kind) {
    case Scalar::kEmpty: out = SysAllocStringLen(L"", 0); break;
    case Scalar::kText: out = SysAllocStringLen(s.text, s.len); break;
    case Scalar::kBool:
      if (flags & VARIANT_ALPHABOOL)
        out = SysAllocString(s.i ? L"True" : L"False");
      else
        out = SysAllocString(s.i ? L"-1" : L"0");
      break;
    case Scalar::kSigned: {
      auto r = std::to_chars(buf, buf + sizeof(buf), s.i);
      out = AsciiToBstr(buf, r.ptr);
      break;
    }
    case Scalar::kUnsigned: {
      auto r = std::to_chars(buf, buf + sizeof(buf), s.u);
      out = AsciiToBstr(buf, r.ptr);
      break;
    }
    // A float widened to double shows false digits beyond the seventh: 0.1f would print as
    // 0.100000001490116 with 15 digits.
    case Scalar::kReal: out = RealToBstr(s.d, srcType == VT_R4 ? 7 : 15); break;
  }
  return out ? S_OK : E_OUTOFMEMORY;
}

// Builds the converted value in out, which must not be the source variant, since it is initialised
// before text borrowed from the source is used. When it fails, out holds nothing to free.
HRESULT Convert(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT& out) {
  Scalar s;
  HRESULT hr = ReadScalar(src, s);
  if (FAILED(hr)) return hr;
  VariantInit(&out);
  LONGLONG i = 0;
  ULONGLONG u = 0;
  double d = 0;
  switch (vt) {
    // Any source that ReadScalar accepts may be converted to empty; its value is dropped.
    case VT_EMPTY: return S_OK;
    case VT_I1:
      hr = ToSigned(s, -128, 127, i);
      out.cVal = static_cast<CHAR>(i);
      break;
    case VT_I2:
      hr = ToSigned(s, -32768, 32767, i);
      out.iVal = static_cast<SHORT>(i);
      break;
    case VT_I4:
    case VT_INT:
    case VT_ERROR:
      hr = ToSigned(s, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(), i);
      // i is still 0 if ToSigned failed, as the range routines write their result only on success.
      out.lVal = static_cast<LONG>(i);
      break;
    case VT_I8:
      hr = ToSigned(s, std::numeric_limits<LONGLONG>::min(), std::numeric_limits<LONGLONG>::max(), i);
      out.llVal = i;
      break;
    case VT_UI1:
      hr = ToUnsigned(s, 0xff, u);
      out.bVal = static_cast<BYTE>(u);
      break;
    case VT_UI2:
      hr = ToUnsigned(s, 0xffff, u);
      out.uiVal = static_cast<USHORT>(u);
      break;
    case VT_UI4:
    case VT_UINT:
      hr = ToUnsigned(s, 0xffffffffu, u);
      out.ulVal = static_cast<ULONG>(u);
      break;
    case VT_UI8:
      hr = ToUnsigned(s, std::numeric_limits<ULONGLONG>::max(), u);
      out.ullVal = u;
      break;
    case VT_R8:
      hr = ToReal(s, d);
      out.dblVal = d;
      break;
    case VT_R4:
      hr = ToReal(s, d);
      // Infinity and NaN pass through to the float; only finite values too large for it, such as
      // 1e39, count as overflow.
      if (SUCCEEDED(hr) && std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        hr = DISP_E_OVERFLOW;
      out.fltVal = static_cast<FLOAT>(d);
      break;
    case VT_BOOL: {
      bool b = false;
      hr = ToBool(s, b);
      out.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    }
    case VT_BSTR: hr = ToText(s, src.vt & VT_TYPEMASK, flags, out.bstrVal); break;
    default: return DISP_E_TYPEMISMATCH;
  }
  if (FAILED(hr)) return hr;
  // The type is set last, so a failed conversion leaves out marked VT_EMPTY.
  out.vt = vt;
  return S_OK;
}

}  // namespace

void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  std::memset(pvarg, 0, sizeof(*pvarg));
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  if (!IsKnownType(pvarg->vt)) return DISP_E_BADVARTYPE;
  // The test is on the exact type, so a by-reference string stays with its owner.
  if (pvarg->vt == VT_BSTR) SysFreeString(pvarg->bstrVal);
  if ((pvarg->vt == VT_DISPATCH || pvarg->vt == VT_UNKNOWN) && pvarg->punkVal) {
    IUnknown* held = pvarg->punkVal;
    // The variant is emptied before Release, because that call can run a destructor that looks at
    // this variant again.
    VariantInit(pvarg);
    held->Release();
    return S_OK;
  }
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  // Clearing the destination would destroy the source when both are the same variant.
  if (pvargDest == pvargSrc) return S_OK;
  // Checked before the clear, so a bad source type leaves the destination untouched.
  if (!IsKnownType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) return hr;
  return CopyByValue(pvargDest, pvargSrc);
}

// Copies like VariantCopy but replaces a reference with the value it points to, so the result no
// longer depends on the referenced storage.
HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
  if (!pvarDest || !pvargSrc) return E_INVALIDARG;
  if (!(pvargSrc->vt & VT_BYREF)) return VariantCopy(pvarDest, pvargSrc);
  if (!IsKnownType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  VARTYPE type = pvargSrc->vt & VT_TYPEMASK;
  // The inner variant may itself be a reference, hence the recursion. A null inner pointer is
  // caught by the argument check of the next call.
  if (type == VT_VARIANT) return VariantCopyInd(pvarDest, pvargSrc->pvarVal);
  VARIANT out;
  if (type == VT_DISPATCH || type == VT_UNKNOWN) {
    if (!pvargSrc->byref) return E_INVALIDARG;
    VariantInit(&out);
    out.vt = type;
    out.punkVal = *pvargSrc->ppunkVal;
    if (out.punkVal) out.punkVal->AddRef();
  } else if (type == VT_DATE || type == VT_CY) {
    // No conversion targets these two: the value is taken as it stands.
    if (!pvargSrc->byref) return E_INVALIDARG;
    VariantInit(&out);
    out.vt = type;
    if (type == VT_DATE)
      out.date = *pvargSrc->pdblVal;
    else
      out.cyVal.int64 = *pvargSrc->pllVal;
  } else {
    // Converting to the same base type serves as a dereferencing copy, and a string gets its own
    // allocation.
    HRESULT hr = Convert(*pvargSrc, 0, type, out);
    if (FAILED(hr)) return hr;
  }
  if (pvarDest != pvargSrc) VariantClear(pvarDest);
  *pvarDest = out;
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  // The destination's type is checked up front because the results of the later VariantClear calls
  // are ignored.
  if (!IsKnownType(pvarSrc->vt) || !IsKnownType(pvargDest->vt)) return DISP_E_BADVARTYPE;
  // An equal type needs no conversion, and this also lets VT_NULL, VT_DATE and VT_CY through,
  // which Convert does not accept as targets.
  if (pvarSrc->vt == vt) return VariantCopy(pvargDest, pvarSrc);
  if (pvarSrc->vt == VT_DISPATCH && vt == VT_UNKNOWN) {
    // Every IDispatch is an IUnknown: only the type changes.
    IUnknown* unknown = pvarSrc->punkVal;
    // The new reference is taken before the clear: if source and destination are the same variant,
    // the clear could otherwise release the last one.
    if (unknown) unknown->AddRef();
    VariantClear(pvargDest);
    pvargDest->vt = VT_UNKNOWN;
    pvargDest->punkVal = unknown;
    return S_OK;
  }
  if (vt == VT_NULL || (pvarSrc->vt & VT_TYPEMASK) == VT_NULL) return DISP_E_TYPEMISMATCH;
  VARIANT out;
  // On failure the destination keeps its old value, since nothing has been released yet.
  HRESULT hr = Convert(*pvarSrc, wFlags, vt, out);
  if (FAILED(hr)) return hr;
  // The source is read completely before the destination (maybe the same
  // variant) is released.
  VariantClear(pvargDest);
  *pvargDest = out;
  return S_OK;
}
