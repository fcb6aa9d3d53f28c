// The till's UI events: how every thread that is not the GUI thread reaches
// the interface. A sender builds a CEventDataForm, gives it the UI manager's
// event kind and posts it through the event manager; the UI manager hands
// the clone to its hidden window, which runs it on the GUI thread through
// the UI state machine (CMatrixForm).
#pragma once

#include "foundation/framework/event_data.h"
#include "platform/ui/windows_ui.h"

// Posted to the UI manager's event window: wParam the event (a clone the
// message holds until the window takes it), lParam 0.
constexpr UINT WM_UI_EVENT = WM_USER + 101;
// Sent on the GUI thread to the window of a transfer task's notify target:
// wParam E_TRANSFER_TASK_EVENT (1 begun, 2 ended), lParam the CTransferTask*
// (valid only during the message).
constexpr UINT WM_FILE_TASK_NOTIFY = WM_USER + 102;
// What a TIMER event sends to its target window (no window of the till handles it).
constexpr UINT WM_UI_TIMER = WM_USER + 103;

// UI event ids (parameter 0 first).
enum EFormEvent : int {
  FORM_EVENT_LOCK = 0,
  FORM_EVENT_UNLOCK = 1,
  FORM_EVENT_QUIT = 2,
  FORM_EVENT_TIMER = 3,               // timer data (int), target window (pointer)
  FORM_EVENT_FILE_TASK_NOTIFY = 6,    // transfer event (int), task GUID (text), window (int), data (int)
  FORM_EVENT_ORDER_CHANGED = 7,       // order id
  FORM_EVENT_ORDER_RECV_ONLINE = 8,   // order id
  FORM_EVENT_ROOM_CHANGED = 9,        // table id
  FORM_EVENT_MSVR_LOGIN_NOTIFY = 10,  // result code (int), message (text)
  FORM_EVENT_MSVR_LOGOUT_NOTIFY = 11,
  FORM_EVENT_KITCHEN_PRINTED = 12,  // order id, result code (int), failure text
  FORM_EVENT_COUNT = 13
};

// The UI manager's event record: its kind is always the UI manager's.
class CEventDataForm : public CEventData {
 public:
  CEventDataForm() = default;
  CEventDataForm(const CEventDataForm& src) = default;
  CEventDataForm& operator=(const CEventDataForm& src) = default;
  ~CEventDataForm() override = default;

  std::unique_ptr<CEventData> Clone() const override;
};

// Post a UI event from any thread: the event manager queues a clone with the
// UI manager's event kind, so the caller may destroy its own event at once.
// Each returns the event manager's result; 20 without an event manager or UI
// manager.
DWORD PostUiEvent(int eventId);
DWORD PostUiEventInt(int eventId, int value);
// The event's id and parameters as the caller set them; the kind is set here.
DWORD PostUiEvent(const CEventDataForm& event);
