// CWnd's modal loop, as dialogs run it.
#include "platform/afx/win/app.h"
#include "platform/afx/win/wnd.h"

namespace {

// Messages after which the idle turns start again.
bool IsIdleMessage(const MSG& msg) {
  return msg.message != WM_PAINT && msg.message != 0x0118 && msg.message != WM_MOUSEMOVE &&
         msg.message != WM_NCMOUSEMOVE;
}

// A press of the user's that the window's command states decide (a button
// enabled on the idle turn, an accelerator).
bool IsUserPress(const MSG& msg) {
  switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return true;
    default: return false;
  }
}

}  // namespace

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    PostMessage(WM_NULL);  // wakes the loop if it sleeps
  }
}

int CWnd::RunModalLoop(DWORD dwFlags) {
  BOOL idle = TRUE;
  LONG idleCount = 0;
  BOOL showOnIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND parent = ::GetParent(m_hWnd);
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  MSG msg{};
  for (;;) {
    // Idle turns while the queue is empty.
    while (idle && ContinueModal() && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (showOnIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showOnIdle = FALSE;
      }
      if (!(dwFlags & MLF_NOIDLEMSG) && parent != nullptr && idleCount == 0)
        ::SendMessageW(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
      const bool more = !(dwFlags & MLF_NOKICKIDLE) && ::IsWindow(m_hWnd) &&
                        SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++) != 0;
      if (!more) {
        idle = FALSE;
        // The last idle turn frees temporaries, where no handler can hold one.
        if (AfxGetWndProcDepth() == 0) AfxDeleteTempMaps();
      }
    }
    // Messages while there are any.
    do {
      if (!ContinueModal()) goto done;
      if (!::GetMessageW(&msg, nullptr, 0, 0)) {
        // WM_QUIT: this loop ends and so does the one outside it.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        goto done;
      }
      // Input that came while the window was still changing (a view laid out
      // for its next order) would meet the command states the idle turn has
      // not brought up to date yet: they are brought up to date first.
      if (idle && idleCount == 0 && IsUserPress(msg) && !(dwFlags & MLF_NOKICKIDLE) && ::IsWindow(m_hWnd))
        SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
      if (msg.message != WM_KICKIDLE && !AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
      if (showOnIdle && (msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYDOWN)) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showOnIdle = FALSE;
      }
      if (!ContinueModal()) goto done;
      if (IsIdleMessage(msg)) {
        idle = TRUE;
        idleCount = 0;
      }
    } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  }
done:
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}
