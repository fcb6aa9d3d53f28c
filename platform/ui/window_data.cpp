// Window data: Get/SetWindowLongPtrW, properties and text.
#include <algorithm>
#include <cstring>
#include <cwctype>

#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

// Properties are atoms on Windows: names compare case-insensitively.
std::wstring PropKey(LPCWSTR name) {
  // An integer name becomes text, 123 giving "#123", so the integer and that string name the same
  // property.
  if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
  std::wstring out(name);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

// PropKey(name) == key, without building the key: look-ups run on every
// message some procedures handle.
bool PropKeyIs(const std::wstring& key, LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return key == PropKey(name);
  size_t i = 0;
  for (; name[i] != L'\0'; ++i) {
    const wchar_t c = name[i];
    // Folds ASCII directly and leaves the rest to towlower. The result must agree with PropKey, or
    // a stored property would not be found.
    const wchar_t lower = c < 0x80 ? (c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c)
                                   : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    // The length test comes first so that key[i] stays in range when the name is longer than the
    // key. A shorter name is caught after the loop: key "abc" against "AB" stops at 2, not 3.
    if (i == key.size() || key[i] != lower) return false;
  }
  return i == key.size();
}

// Style changes go through WM_STYLECHANGING / WM_STYLECHANGED.
LONG_PTR SetStyle(HWND hwnd, int index, DWORD value) {
  // Reads the old style, asks, stores, then informs. The lock is dropped around both messages
  // because handlers may call back in, and so the window has to be looked up again before the
  // store.
  DWORD old;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hwnd);
    if (w == nullptr) return 0;
    old = index == GWL_STYLE ? w->style : w->exStyle;
  }
  // The WM_STYLECHANGING handler gets a pointer to this and may alter styleNew; what it leaves
  // there is what is stored and reported in WM_STYLECHANGED.
  STYLESTRUCT ss{old, value};
  SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hwnd);
    if (w == nullptr) return 0;
    (index == GWL_STYLE ? w->style : w->exStyle) = ss.styleNew;
  }
  SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  // Goes through LONG so that the sign is extended just as GetLong does it: a style with WS_POPUP
  // (0x80000000) comes back negative.
  return static_cast<LONG_PTR>(static_cast<LONG>(old));
}

// Extra bytes: width is 4 (Get/SetWindowLongW) or 8.
bool ExtraSlot(Window& w, int index, size_t width) {
  // The index must not be negative. With 8 extra bytes, offset 4 is fine for a width of 4 but
  // fails for a width of 8, since 4 + 8 > 8.
  if (static_cast<size_t>(index) + width > w.extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  return true;
}

// Serves both widths; width matters only for the extra bytes, as the named fields are returned in
// full and narrowed by GetWindowLongW. A result of 0 may be a real value or a failure.
LONG_PTR GetLong(HWND hwnd, int index, size_t width) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hwnd);
  if (w == nullptr) return 0;
  if (index >= 0) {
    if (!ExtraSlot(*w, index, width)) return 0;
    if (width == sizeof(LONG)) {
      LONG v;
      memcpy(&v, w->extra.data() + index, sizeof v);
      return v;
    }
    LONG_PTR v;
    memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // A top-level window answers with its owner, null if it has none, and a child with its parent.
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->IsTopLevel() ? w->owner : w->parent);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

LONG_PTR SetLong(HWND hwnd, int index, LONG_PTR value, size_t width) {
  // Must leave before the lock is taken, because SetStyle sends messages and locks for itself.
  if (index == GWL_STYLE || index == GWL_EXSTYLE) return SetStyle(hwnd, index, static_cast<DWORD>(value));
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hwnd);
  if (w == nullptr) return 0;
  LONG_PTR old = 0;
  if (index >= 0) {
    if (!ExtraSlot(*w, index, width)) return 0;
    if (width == sizeof(LONG)) {
      LONG o;
      const LONG v = static_cast<LONG>(value);
      memcpy(&o, w->extra.data() + index, sizeof o);
      memcpy(w->extra.data() + index, &v, sizeof v);
      return o;
    }
    memcpy(&old, w->extra.data() + index, sizeof old);
    memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
  }
  switch (index) {
    // Replaces the procedure of this window only. The old one is returned so that the new
    // procedure can pass on messages it does not handle.
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      // Returns the parent without changing anything or setting an error.
      if (!w->IsTopLevel()) return reinterpret_cast<LONG_PTR>(w->parent);  // children keep their parent
      old = reinterpret_cast<LONG_PTR>(w->owner);
      w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    case GWLP_ID:
      old = static_cast<LONG_PTR>(w->id);
      w->id = static_cast<UINT_PTR>(value);
      return old;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

}  // namespace
}  // namespace ui::internal

using namespace ui::internal;

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex) { return GetLong(hWnd, nIndex, sizeof(LONG_PTR)); }
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR v) {
  return SetLong(hWnd, nIndex, v, sizeof(LONG_PTR));
}
// Cuts the result to 32 bits. Window handles survive this, being 32-bit numbers, but pointers such
// as the window procedure need GetWindowLongPtrW.
LONG GetWindowLongW(HWND hWnd, int nIndex) { return static_cast<LONG>(GetLong(hWnd, nIndex, sizeof(LONG))); }
LONG SetWindowLongW(HWND hWnd, int nIndex, LONG v) {
  return static_cast<LONG>(SetLong(hWnd, nIndex, v, sizeof(LONG)));
}

BOOL SetPropW(HWND hWnd, LPCWSTR lpString, HANDLE hData) {
  if (lpString == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  const std::wstring key = PropKey(lpString);
  // Overwriting an existing entry keeps each key unique, so GetPropW and RemovePropW can stop at
  // the first match.
  for (auto& p : w->props) {
    if (p.first == key) {
      p.second = hData;
      return TRUE;
    }
  }
  w->props.emplace_back(key, hData);
  return TRUE;
}

// Null means no such property, but also a property stored as null.
HANDLE GetPropW(HWND hWnd, LPCWSTR lpString) {
  if (lpString == nullptr) return nullptr;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return nullptr;
  for (auto& p : w->props) {
    if (PropKeyIs(p.first, lpString)) return p.second;
  }
  return nullptr;
}

// Only the entry is dropped; whatever the handle refers to is left to the caller. SendNcDestroy
// likewise just clears the list, so owners should remove their properties by WM_NCDESTROY.
HANDLE RemovePropW(HWND hWnd, LPCWSTR lpString) {
  if (lpString == nullptr) return nullptr;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return nullptr;
  const std::wstring key = PropKey(lpString);
  for (auto it = w->props.begin(); it != w->props.end(); ++it) {
    if (it->first == key) {
      HANDLE h = it->second;
      w->props.erase(it);
      return h;
    }
  }
  return nullptr;
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The window procedure decides what the text means and may refuse it. Null is sent as an empty
  // string, so handlers always get a readable pointer.
  const BOOL set =
      SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString != nullptr ? lpString : L"")) != 0;
  // The mark follows the title only when the procedure accepted the text.
  if (set) RenameWindowMark(hWnd);
  return set;
}

// Another thread's window answers from its stored text, without a message.
int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
  if (lpString == nullptr || nMaxCount <= 0) return 0;
  // Ends the buffer early, so the caller has an empty string if the window is gone or the handler
  // writes nothing.
  lpString[0] = L'\0';
  WindowPtr w = Get(hWnd);
  if (w == nullptr) return 0;
  if (w->tid == GetCurrentThreadId()) {
    return static_cast<int>(
        SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
  }
  // w keeps the object alive, but its text can be changed by the owning thread, so the copy is
  // made under the lock. With 10 characters stored and nMaxCount 4, 3 are copied and 3 is
  // returned.
  Lock lock(StateLock());
  const int n = std::min(static_cast<int>(w->text.size()), nMaxCount - 1);
  wmemcpy(lpString, w->text.data(), static_cast<size_t>(n));
  lpString[n] = L'\0';
  return n;
}

// Chooses between message and stored text as GetWindowTextW does. The length leaves out the
// terminator, so a buffer needs one more place, and the text may change before it is fetched.
int GetWindowTextLengthW(HWND hWnd) {
  WindowPtr w = Get(hWnd);
  if (w == nullptr) return 0;
  if (w->tid == GetCurrentThreadId()) return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
  Lock lock(StateLock());
  return static_cast<int>(w->text.size());
}
