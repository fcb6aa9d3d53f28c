// The window tree: parents, owners, siblings, enumeration and look-up.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwctype>

#include "platform/ui/window_internal.h"
#include "platform/win/codepage.h"

namespace ui::internal {
namespace {

// Atomic because it is set and read without StateLock. Null means that FindWindowW looks in this
// process only.
std::atomic<FindWindowFallback> g_findFallback{nullptr};

// Compares without regard to case, one character at a time. Lengths are compared first, which also
// keeps the loop inside both strings.
bool SameText(const std::wstring& a, LPCWSTR b) {
  const size_t n = wcslen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  }
  return true;
}

// A null cls matches any window, even one without a class. A small value is a class atom and not a
// pointer, so it must be compared as a number before anything reads it as text.
bool ClassMatches(const Window& w, LPCWSTR cls) {
  if (cls == nullptr) return true;
  if (w.cls == nullptr) return false;
  if (IS_INTRESOURCE(cls)) return w.cls->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(cls));
  return SameText(w.cls->name, cls);
}

// Depth first: each child is followed by its own descendants before its next sibling. For children
// A and B, where A holds C, the order is A, C, B.
void CollectDescendantsLocked(const Window& w, std::vector<HWND>* out) {
  for (HWND c : w.children) {
    out->push_back(c);
    if (WindowPtr cw = FindLocked(c)) CollectDescendantsLocked(*cw, out);
  }
}

// Returns a copy, so the caller may use it after releasing the lock. Top-level windows come in the
// desktop's child order, topmost first; message-only ones come in slot order, as they are gathered
// from the whole table.
std::vector<HWND> TopLevelsLocked(bool messageOnly) {
  std::vector<HWND> out;
  if (messageOnly) {
    for (const WindowPtr& w : AllWindowsLocked()) {
      if (w->messageOnly) out.push_back(w->hwnd);
    }
    return out;
  }
  return FindLocked(DesktopHandle())->children;
}

// Must run without StateLock, since fn may call any window function. It works on a snapshot, so
// each handle is tested again in case an earlier callback destroyed that window. False means that
// fn stopped the walk.
bool Enumerate(const std::vector<HWND>& list, WNDENUMPROC fn, LPARAM lParam) {
  for (HWND h : list) {
    if (!IsWindow(h)) continue;
    if (!fn(h, lParam)) return false;
  }
  return true;
}

}  // namespace

void SetFindWindowFallback(FindWindowFallback fallback) { g_findFallback.store(fallback); }

}  // namespace ui::internal

using namespace ui::internal;

HWND GetWindow(HWND hWnd, UINT uCmd) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return nullptr;
  // Owner and child come from the window itself. The sibling commands further down need its
  // parent, and give null without one.
  if (uCmd == GW_OWNER) return w->owner;
  if (uCmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (uCmd == GW_ENABLEDPOPUP) return nullptr;
  WindowPtr p = FindLocked(w->parent);
  if (p == nullptr) return nullptr;
  const std::vector<HWND>& s = p->children;
  auto it = std::find(s.begin(), s.end(), hWnd);
  switch (uCmd) {
    case GW_HWNDFIRST: return s.empty() ? nullptr : s.front();
    case GW_HWNDLAST: return s.empty() ? nullptr : s.back();
    // The end test has to come before it + 1, which may not be formed from the end iterator.
    case GW_HWNDNEXT: return it == s.end() || it + 1 == s.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == s.end() || it == s.begin() ? nullptr : *(it - 1);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

// Null means the desktop, so the result is then the topmost top-level window.
HWND GetTopWindow(HWND hWnd) { return GetWindow(hWnd == nullptr ? DesktopHandle() : hWnd, GW_CHILD); }
HWND GetNextWindow(HWND hWnd, UINT wCmd) { return GetWindow(hWnd, wCmd); }

// WS_CHILD is tested first and gives the parent; a popup gives its owner instead. A window with
// neither style gives null even if it has an owner, which GetWindow with GW_OWNER still reports.
HWND GetParent(HWND hWnd) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return nullptr;
  if ((w->style & WS_CHILD) != 0) return w->IsTopLevel() ? nullptr : w->parent;
  return (w->style & WS_POPUP) != 0 ? w->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hwnd);
  if (w == nullptr || w->hwnd == DesktopHandle()) return nullptr;
  switch (gaFlags) {
    case GA_PARENT: return w->parent;
    // w was found under this same lock, so TopLevelLocked cannot return null here.
    case GA_ROOT: return TopLevelLocked(*w)->hwnd;
    case GA_ROOTOWNER: {
      // Climbs to the top-level window first, then from owner to owner. For a button in a dialog
      // owned by the main window, GA_ROOT is the dialog and GA_ROOTOWNER the main window.
      WindowPtr cur = TopLevelLocked(*w);
      while (WindowPtr o = FindLocked(cur->owner)) cur = o;
      return cur->hwnd;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

// True at any depth, but not for the window itself. The walk ends at the top-level window, so
// nothing counts as a child of the desktop.
BOOL IsChild(HWND hWndParent, HWND hWnd) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hWnd);
  while (w != nullptr && !w->IsTopLevel()) {
    if (w->parent == hWndParent) return TRUE;
    w = FindLocked(w->parent);
  }
  return FALSE;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWndChild);
  if (w == nullptr) return nullptr;
  const HWND desktop = DesktopHandle();
  // A null new parent means the desktop, which makes the window top-level.
  WindowPtr np = GetLocked(hWndNewParent == nullptr ? desktop : hWndNewParent);
  if (np == nullptr) return nullptr;
  // No cycles: the new parent may not lie below the window.
  for (WindowPtr a = np; a != nullptr && a->hwnd != desktop; a = FindLocked(a->parent)) {
    if (a == w) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  const HWND old = w->parent;
  const bool wasTop = w->IsTopLevel();
  // Has to come before the parent changes: the rectangle is worked out from the old place, which
  // needs repainting once the window leaves it.
  if (wasTop && (w->style & WS_VISIBLE) != 0) ScreenDirtyLocked(ScreenRectLocked(*w));
  if (WindowPtr op = FindLocked(old)) std::erase(op->children, hWndChild);
  w->parent = np->hwnd;
  // The front of the list is the top. A new top-level window goes above the others, a new child
  // below its siblings.
  np->children.insert(np->hwnd == desktop ? np->children.begin() : np->children.end(), hWndChild);
  if (!wasTop && w->IsTopLevel()) {
    w->owner = nullptr;
  } else if (wasTop && !w->IsTopLevel() && w->backing != nullptr) {
    // Drops the surface of a window that stops being top-level. The pointer must be cleared, or
    // the destructor would destroy the surface a second time.
    cairo_surface_destroy(w->backing);
    w->backing = nullptr;
  }
  if (IsVisibleLocked(*w))
    InvalidateLocked(*w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return old;
}

// Lists the descendants under the lock and calls back after releasing it. The result is TRUE even
// when the callback stops early, unlike EnumWindows. A null parent covers everything below the
// desktop.
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (lpEnumFunc == nullptr) return FALSE;
  std::vector<HWND> list;
  {
    Lock lock(StateLock());
    WindowPtr p = hWndParent == nullptr ? FindLocked(DesktopHandle()) : GetLocked(hWndParent);
    if (p == nullptr) return FALSE;
    CollectDescendantsLocked(*p, &list);
  }
  Enumerate(list, lpEnumFunc, lParam);
  return TRUE;
}

// FALSE when the callback stopped the walk, so a caller that stops on a hit has to pass its result
// through lParam.
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (lpEnumFunc == nullptr) return FALSE;
  std::vector<HWND> list;
  {
    Lock lock(StateLock());
    list = TopLevelsLocked(false);
  }
  return Enumerate(list, lpEnumFunc, lParam) ? TRUE : FALSE;
}

// The thread filter is applied under the lock, before the first callback. A thread without
// top-level windows gives TRUE with no callback.
BOOL EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam) {
  if (lpfn == nullptr) return FALSE;
  std::vector<HWND> list;
  {
    Lock lock(StateLock());
    for (HWND h : TopLevelsLocked(false)) {
      if (WindowPtr w = FindLocked(h); w != nullptr && w->tid == dwThreadId) list.push_back(h);
    }
  }
  return Enumerate(list, lpfn, lParam) ? TRUE : FALSE;
}

// Searches direct children only. If several share an id, the one nearest the front of the child
// list wins. Ids are compared as int, so -1 can be looked up too.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  Lock lock(StateLock());
  WindowPtr d = GetLocked(hDlg);
  if (d == nullptr) return nullptr;
  for (HWND c : d->children) {
    WindowPtr w = FindLocked(c);
    if (w != nullptr && static_cast<int>(w->id) == nIDDlgItem) return c;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  return w == nullptr ? 0 : static_cast<int>(w->id);
}

// Unlike GetWindowThreadProcessId, leaves the last error alone when the window is gone.
DWORD ui::internal::ThreadOfWindow(HWND hwnd) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hwnd);
  return w == nullptr ? 0 : w->tid;
}

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return 0;
  // The table holds windows of this process only, so its id is right for each handle found. On
  // failure the caller's variable is not written.
  if (lpdwProcessId != nullptr) *lpdwProcessId = GetCurrentProcessId();
  return w->tid;
}

HWND GetLastActivePopup(HWND hWnd) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return nullptr;
  // The window itself unless a window it owns, still shown and enabled, was activated last.
  WindowPtr popup = FindLocked(w->lastActivePopup);
  if (popup == nullptr || popup == w || !IsVisibleLocked(*popup) || (popup->style & WS_DISABLED) != 0)
    return hWnd;
  // Follows the owners up from the popup, so a popup owned by another popup of hWnd counts as
  // well. The stored handle alone proves nothing, since owners can change.
  for (WindowPtr o = FindLocked(popup->owner); o != nullptr; o = FindLocked(o->owner)) {
    if (o == w) return popup->hwnd;
  }
  return hWnd;
}

// Null class or title matches any. Passing the last hit as hWndChildAfter continues the search
// behind it, which is how a caller walks through several windows of one class.
HWND FindWindowExW(HWND hWndParent, HWND hWndChildAfter, LPCWSTR lpszClass, LPCWSTR lpszWindow) {
  Lock lock(StateLock());
  std::vector<HWND> list;
  if (hWndParent == nullptr) {
    list = TopLevelsLocked(false);
  } else if (hWndParent == HWND_MESSAGE) {
    list = TopLevelsLocked(true);
  } else {
    WindowPtr p = GetLocked(hWndParent);
    if (p == nullptr) return nullptr;
    list = p->children;
  }
  auto it = list.begin();
  if (hWndChildAfter != nullptr) {
    it = std::find(list.begin(), list.end(), hWndChildAfter);
    // A start window that is not in this list ends the search, instead of starting again from the
    // top.
    if (it == list.end()) return nullptr;
    ++it;
  }
  for (; it != list.end(); ++it) {
    WindowPtr w = FindLocked(*it);
    if (w == nullptr || !ClassMatches(*w, lpszClass)) continue;
    if (lpszWindow != nullptr && !SameText(w->text, lpszWindow)) continue;
    return *it;
  }
  return nullptr;
}

// Windows of this process come first. The fallback is asked only after a miss, and by then
// FindWindowExW has released StateLock, so the fallback may use window functions itself.
HWND FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
  if (HWND h = FindWindowExW(nullptr, nullptr, lpClassName, lpWindowName)) return h;
  FindWindowFallback fb = g_findFallback.load();
  return fb != nullptr ? fb(lpClassName, lpWindowName) : nullptr;
}

// Null arguments stay null, so they still match anything. The two strings are declared out here
// because c and t point into them until FindWindowW returns.
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
  std::wstring cls;
  std::wstring title;
  LPCWSTR c = nullptr;
  LPCWSTR t = nullptr;
  if (lpClassName != nullptr) {
    if (IS_INTRESOURCE(lpClassName)) {
      // An atom is a number in pointer form and is handed on as it is; converting it as text would
      // read from an invalid address.
      c = reinterpret_cast<LPCWSTR>(lpClassName);
    } else {
      cls = win::FromAnsi(lpClassName);
      c = cls.c_str();
    }
  }
  if (lpWindowName != nullptr) {
    title = win::FromAnsi(lpWindowName);
    t = title.c_str();
  }
  return FindWindowW(c, t);
}
