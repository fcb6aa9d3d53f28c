// The UI manager's hidden event window: the single-instance mark of the till
// and the place where UI events are run on the GUI thread.
#include <memory>

#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "foundation/framework/event_data.h"

BEGIN_MESSAGE_MAP(CUIEventWnd, CWnd)
ON_MESSAGE(WM_UI_EVENT, OnUiEvent)
END_MESSAGE_MAP()

BOOL CUIEventWnd::RegisterClass() {
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (::GetClassInfoExW(instance, kUiEventWindowName, &wc)) return TRUE;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = kUiEventWindowName;
  return ::RegisterClassExW(&wc) != 0;
}

BOOL CUIEventWnd::CreateEventWindow() {
  return CreateEx(WS_EX_TOOLWINDOW, kUiEventWindowName, kUiEventWindowName, WS_POPUP, CRect(0, 0, 0, 0),
                  nullptr, 0);
}

LRESULT CUIEventWnd::OnUiEvent(WPARAM wParam, LPARAM) {
  // The event is ours whatever its handler answers.
  std::unique_ptr<CEventData> event(reinterpret_cast<CEventData*>(wParam));
  if (event && m_pManager) m_pManager->ExecuteMatrix(event.get());
  return 0;
}
