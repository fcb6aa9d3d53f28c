// Message maps: static tables of (message, notification code, id range, handler)
// entries, one per class, chained to the base class's table.
//
// Each entry's handler is a small function made by its ON_ macro that unpacks
// wParam/lParam and calls the member on the right class, so no member pointer
// is ever cast to another type. Handlers are looked up derived class first.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CCmdTarget;

// TRUE when the entry handled the message; *result then holds its answer.
typedef BOOL (*AFX_MSG_HANDLER)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT* result);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;        // WM_ number, or WM_COMMAND / WM_NOTIFY for command entries
  UINT nCode;           // notification code of command and notify entries
  UINT nID;             // first control id of command and notify entries
  UINT nLastID;         // last control id (inclusive)
  AFX_MSG_HANDLER pfn;  // null ends the table
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// The entry of map (or its bases) for the message, or null. Registered
// messages and WM_COMMAND/WM_NOTIFY codes and ids are matched as given.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    typedef baseClass TheBaseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr }                                                                       \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// The handler body of an entry: `self` is the object, `wParam`/`lParam` the
// message's words, `*result` the answer.
#define AFX_MSG_ENTRY(msg, code, id, lastId, body)                                               \
  {msg, code, id, lastId,                                                                        \
   [](CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) -> BOOL { \
     ThisClass* self = static_cast<ThisClass*>(target);                                          \
     (void)self;                                                                                 \
     (void)message;                                                                              \
     (void)wParam;                                                                               \
     (void)lParam;                                                                               \
     (void)result;                                                                               \
     body;                                                                                       \
     return TRUE;                                                                                \
   }},

#define AFX_POINT_OF(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))

#define ON_WM_CREATE() \
  AFX_MSG_ENTRY(WM_CREATE, 0, 0, 0, *result = self->OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam)))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy())
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, self->OnNcDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose())
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(wParam)))
#define ON_WM_ACTIVATE()                                                                           \
  AFX_MSG_ENTRY(WM_ACTIVATE, 0, 0, 0,                                                              \
                self->OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), \
                                 static_cast<BOOL>(HIWORD(wParam))))
#define ON_WM_ACTIVATEAPP()              \
  AFX_MSG_ENTRY(WM_ACTIVATEAPP, 0, 0, 0, \
                self->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)))
#define ON_WM_SIZE()              \
  AFX_MSG_ENTRY(WM_SIZE, 0, 0, 0, \
                self->OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, 0, 0, 0, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
#define ON_WM_SHOWWINDOW()              \
  AFX_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, \
                self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint())
#define ON_WM_ERASEBKGND()              \
  AFX_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, \
                *result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))))
#define ON_WM_GETMINMAXINFO() \
  AFX_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
#define ON_WM_WINDOWPOSCHANGING()              \
  AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0, \
                self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)))
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)))
#define ON_WM_SETFOCUS() \
  AFX_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_KILLFOCUS() \
  AFX_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))))
#define ON_WM_SETCURSOR()                                                                     \
  AFX_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                        \
                *result = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                            LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_NCHITTEST() \
  AFX_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, *result = self->OnNcHitTest(AFX_POINT_OF(lParam)))
#define ON_WM_SYSCOMMAND() \
  AFX_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(static_cast<UINT>(wParam), lParam))

#define AFX_MOUSE_ENTRY(msg, fn) \
  AFX_MSG_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(wParam), AFX_POINT_OF(lParam)))
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, 0, 0, 0, self->OnMouseLeave())
#define ON_WM_MOUSEWHEEL()                                                                       \
  AFX_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                          \
                *result = self->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), \
                                             AFX_POINT_OF(lParam)))

#define AFX_KEY_ENTRY(msg, fn) \
  AFX_MSG_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)

#define ON_MESSAGE(message, memberFxn) \
  AFX_MSG_ENTRY(message, 0, 0, 0, *result = self->memberFxn(wParam, lParam))
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  AFX_MSG_ENTRY(nMessageVariable, 0, 0, 0, *result = self->memberFxn(wParam, lParam))
#define ON_COMMAND(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, 0, id, id, self->memberFxn())
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, 0, id, idLast, self->memberFxn(LOWORD(wParam)))
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, wNotifyCode, id, id, self->memberFxn())
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
  AFX_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, id, self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result))

// Notifications reflected to the control that sent them: the parent's
// OnNotify offers each WM_NOTIFY to the sender's own map first, under
// WM_REFLECT_BASE + WM_NOTIFY and the notification code. A handled
// reflection is not passed on to the parent's map.
#define WM_REFLECT_BASE 0xBC00
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)               \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, \
                self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result))
// The handler answers whether the parent is spared the notification.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)            \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, \
                return self->memberFxn(reinterpret_cast<NMHDR*>(lParam), result))
