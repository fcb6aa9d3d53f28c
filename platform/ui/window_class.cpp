// Window classes and the atom table they share with RegisterWindowMessageW.
#include <algorithm>
#include <cstring>
#include <cwctype>
#include <map>

#include "platform/ui/metrics.h"
#include "platform/ui/window_internal.h"
#include "platform/win/codepage.h"

namespace ui::internal {
namespace {

// Names compare case-insensitively, as atoms do.
std::wstring Fold(LPCWSTR s) {
  // Needs a real string: callers must sort out null and integer atoms first, because the
  // constructor reads through the pointer.
  std::wstring out(s);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return out;
}

// Names map to 0xC000..0xFFFF, so there is room for 16384 of them. Class names and registered
// messages draw on the same map, so one string used for both gets one number. Entries are not
// removed, which keeps an atom stable for the life of the process.
struct Atoms {
  std::map<std::wstring, ATOM> byName;
  ATOM next = 0xC000;
};
Atoms& TheAtoms() {
  // Allocated once and not freed, so the table is still usable by code that runs during static
  // destruction at exit.
  static auto* a = new Atoms;
  return *a;
}

// 0 when the table is full.
ATOM AddAtomLocked(LPCWSTR name) {
  Atoms& a = TheAtoms();
  const std::wstring key = Fold(name);
  auto it = a.byName.find(key);
  if (it != a.byName.end()) return it->second;
  if (a.next == 0) return 0;  // wrapped past 0xFFFF
  const ATOM atom = a.next;
  // Zero marks the table as exhausted. After 0xFFFF is handed out, next becomes 0 and new names
  // fail, while names already in the map still resolve because they are looked up first.
  a.next = static_cast<ATOM>(a.next == 0xFFFF ? 0 : a.next + 1);
  a.byName.emplace(key, atom);
  return atom;
}

// Keyed by atom. The shared_ptr lets a window go on using its class object independently of this
// map.
std::map<ATOM, std::shared_ptr<WindowClass>>& Classes() {
  static auto* c = new std::map<ATOM, std::shared_ptr<WindowClass>>;
  return *c;
}

// Never adds a name. An integer atom is returned as it is, registered or not; the search in
// Classes() then settles whether a class has it. Zero is a harmless "not found", since
// AddClassLocked stores nothing under atom 0.
ATOM LookupAtomLocked(LPCWSTR nameOrAtom) {
  if (nameOrAtom == nullptr) return 0;
  if (IS_INTRESOURCE(nameOrAtom)) return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom));
  auto it = TheAtoms().byName.find(Fold(nameOrAtom));
  return it == TheAtoms().byName.end() ? 0 : it->second;
}

}  // namespace

// Adds a checked class; 0 when the atom table is full.
ATOM AddClassLocked(const WNDCLASSEXW& wc) {
  // The caller holds the state lock and has made sure that no class of this name is registered,
  // because the assignment into Classes() below would replace it.
  const ATOM atom = AddAtomLocked(wc.lpszClassName);
  if (atom == 0) return 0;
  auto c = std::make_shared<WindowClass>();
  c->name = wc.lpszClassName;
  c->atom = atom;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->clsExtra = wc.cbClsExtra;
  c->wndExtra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->iconSmall = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  // Only the pointer is kept, so a menu name given as a string must stay valid as long as the
  // class can be queried.
  c->menuName = wc.lpszMenuName;
  // Class extra bytes start at zero. The cast relies on cbClsExtra not being negative, which
  // RegisterClassExW checks.
  c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
  Classes()[atom] = std::move(c);
  return atom;
}

std::shared_ptr<WindowClass> FindRegisteredClassLocked(LPCWSTR nameOrAtom) {
  auto it = Classes().find(LookupAtomLocked(nameOrAtom));
  return it == Classes().end() ? nullptr : it->second;
}

std::shared_ptr<WindowClass> FindClassLocked(LPCWSTR nameOrAtom) {
  if (auto registered = FindRegisteredClassLocked(nameOrAtom)) return registered;
  // The standard classes exist without registration; each is made on its
  // first look-up, unless the program registered one of that name first.
  if (nameOrAtom == nullptr || IS_INTRESOURCE(nameOrAtom)) return nullptr;
  // This look-up can therefore change the class table. Once a standard class has been made here it
  // counts as registered, and a later RegisterClassExW with that name fails with
  // ERROR_CLASS_ALREADY_EXISTS. Integer atoms have already left above, because standard classes
  // are found by name.
  const WNDCLASSEXW* system = FindSystemClass(nameOrAtom);
  if (system == nullptr || AddClassLocked(*system) == 0) return nullptr;
  return Classes()[LookupAtomLocked(nameOrAtom)];
}

}  // namespace ui::internal

using namespace ui::internal;

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  // The order of the tests matters: wc is checked before its fields are read, and IS_INTRESOURCE
  // guards the read of the first character, since an integer atom is not an address.
  if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXW) || wc->lpszClassName == nullptr ||
      wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->lpfnWndProc == nullptr ||
      (!IS_INTRESOURCE(wc->lpszClassName) && wc->lpszClassName[0] == L'\0')) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (IS_INTRESOURCE(wc->lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);  // a class is registered by name
    return 0;
  }
  // One lock covers both the duplicate check and the insertion, so two threads cannot both
  // register the same name.
  Lock lock(StateLock());
  // A program's class may take a standard class's name, as on Windows.
  if (FindRegisteredClassLocked(wc->lpszClassName) != nullptr) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  const ATOM atom = AddClassLocked(*wc);
  if (atom == 0) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (wc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Supplies the size and a null small icon, and leaves all checks of the fields to
  // RegisterClassExW.
  WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                 wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                 wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassExW(&ex);
}

// The instance is ignored, since class names are unique per process.
BOOL UnregisterClassW(LPCWSTR name, HINSTANCE) {
  Lock lock(StateLock());
  std::shared_ptr<WindowClass> c = FindClassLocked(name);
  if (c == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // CreateWindowExW raises this count once the window has its handle and SendNcDestroy lowers it,
  // so a class stays registered until its last window is gone.
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  // The name keeps its atom, so registering it again yields the same number. A standard class
  // removed here is made afresh by the next FindClassLocked.
  Classes().erase(c->atom);
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR name, LPWNDCLASSEXW out) {
  if (out == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Lock lock(StateLock());
  std::shared_ptr<WindowClass> c = FindClassLocked(name);
  if (c == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *out = WNDCLASSEXW{sizeof(WNDCLASSEXW), c->style,    c->proc, c->clsExtra,
                     c->wndExtra,         c->instance, c->icon, c->cursor,
                     c->background,       c->menuName, name,    c->iconSmall};
  // The atom serves as the true result, as it is never 0 for a registered class. The lpszClassName
  // filled in above is the caller's own argument, so it lives only as long as that does.
  return c->atom;
}

BOOL GetClassInfoW(HINSTANCE inst, LPCWSTR name, LPWNDCLASSW out) {
  WNDCLASSEXW ex{};
  if (out == nullptr || !GetClassInfoExW(inst, name, &ex)) return FALSE;
  *out = WNDCLASSW{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                   ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
  return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR buf, int max) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hwnd);
  if (w == nullptr) return 0;
  if (buf == nullptr || max <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A window without a class reports the class name that the desktop has on Windows.
  const std::wstring name = w->cls != nullptr ? w->cls->name : L"#32769";
  // One place is kept for the terminator: with max 5, a 6-character name is cut to min(6, 4) = 4
  // characters, and 4 is returned.
  const int n = std::min(static_cast<int>(name.size()), max - 1);
  wmemcpy(buf, name.data(), static_cast<size_t>(n));
  buf[n] = L'\0';
  return n;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hwnd);
  if (w == nullptr) return 0;
  if (w->cls == nullptr) return 0;
  WindowClass& c = *w->cls;
  // Indexes from 0 up are byte offsets into the extra bytes, negative ones name a field. The whole
  // value must fit: with 8 extra bytes and 8-byte pointers, offset 0 works but offset 4 needs 12
  // bytes and fails. memcpy is used because an offset need not be aligned.
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(ULONG_PTR) > c.extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    ULONG_PTR v;
    memcpy(&v, c.extra.data() + index, sizeof v);
    return v;
  }
  switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(c.menuName);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.iconSmall);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c.clsExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCW_ATOM: return c.atom;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

// Returns the previous value, so 0 can mean either failure or an old value of 0. The change is to
// the class object that all windows of the class share.
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hwnd);
  if (w == nullptr || w->cls == nullptr) return 0;
  WindowClass& c = *w->cls;
  ULONG_PTR old = 0;
  if (index >= 0) {
    if (static_cast<size_t>(index) + sizeof(ULONG_PTR) > c.extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    memcpy(&old, c.extra.data() + index, sizeof old);
    memcpy(c.extra.data() + index, &value, sizeof value);
    return old;
  }
  switch (index) {
    case GCLP_HBRBACKGROUND:
      old = reinterpret_cast<ULONG_PTR>(c.background);
      c.background = reinterpret_cast<HBRUSH>(value);
      return old;
    case GCLP_HCURSOR:
      old = reinterpret_cast<ULONG_PTR>(c.cursor);
      c.cursor = reinterpret_cast<HCURSOR>(value);
      return old;
    case GCLP_HICON:
      old = reinterpret_cast<ULONG_PTR>(c.icon);
      c.icon = reinterpret_cast<HICON>(value);
      return old;
    case GCLP_HICONSM:
      old = reinterpret_cast<ULONG_PTR>(c.iconSmall);
      c.iconSmall = reinterpret_cast<HICON>(value);
      return old;
    // Affects only windows created later, because CreateWindowExW copies the procedure into each
    // window. To change an existing window, use SetWindowLongPtrW with GWLP_WNDPROC.
    case GCLP_WNDPROC:
      old = reinterpret_cast<ULONG_PTR>(c.proc);
      c.proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GCL_STYLE:
      old = c.style;
      c.style = static_cast<UINT>(value);
      return old;
    // Fields that can be read but not set, such as the atom, the module and the extra sizes, also
    // end here.
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

// Keeps the low 32 bits only; pointer-sized fields need GetClassLongPtrW.
DWORD GetClassLongW(HWND hwnd, int index) { return static_cast<DWORD>(GetClassLongPtrW(hwnd, index)); }

// The atom is the message number, so equal names, whatever their case, give the same number in
// 0xC000..0xFFFF. Zero means a bad name or a full table.
UINT RegisterWindowMessageW(LPCWSTR name) {
  if (name == nullptr || name[0] == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Lock lock(StateLock());
  return AddAtomLocked(name);
}

UINT RegisterWindowMessageA(LPCSTR name) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring wide = win::FromAnsi(name);
  return RegisterWindowMessageW(wide.c_str());
}
