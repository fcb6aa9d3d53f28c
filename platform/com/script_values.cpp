// Values crossing between duktape and the automation types: text, numbers,
// dates, host objects and script objects.
#include <cmath>
#include <cstdint>

#include "platform/com/script_heap.h"

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kEpochAsDate = 25569.0;  // 1970-01-01 as an automation date

// The most bytes one character takes in CESU-8: two 3-byte surrogates.
constexpr size_t kMostBytesPerChar = 6;
// Texts up to this many bytes are pushed from the stack.
constexpr size_t kStackTextBytes = 256;

// Takes one unit up to 0xFFFF and writes one to three bytes, returning the position after them.
// Surrogates are not refused: each half becomes its own three-byte sequence, which is what makes
// the result CESU-8 rather than UTF-8.
char* PutUnit(char* out, uint32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Writes the text as CESU-8 to out (room for kMostBytesPerChar a character);
// returns the bytes written.
size_t EncodeScriptText(const wchar_t* text, size_t length, char* out) {
  char* at = out;
  for (size_t i = 0; i < length; ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (c < 0x80) {
      *at++ = static_cast<char>(c);
    } else if (c >= 0x10000 && c <= 0x10FFFF) {
      // U+1F600 leaves 0xF600 here. Its top bits give 0xD83D and its low ten bits 0xDE00, so the
      // character takes six bytes.
      c -= 0x10000;
      at = PutUnit(at, 0xD800 | (c >> 10));
      at = PutUnit(at, 0xDC00 | (c & 0x3FF));
    } else {
      at = PutUnit(at, c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return static_cast<size_t>(at - out);
}

// Automation dates count days from 1899-12-30; before it the fraction is the
// time of that day, counted forward.
double DateToMs(DATE date) {
  // Truncation goes toward zero, so -1.25 splits into day -1 and fraction 0.25, meaning 06:00 on
  // 1899-12-29. Rounding down would pick the day before.
  double days = std::trunc(date);
  double fraction = std::fabs(date - days);
  return (days - kEpochAsDate + fraction) * kMsPerDay;
}

// Undoes DateToMs. A total of -0.75 days floors to day -1 with 0.25 of it elapsed, and is written
// as -1.25.
DATE MsToDate(double ms) {
  double total = ms / kMsPerDay + kEpochAsDate;
  if (total >= 0) return total;
  double days = std::floor(total);
  return days - (total - days);
}

}  // namespace

std::string ToScriptText(const wchar_t* text, size_t length) {
  // Sized for the worst case, so the encoder needs no bounds checks and the resize after it only
  // ever shrinks the string.
  std::string out(length * kMostBytesPerChar, '\0');
  out.resize(EncodeScriptText(text, length, out.data()));
  return out;
}

std::wstring FromScriptText(const char* text, size_t length) {
  std::wstring out;
  // Each pass of the loop consumes at least one byte and adds at most one character, so this
  // reservation is enough.
  out.reserve(length);
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* end = p + length;
  while (p < end) {
    uint32_t c = *p++;
    // The lead byte tells how many continuation bytes follow. A stray continuation byte or one
    // from 0xF8 up gives -1 and is replaced on its own.
    int more = c < 0x80 ? 0 : c < 0xC0 ? -1 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : c < 0xF8 ? 3 : -1;
    if (more < 0) {
      out += L'\uFFFD';
      continue;
    }
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    c &= more == 0 ? 0x7F : (0x3F >> more);
    bool ok = true;
    for (int k = 0; k < more; ++k) {
      // The byte that breaks a sequence is not consumed, so decoding resumes with it: E2 82 41
      // gives U+FFFD and then "A".
      if (p >= end || (*p & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (*p++ & 0x3F);
    }
    if (!ok) {
      out += L'\uFFFD';
      continue;
    }
    // A surrogate pair is one character here.
    if (c >= 0xDC00 && c <= 0xDFFF && !out.empty()) {
      uint32_t high = static_cast<uint32_t>(out.back());
      if (high >= 0xD800 && high <= 0xDBFF) {
        // The high half was already appended as a character, so it is overwritten: 0xD83D followed
        // by 0xDE00 becomes U+1F600. A low half with no high half before it is kept as it is.
        out.back() = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00));
        continue;
      }
    }
    out += static_cast<wchar_t>(c);
  }
  return out;
}

void PushScriptText(duk_context* ctx, const wchar_t* text, size_t length) {
  // The limit works out at 42 characters, which need at most 252 of the 256 bytes.
  if (length <= kStackTextBytes / kMostBytesPerChar) {
    // Short texts, most of those read from the host, need no allocation.
    char bytes[kStackTextBytes];
    duk_push_lstring(ctx, bytes, EncodeScriptText(text, length, bytes));
    return;
  }
  std::string bytes = ToScriptText(text, length);
  duk_push_lstring(ctx, bytes.data(), bytes.size());
}

void PushScriptText(duk_context* ctx, const std::wstring& text) {
  PushScriptText(ctx, text.data(), text.size());
}

std::wstring ScriptValueText(duk_context* ctx, duk_idx_t index) {
  // duk_safe_to_lstring converts the stack slot in place, so it is given a duplicate and the
  // caller's value keeps its type. If the conversion throws, the error's text is returned instead.
  duk_dup(ctx, index);
  duk_size_t length = 0;
  const char* bytes = duk_safe_to_lstring(ctx, -1, &length);
  // The bytes belong to the duktape string, so they must be decoded before the pop.
  std::wstring text = FromScriptText(bytes, length);
  duk_pop(ctx);
  return text;
}

void PushVariant(duk_context* ctx, const VARIANT& value) {
  if (value.vt & VT_BYREF) {
    if (value.vt == (VT_VARIANT | VT_BYREF)) {
      if (value.pvarVal)
        PushVariant(ctx, *value.pvarVal);
      else
        duk_push_undefined(ctx);
      return;
    }
    // Other references are read into a temporary that owns its contents, pushed as a direct value
    // and then cleared.
    VARIANT direct;
    VariantInit(&direct);
    if (FAILED(VariantCopyInd(&direct, &value))) {
      duk_push_undefined(ctx);
      return;
    }
    PushVariant(ctx, direct);
    VariantClear(&direct);
    return;
  }
  switch (value.vt) {
    case VT_NULL: duk_push_null(ctx); return;
    case VT_I1: duk_push_int(ctx, value.cVal); return;
    case VT_I2: duk_push_int(ctx, value.iVal); return;
    case VT_I4:
    case VT_INT:
    // Error codes go out signed, so 0x80020004 reaches the script as -2147352572.
    case VT_ERROR: duk_push_int(ctx, value.lVal); return;
    case VT_UI1: duk_push_uint(ctx, value.bVal); return;
    case VT_UI2: duk_push_uint(ctx, value.uiVal); return;
    case VT_UI4:
    case VT_UINT: duk_push_uint(ctx, value.ulVal); return;
    // A double holds integers exactly only up to 2^53; larger 64-bit values are rounded.
    case VT_I8: duk_push_number(ctx, static_cast<double>(value.llVal)); return;
    case VT_UI8: duk_push_number(ctx, static_cast<double>(value.ullVal)); return;
    case VT_R4: duk_push_number(ctx, value.fltVal); return;
    case VT_R8: duk_push_number(ctx, value.dblVal); return;
    // Currency is an integer count of ten-thousandths: 12345 is pushed as 1.2345.
    case VT_CY: duk_push_number(ctx, static_cast<double>(value.cyVal.int64) / 10000.0); return;
    case VT_BOOL: duk_push_boolean(ctx, value.boolVal != VARIANT_FALSE); return;
    // A null BSTR is a valid empty string. Taking the length from SysStringLen keeps embedded null
    // characters.
    case VT_BSTR: PushScriptText(ctx, value.bstrVal, value.bstrVal ? SysStringLen(value.bstrVal) : 0); return;
    case VT_DATE:
      // The constructor comes from the stash, which scripts cannot reach, so a script that
      // replaces the global Date changes nothing here. It must have been stored there beforehand.
      // duk_new consumes the constructor and its argument, leaving the stash to be removed from
      // under the new object.
      duk_push_global_stash(ctx);
      duk_get_prop_string(ctx, -1, "Date");
      duk_push_number(ctx, DateToMs(value.date));
      duk_new(ctx, 1);
      duk_remove(ctx, -2);
      return;
    case VT_DISPATCH:
      if (!PushOwnScriptObject(ctx, value.pdispVal)) PushHostObject(ctx, value.pdispVal);
      return;
    case VT_UNKNOWN: {
      IDispatch* object = nullptr;
      // QueryInterface adds a reference, which is released after the push. An object without
      // IDispatch leaves the pointer null.
      if (value.punkVal) value.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
      PushHostObject(ctx, object);
      if (object) object->Release();
      return;
    }
    default: duk_push_undefined(ctx); return;
  }
}

// Overwrites out without clearing it, so it must not own anything on entry. On S_OK the caller
// owns the contents and frees them with VariantClear; on failure out stays VT_EMPTY.
HRESULT ReadVariant(duk_context* ctx, duk_idx_t index, VARIANT* out) {
  VariantInit(out);
  // A negative index counts from the top and would point elsewhere once the date check pushes
  // values.
  index = duk_normalize_index(ctx, index);
  switch (duk_get_type(ctx, index)) {
    case DUK_TYPE_UNDEFINED: return S_OK;
    case DUK_TYPE_NULL: out->vt = VT_NULL; return S_OK;
    case DUK_TYPE_BOOLEAN:
      out->vt = VT_BOOL;
      out->boolVal = duk_get_boolean(ctx, index) ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case DUK_TYPE_NUMBER: {
      double number = duk_get_number(ctx, index);
      // Whole numbers in LONG range become VT_I4, so 3.0 arrives as integer 3. 2147483648,
      // fractions, NaN and negative zero stay doubles, as an integer would lose them.
      if (number >= -2147483648.0 && number <= 2147483647.0 && number == std::trunc(number) &&
          !(number == 0 && std::signbit(number))) {
        out->vt = VT_I4;
        out->lVal = static_cast<LONG>(number);
      } else {
        out->vt = VT_R8;
        out->dblVal = number;
      }
      return S_OK;
    }
    case DUK_TYPE_STRING: {
      duk_size_t length = 0;
      const char* bytes = duk_get_lstring(ctx, index, &length);
      std::wstring text = FromScriptText(bytes, length);
      BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      if (!copy) return E_OUTOFMEMORY;
      out->vt = VT_BSTR;
      out->bstrVal = copy;
      return S_OK;
    }
    case DUK_TYPE_OBJECT: break;
    default: return DISP_E_TYPEMISMATCH;
  }
  // Host objects are tested first, so they go back as their own dispatch pointer instead of being
  // wrapped as script objects. The added reference is the one the caller's VariantClear releases.
  if (IDispatch* host = HostObjectAt(ctx, index)) {
    host->AddRef();
    out->vt = VT_DISPATCH;
    out->pdispVal = host;
    return S_OK;
  }
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, "Date");
  bool isDate = duk_instanceof(ctx, index, -1);
  if (isDate) {
    duk_get_prop_string(ctx, -1, "prototype");
    duk_get_prop_string(ctx, -1, "getTime");
    duk_dup(ctx, index);
    bool ok = duk_pcall_method(ctx, 0) == DUK_EXEC_SUCCESS;
    double ms = duk_get_number_default(ctx, -1, NAN);
    duk_pop_n(ctx, 5);
    // An invalid Date has NaN as its time, for which there is no automation date.
    if (!ok || std::isnan(ms)) return DISP_E_TYPEMISMATCH;
    out->vt = VT_DATE;
    out->date = MsToDate(ms);
    return S_OK;
  }
  duk_pop_2(ctx);
  IDispatch* object = NewScriptObjectDispatch(ctx, index);
  if (!object) return E_OUTOFMEMORY;
  out->vt = VT_DISPATCH;
  out->pdispVal = object;
  return S_OK;
}
