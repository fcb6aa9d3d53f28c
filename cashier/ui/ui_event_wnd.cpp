// The UI manager's hidden event window: the single-instance mark of the till
// and the place where UI events are run on the GUI thread.
#include <memory>

#include "cashier/base/posted_object.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/window_class.h"
#include "foundation/framework/event_data.h"

BEGIN_MESSAGE_MAP(CUIEventWnd, CWnd)
ON_MESSAGE(WM_UI_EVENT, OnUiEvent)
END_MESSAGE_MAP()

BOOL CUIEventWnd::RegisterClass() { return PelkRegisterWindowClass(kUiEventWindowName, TRUE); }

BOOL CUIEventWnd::CreateEventWindow() {
  return CreateEx(WS_EX_TOOLWINDOW, kUiEventWindowName, kUiEventWindowName, WS_POPUP, CRect(0, 0, 0, 0),
                  nullptr, 0);
}

LRESULT CUIEventWnd::OnUiEvent(WPARAM wParam, LPARAM) {
  // The event is ours whatever its handler answers.
  std::unique_ptr<CEventData> event = PelkTakePosted<CEventData>(wParam);
  if (event && m_pManager) m_pManager->ExecuteMatrix(event.get());
  return 0;
}
