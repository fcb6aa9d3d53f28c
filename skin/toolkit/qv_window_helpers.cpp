#include "skin/toolkit/qv_window_helpers.h"

#include <cstdarg>
#include <mutex>
#include <unordered_map>

#include "platform/afx/win/app.h"

namespace {

// Window handle -> object, for the one shared window procedure. Windows of any
// thread may be in it, so it is locked; the object is called outside the lock.
std::mutex& MapLock() {
  static std::mutex lock;
  return lock;
}
std::unordered_map<HWND, CQVWnd*>& Map() {
  static std::unordered_map<HWND, CQVWnd*> map;
  return map;
}

CQVWnd* Lookup(HWND hWnd) {
  std::lock_guard<std::mutex> lock(MapLock());
  const auto it = Map().find(hWnd);
  return it == Map().end() ? nullptr : it->second;
}

void Forget(HWND hWnd, const CQVWnd* object) {
  std::lock_guard<std::mutex> lock(MapLock());
  const auto it = Map().find(hWnd);
  if (it != Map().end() && it->second == object) Map().erase(it);
}

}  // namespace

CQVWnd::~CQVWnd() {
  if (m_hWnd == nullptr) return;
  const HWND hWnd = m_hWnd;
  ::DestroyWindow(hWnd);
  // A window that would not go (another thread's) must not reach a dead object.
  Forget(hWnd, this);
  m_hWnd = nullptr;
}

LRESULT CQVWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CQVWnd::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CQVWnd* object = Lookup(hWnd);
  if (object == nullptr) return ::DefWindowProcW(hWnd, message, wParam, lParam);
  const LRESULT result = object->WindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The object may have made a newer window meanwhile; only this one goes.
    if (object->m_hWnd == hWnd) object->m_hWnd = nullptr;
    Forget(hWnd, object);
  }
  return result;
}

int CQVWnd::RegisterWndClass(HINSTANCE hInstance) {
  LPCWSTR name = GetClassName();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (name != nullptr && ::GetClassInfoExW(hInstance, name, &wc)) return 1;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &CQVWnd::WndProc;
  wc.hInstance = hInstance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = name;
  if (::RegisterClassExW(&wc)) return 1;
  QvMessageBoxFormat(nullptr, L"ERROR", MB_OK, L"Register %s Class failed", name != nullptr ? name : L"");
  return 0;
}

int CQVWnd::CreateLayeredPopup(const RECT& rect, HINSTANCE hInstance) {
  HWND hWnd =
      ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST, GetClassName(),
                        nullptr, WS_POPUP | WS_DISABLED, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, nullptr, nullptr, hInstance, nullptr);
  if (hWnd == nullptr) return 0;
  m_hWnd = hWnd;
  std::lock_guard<std::mutex> lock(MapLock());
  Map()[hWnd] = this;
  return 1;
}

int QvMessageBoxFormatArgs(HWND hWnd, LPCWSTR caption, UINT type, LPCWSTR format, ...) {
  std::wstring text;
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    win::vformat(text, format, args);
    va_end(args);
  }
  if (text.size() > static_cast<size_t>(kQvMessageBoxTextMax)) text.resize(kQvMessageBoxTextMax);
  return ::MessageBoxW(hWnd, text.c_str(), caption, type);
}

HWND QvFindChildWindow(HWND parent, LPCWSTR text, int controlId) {
  if (controlId != 0) {
    if (HWND child = ::GetDlgItem(parent, controlId)) return child;
  }
  if (text == nullptr || *text == L'\0') return nullptr;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    wchar_t have[1024] = {};
    ::GetWindowTextW(child, have, 1024);
    if (_wcsicmp(have, text) == 0) return child;
  }
  return nullptr;
}

BOOL QvClientToWindow(HWND hWnd, POINT* point) {
  RECT window;
  POINT screen = point != nullptr ? *point : POINT{};
  if (point == nullptr || !::GetWindowRect(hWnd, &window) || !::ClientToScreen(hWnd, &screen)) return FALSE;
  *point = POINT{screen.x - window.left, screen.y - window.top};
  return TRUE;
}

bool QvIsWindowActive(HWND hWnd) {
  // Without this a null window would count as active whenever nothing is.
  if (!::IsWindow(hWnd)) return false;
  // A child window under the desktop counts as top-level in the window layer,
  // whose GetParent then answers null: its parent is asked for directly.
  const HWND desktop = ::GetDesktopWindow();
  if (::GetParent(hWnd) == desktop ||
      ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0 && ::GetAncestor(hWnd, GA_PARENT) == desktop)) {
    return true;
  }
  HWND top = hWnd;
  for (;;) {
    const bool child = (::GetWindowLongW(top, GWL_STYLE) & WS_CHILD) != 0;
    HWND next = child ? ::GetParent(top) : ::GetWindow(top, GW_OWNER);
    if (next == nullptr) break;
    top = next;
  }
  return ::GetLastActivePopup(top) == ::GetForegroundWindow();
}

CWaitCursorEx::CWaitCursorEx(HWND hWnd) : m_hWnd(hWnd) {
  if (m_hWnd != nullptr) ::EnableWindow(m_hWnd, FALSE);
}

CWaitCursorEx::~CWaitCursorEx() {
  if (m_hWnd != nullptr) ::EnableWindow(m_hWnd, TRUE);
  if (CWinApp* app = AfxGetApp()) app->EndWaitCursor();
}
