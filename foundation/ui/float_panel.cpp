/*
 * Shows and hides a topmost panel through two window timers, one for a delayed show and one for a
 * delayed hide. Both the direct and the delayed show end in ShowContent, which loads, places and
 * reveals the panel without activating it; HideNow cancels both timers, so nothing pending can
 * undo it. Leaving with the mouse or losing activation also hides the panel. The message variant
 * adds centring and its own longer hide delay on top of the same path.
 */
#include "foundation/ui/float_panel.h"

IMPLEMENT_DYNAMIC(CWndFloatPanel, CWnd)
IMPLEMENT_DYNAMIC(CWndFloatMsg, CWndFloatPanel)

BEGIN_MESSAGE_MAP(CWndFloatPanel, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_ACTIVATE()
ON_WM_ACTIVATEAPP()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const wchar_t kPanelClass[] = L"PELK_FLOAT_PANEL";
constexpr UINT kPanelClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;  // 11
constexpr DWORD kPanelExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;        // 0x88

// Looks the class up first because registering the same name twice fails. The structure is reset
// afterwards, since the query may have written to it.
bool RegisterPanelClass() {
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (::GetClassInfoExW(instance, kPanelClass, &wc)) return true;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.style = kPanelClassStyle;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = instance;
  // Windows takes a system colour as a brush only when its index is raised by one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
  wc.lpszClassName = kPanelClass;
  return ::RegisterClassExW(&wc) != 0;
}

}  // namespace

CWndFloatPanel::CWndFloatPanel() = default;

BOOL CWndFloatPanel::Create() {
  if (!RegisterPanelClass()) ::MessageBoxW(nullptr, L"Register Face Selection Class failed", nullptr, MB_OK);
  // Created with no size and without WS_VISIBLE; LoadData or the owner must size the window before
  // it is shown.
  return CreateEx(kPanelExStyle, kPanelClass, nullptr, WS_CHILD, CRect(0, 0, 0, 0), CWnd::GetDesktopWindow(),
                  0);
}

void CWndFloatPanel::GetSize(SIZE& size) const {
  CRect rect;
  GetWindowRect(&rect);
  size.cx = rect.Width();
  size.cy = rect.Height();
}

void CWndFloatPanel::KillShowTimer() {
  if (m_nShowTimer != 0) {
    KillTimer(kShowTimer);
    m_nShowTimer = 0;
  }
}

void CWndFloatPanel::KillHideTimer() {
  if (m_nHideTimer != 0) {
    KillTimer(kHideTimer);
    m_nHideTimer = 0;
  }
}

void CWndFloatPanel::HideNow() {
  KillShowTimer();
  KillHideTimer();
  ShowWindow(SW_HIDE);
}

void CWndFloatPanel::Show(POINT pt, BOOL bDelay) {
  m_ptShow = pt;
  // A visible panel is hidden first, so a delayed show really waits out of sight. The
  // KillShowTimer that follows covers a hidden panel with a show still pending.
  if (IsWindowVisible()) HideNow();
  KillShowTimer();
  if (bDelay) {
    m_nShowTimer = SetTimer(kShowTimer, m_nShowDelay);
  } else {
    ShowContent();
  }
}

void CWndFloatPanel::ShowContent() {
  // Window timers repeat until killed, so this makes the show timer fire once.
  KillShowTimer();
  // Runs before the size is read because an override may resize the panel.
  LoadData();
  SIZE size{};
  GetSize(size);
  KillHideTimer();
  // A message must not take the keyboard from whatever the cashier is typing into.
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, m_ptShow.x, m_ptShow.y, size.cx, size.cy,
                 SWP_NOACTIVATE | SWP_FRAMECHANGED);
  ShowWindow(SW_SHOWNA);
}

void CWndFloatPanel::Hide(BOOL bDelay) {
  KillShowTimer();
  KillHideTimer();
  if (bDelay) {
    m_nHideTimer = SetTimer(kHideTimer, m_nHideDelay);
  } else {
    ShowWindow(SW_HIDE);
  }
}

BOOL CWndFloatPanel::PreTranslateMessage(MSG* pMsg) {
  if (m_bHideOnLeave) {
    if (pMsg->message == WM_MOUSEMOVE) {
      if (!m_bTracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = HOVER_DEFAULT;
        // Tracking ends with each WM_MOUSELEAVE, so the flag avoids repeated requests and is
        // cleared on leaving to allow a new one.
        m_bTracking = ::TrackMouseEvent(&track);
      }
      KillHideTimer();
    } else if (pMsg->message == WM_MOUSELEAVE) {
      m_bTracking = FALSE;
      POINT cursor{};
      ::GetCursorPos(&cursor);
      HWND under = ::WindowFromPoint(cursor);
      // Moving onto a child window also counts as leaving this one, so the panel hides only when
      // the cursor is really outside both.
      if (under != m_hWnd && !::IsChild(m_hWnd, under)) HideNow();
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

int CWndFloatPanel::OnCreate(LPCREATESTRUCTW lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct); }

void CWndFloatPanel::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kShowTimer) {
    ShowContent();
  } else if (nIDEvent == kHideTimer) {
    HideNow();
  }
  CWnd::OnTimer(nIDEvent);
}

void CWndFloatPanel::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) {
    HideNow();
  } else {
    // An active panel stays up: a pending automatic hide is dropped until activation is lost.
    KillShowTimer();
    KillHideTimer();
  }
}

void CWndFloatPanel::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
  CWnd::OnActivateApp(bActive, dwThreadID);
}

void CWndFloatPanel::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }

CWndFloatMsg::CWndFloatMsg() {
  m_bHideOnLeave = TRUE;
  m_nHideDelay = 5000;
}

void CWndFloatMsg::UpdateMessage(LPCWSTR) {}

void CWndFloatMsg::Show(LPCWSTR lpszMsg, BOOL bAutoHide, BOOL bHideOnLeave) {
  m_bHideOnLeave = bHideOnLeave;
  m_strMsg = lpszMsg;
  // Comes before measuring, since an override may change the panel's size.
  UpdateMessage(lpszMsg);

  CRect around;
  CWnd* main = AfxGetMainWnd();
  if (main != nullptr && main->GetSafeHwnd() != nullptr) {
    main->GetWindowRect(&around);
  } else {
    ::GetWindowRect(::GetDesktopWindow(), &around);
  }
  CRect own;
  GetWindowRect(&own);
  const CPoint centre = around.CenterPoint();
  // Halves are cut to whole pixels: a main window 801 wide has its centre at 400, and a panel 201
  // wide starts at 400 - 100 = 300.
  m_ptShow = POINT{centre.x - own.Width() / 2, centre.y - own.Height() / 2};

  if (IsWindowVisible()) HideNow();
  KillShowTimer();
  ShowContent();
  if (bAutoHide) {
    KillShowTimer();
    KillHideTimer();
    // Has to follow ShowContent, which kills the hide timer.
    m_nHideTimer = SetTimer(kHideTimer, m_nHideDelay);
  }
}
