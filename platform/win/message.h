// Per-thread message queues and the thread-message functions.
//
// A thread gets its queue on its first call of GetMessage, PeekMessage,
// WaitMessage or MsgWaitForMultipleObjects, as on Windows; before that,
// PostThreadMessage to it fails with ERROR_INVALID_THREAD_ID. Messages of one
// queue come out in the order they were posted. When a thread ends, its queue
// and every message still in it are dropped: a poster that passes an owned
// pointer in wParam/lParam hands it to the receiving thread only once the
// message is retrieved, so a receiver that may end with messages pending
// must drain its queue (PeekMessage with PM_REMOVE) and free what they carry
// before it returns.
#pragma once

#include <functional>

#include "platform/win/geometry.h"
#include "platform/win/handle.h"

#define WM_NULL 0x0000u
#define WM_QUIT 0x0012u
#define WM_TIMER 0x0113u
#define WM_USER 0x0400u
#define WM_APP 0x8000u

#define PM_NOREMOVE 0x0000u
#define PM_REMOVE 0x0001u
#define PM_NOYIELD 0x0002u

#define QS_KEY 0x0001u
#define QS_MOUSEMOVE 0x0002u
#define QS_MOUSEBUTTON 0x0004u
#define QS_POSTMESSAGE 0x0008u
#define QS_TIMER 0x0010u
#define QS_PAINT 0x0020u
#define QS_SENDMESSAGE 0x0040u
#define QS_HOTKEY 0x0080u
#define QS_ALLPOSTMESSAGE 0x0100u
#define QS_RAWINPUT 0x0400u
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY | QS_RAWINPUT)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_ALLEVENTS | QS_SENDMESSAGE)

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;  // GetTickCount when posted
  POINT pt;
} MSG, *PMSG, *LPMSG;

// FALSE with ERROR_INVALID_THREAD_ID when the thread has no queue, or with
// ERROR_NOT_ENOUGH_QUOTA when its queue holds 10,000 messages already.
BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
inline BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return PostThreadMessageW(idThread, Msg, wParam, lParam);
}

// Filters: hWnd null takes every message, (HWND)-1 only thread messages, any
// other value that window's; wMsgFilterMin = wMsgFilterMax = 0 takes every
// number, otherwise the inclusive range. WM_QUIT passes every filter.
// GetMessage waits; it returns 0 for WM_QUIT, -1 for a null lpMsg.
BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
inline BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  return GetMessageW(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax);
}
BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
inline BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  return PeekMessageW(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}

// WM_QUIT (wParam = nExitCode) comes out once no other posted message matches.
void PostQuitMessage(int nExitCode);

// Waits until the calling thread's queue holds a message. Unlike Windows,
// messages already seen by PeekMessage(PM_NOREMOVE) count too, so a message
// left in the queue is never slept over. With a window layer it also returns
// after the layer did work instead of sleeping (a test's idle step).
BOOL WaitMessage();

// Waits for the objects (any of them; waiting for all is not supported and
// fails with ERROR_NOT_SUPPORTED) or for a posted message in the calling
// thread's queue (dwWakeMask with QS_POSTMESSAGE or QS_ALLPOSTMESSAGE), which
// gives WAIT_OBJECT_0 + nCount. With a window layer, QS_INPUT, QS_PAINT,
// QS_TIMER and QS_SENDMESSAGE count too; messages sent to the thread run
// during the wait when the mask lacks QS_SENDMESSAGE. As with WaitMessage, any message in the
// queue ends the wait, not only one that arrived since the last look.
DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                DWORD dwWakeMask);

// Without a window layer nothing is dispatched: DispatchMessage returns 0 and
// TranslateMessage FALSE. A window layer installs hooks that see every message.
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessageW(const MSG* lpMsg);
LRESULT DispatchMessageA(const MSG* lpMsg);
inline LRESULT DispatchMessage(const MSG* lpMsg) { return DispatchMessageW(lpMsg); }

namespace win {

// Waits until done() holds while handling the calling thread's messages (sent
// ones run during the wait), for a thread that must keep serving its windows
// while it waits for another. `wake` is signalled when done() may have become
// true (null: done() is asked again every 50 ms). A WM_QUIT met meanwhile does
// not end the wait; it is posted again afterwards for the thread's own loop.
void WaitHandlingMessages(HANDLE wake, const std::function<bool()>& done);

// Interface for a window layer that shares the thread queues.

// Posts into the queue of thread tid; the entry keeps hwnd. FALSE with the
// last error as PostThreadMessage when there is no queue or it is full.
BOOL PostToThreadQueue(DWORD tid, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Creates the calling thread's queue when it has none.
void EnsureThreadQueue();

typedef LRESULT (*DispatchHook)(const MSG* msg);
typedef BOOL (*TranslateHook)(const MSG* msg);
// Called by DispatchMessage / TranslateMessage; null removes a hook.
void SetMessageHooks(DispatchHook dispatch, TranslateHook translate);

// Drops the calling thread's queue (part of EndThreadState). An installed
// extension's OnThreadEnd runs first, while the queue still takes messages.
void EndThreadQueue();

// A window layer's per-thread share of the queue. Get, Peek, WaitMessage and
// MsgWaitForMultipleObjects ask it, in Windows' order: RunSent (sent messages
// run at once), then the posted messages and WM_QUIT of the queue, then
// TakeGenerated (input, WM_PAINT, WM_TIMER). Every member runs on the queue's
// thread without queue locks held, except Wake.
class QueueExtension {
 public:
  virtual ~QueueExtension() = default;
  // Runs the messages other threads sent to this one.
  virtual void RunSent() = 0;
  // Get, Peek and WaitMessage are about to look at the queue (after RunSent):
  // input that waits outside the queue comes in now.
  virtual void BeforeLook() {}
  // Input, paint and timer messages matching the filter, in that order.
  virtual bool TakeGenerated(MSG* msg, HWND hwnd, UINT minMsg, UINT maxMsg, bool remove) = 0;
  // Sees every message Get or Peek hands out (it may change it).
  virtual void OnRetrieved(MSG* msg, bool removed) = 0;
  // QS_INPUT, QS_PAINT, QS_TIMER and QS_SENDMESSAGE bits of what waits now.
  virtual DWORD PendingBits() = 0;
  // Milliseconds until the next generated message falls due; negative: none.
  virtual int NextDueMs() = 0;
  // Called before the thread sleeps for messages; true when it did work
  // (the caller then looks again instead of sleeping).
  virtual bool BeforeSleep() { return false; }
  // True when Sleep replaces the queue's own sleep (the screen thread sleeps
  // in its screen back end).
  virtual bool ReplacesSleep() const { return false; }
  // Sleeps until Wake or timeoutMs (negative: no limit).
  virtual void Sleep(int timeoutMs) { (void)timeoutMs; }
  // Any thread, with the queue's lock held: ends the extension's Sleep.
  virtual void Wake() {}
  // The thread is ending: destroy what belongs to it.
  virtual void OnThreadEnd() {}
};

// Installs (or, with null, removes) the calling thread's extension; creates its queue.
void SetQueueExtension(QueueExtension* ext);
QueueExtension* GetQueueExtension();

// Whether the calling thread's queue holds a posted message or WM_QUIT
// (without running anything).
bool HasPostedMessages();

// Wakes thread tid's Get, WaitMessage or MsgWait so it asks its extension
// again (a message was sent to it, a window needs painting). FALSE without a queue.
BOOL WakeThreadQueue(DWORD tid);

}  // namespace win
