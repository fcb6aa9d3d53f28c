// Message maps: static tables of (message, notification code, id range, handler)
// entries, one per class, chained to the base class's table.
//
// Each entry's handler is a small function made by its ON_ macro that unpacks
// wParam/lParam and calls the member on the right class, so no member pointer
// is ever cast to another type. Handlers are looked up derived class first;
// window messages go through a per-class cache (AfxFindMessageEntry).
#pragma once

#include "platform/afx/object.h"
#include "platform/gdi/gdi_types.h"
#include "platform/ui/window_messages.h"
#include "platform/win/types.h"

// Names are enough here, since this header uses only pointers to them; a source file that expands
// the entry macros needs the full classes.
class CCmdTarget;
class CCmdUI;
class CScrollBar;
class CMenu;
class CDC;
class CWnd;

// TRUE when the entry handled the message; *result then holds its answer.
// For command entries wParam is MAKEWPARAM(id, code) and lParam the extra
// record of the route (CCmdUI*, AFX_NOTIFY*), as OnCmdMsg passes them.
typedef BOOL (*AFX_MSG_HANDLER)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam,
                                LRESULT* result);

// Within a table the first matching entry wins, so order matters where id ranges overlap. The
// derived class's table is searched before its base's.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;        // WM_ number, or WM_COMMAND / WM_NOTIFY for command entries
  // Compared only for WM_COMMAND, WM_NOTIFY and their reflected forms; entries for plain window
  // messages hold 0.
  UINT nCode;           // notification code of command and notify entries
  // The id range is compared for WM_COMMAND and WM_NOTIFY only. A reflected entry leaves it 0, as
  // the control handles its own notice whatever its id.
  UINT nID;             // first control id of command and notify entries
  UINT nLastID;         // last control id (inclusive)
  AFX_MSG_HANDLER pfn;  // null ends the table
  // ON_REGISTERED_MESSAGE: the variable holding the message, read at each
  // look-up, since a registered id may be set after the map is first used.
  const UINT* pnRegistered = nullptr;
};

// The look-up cache uses the address of this object as part of its key, so a map must stay in
// place for the life of the program, as the function-local statics below do.
struct AFX_MSGMAP {
  // A function instead of a pointer to the map, so that each table is built on first use and no
  // order among source files matters. Null ends the chain.
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// The route record of WM_NOTIFY entries.
struct AFX_NOTIFY {
  // Where the handler stores its answer to the control.
  LRESULT* pResult;
  // The struct keyword lets the type be named here without its definition.
  struct tagNMHDR* pNMHDR;
};

// Filled by OnCmdMsg when asked whether a handler exists (no handler runs).
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

// Command route codes (OnCmdMsg's nCode).
#define CN_COMMAND 0
// Becomes 0xFFFFFFFF. The control macros cut their codes to 16 bits, so no notification entry can
// be taken for an update entry.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT ((UINT)(-100))

// Idle messages of MFC's loops.
#define WM_IDLEUPDATECMDUI 0x0363  // wParam: disable commands without a handler
#define WM_KICKIDLE 0x036A         // wParam MSGF_DIALOGBOX, lParam the idle count; answer TRUE for more
#define WM_CTLCOLOR 0x0019         // the one map entry of every WM_CTLCOLOR* message
// OnCtlColor's kinds: WM_CTLCOLOR* minus WM_CTLCOLORMSGBOX.
#ifndef CTLCOLOR_MSGBOX
#define CTLCOLOR_MSGBOX 0
// The numbers follow the message numbers: WM_CTLCOLOREDIT 0x0133 less WM_CTLCOLORMSGBOX 0x0132 is
// 1, and WM_CTLCOLORSTATIC 0x0138 gives 6. ON_WM_CTLCOLOR relies on that subtraction.
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
#endif
// Messages a parent hands back to the child that sent them (reflection).
#define WM_REFLECT_BASE 0xBC00

// The entry of map (or its bases) for the message, or null. Command and
// notify entries match on code and id range; reflected ones on code alone.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// Wrappers for the handlers' typed arguments: the window's own object when it
// is of that class, else a temporary one freed at idle.
CScrollBar* AfxScrollBarFromHandle(HWND hWnd);
CMenu* AfxMenuFromHandle(HMENU hMenu);
CDC* AfxDCFromHandle(HDC hDC);
CWnd* AfxWndFromHandle(HWND hWnd);

// The static function lets a derived class name this class's table as its base; the virtual one
// finds the table of the object's real class. Members declared after the macro are protected until
// another access label.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function and an array that only END_MESSAGE_MAP closes, so nothing but entries may stand
// between the two. The entries' handlers are written inside a member function of the class, which
// is why they can call its protected and private members.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    typedef baseClass TheBaseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The map of a class template: theTemplate is its "template <...>" head.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theTemplate, theClass, baseClass)                            \
  theTemplate const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  theTemplate const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                                \
    typedef baseClass TheBaseClass;                                                             \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The row with the null handler stops the search; without it the search would run past the array.
// baseClass must have a message map of its own, and any class skipped between the two loses its
// handlers.
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr, nullptr }                                                              \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// The handler of an entry: `self` is the object, `wParam`/`lParam` the
// message's words, `*result` the answer; `handled` the entry's verdict.
#define AFX_MSG_HANDLER_OF(handled, body)                                                       \
  [](CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) -> BOOL { \
    ThisClass* self = static_cast<ThisClass*>(target);                                          \
    (void)self;                                                                                 \
    (void)message;                                                                              \
    (void)wParam;                                                                               \
    (void)lParam;                                                                               \
    (void)result;                                                                               \
    body;                                                                                       \
    return handled;                                                                             \
  }
// The body may be several statements parted by semicolons. An entry made this way always reports
// the message as handled, and a body that does not assign *result leaves the answer as the caller
// set it.
#define AFX_MSG_ENTRY(msg, code, id, lastId, body) \
  {msg, code, id, lastId, AFX_MSG_HANDLER_OF(TRUE, body), nullptr},
// An entry whose handler decides whether it handled the command (the _EX forms).
#define AFX_MSG_ENTRY_EX(msg, code, id, lastId, expr) \
  {msg, code, id, lastId, AFX_MSG_HANDLER_OF(static_cast<BOOL>(expr), (void)0), nullptr},

// Takes each half as signed 16 bits: 0xFFF6 is -10, where LOWORD would give 65526. Points left of
// or above the origin depend on this.
#define AFX_POINT_OF(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))
#define AFX_HWND_OF(v) reinterpret_cast<HWND>(v)

// ---- window messages -------------------------------------------------------

#define ON_WM_CREATE() \
  AFX_MSG_ENTRY(WM_CREATE, 0, 0, 0, *result = self->OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam)))
// A FALSE answer makes the window's creation fail.
#define ON_WM_NCCREATE() \
  AFX_MSG_ENTRY(WM_NCCREATE, 0, 0, 0, *result = self->OnNcCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam)))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, 0, 0, 0, self->OnDestroy())
// The last message a window receives, after its children are gone.
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, self->OnNcDestroy())
// The message counts as handled, so the window stays open unless the handler closes it or calls
// the base class.
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, 0, 0, 0, self->OnClose())
// Only the timer's id is passed on; the callback address in lParam is dropped.
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(wParam)))
// The low word says how the window is activated, the high word whether it is minimized, and lParam
// names the other window involved.
#define ON_WM_ACTIVATE()                                                                \
  AFX_MSG_ENTRY(WM_ACTIVATE, 0, 0, 0,                                                   \
                self->OnActivate(LOWORD(wParam), AfxWndFromHandle(AFX_HWND_OF(lParam)), \
                                 static_cast<BOOL>(HIWORD(wParam))))
#define ON_WM_ACTIVATEAPP()              \
  AFX_MSG_ENTRY(WM_ACTIVATEAPP, 0, 0, 0, \
                self->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)))
// The low word is the hit-test code and the high word the mouse message; the answer is one of the
// MA_ values.
#define ON_WM_MOUSEACTIVATE()                                                                          \
  AFX_MSG_ENTRY(WM_MOUSEACTIVATE, 0, 0, 0,                                                             \
                *result = self->OnMouseActivate(AfxWndFromHandle(AFX_HWND_OF(wParam)), LOWORD(lParam), \
                                                HIWORD(lParam)))
#define ON_WM_NCACTIVATE() \
  AFX_MSG_ENTRY(WM_NCACTIVATE, 0, 0, 0, *result = self->OnNcActivate(static_cast<BOOL>(wParam)))
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, 0, 0, 0, self->OnEnable(static_cast<BOOL>(wParam)))
// The sizes are those of the client area, and both are 0 when the window is minimized.
#define ON_WM_SIZE()              \
  AFX_MSG_ENTRY(WM_SIZE, 0, 0, 0, \
                self->OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
// The rectangle is in screen coordinates, and the handler changes the drag by editing it in place.
#define ON_WM_SIZING()              \
  AFX_MSG_ENTRY(WM_SIZING, 0, 0, 0, \
                self->OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)))
// Read as signed, because a window can lie left of or above its origin.
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, 0, 0, 0, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
#define ON_WM_MOVING()              \
  AFX_MSG_ENTRY(WM_MOVING, 0, 0, 0, \
                self->OnMoving(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)))
// The status is 0 when the message comes from a ShowWindow call.
#define ON_WM_SHOWWINDOW()              \
  AFX_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, \
                self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
// The handler must validate the area, normally through BeginPaint, or Windows keeps sending the
// message.
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, 0, 0, 0, self->OnPaint())
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, 0, 0, 0, self->OnNcPaint())
// When wParam is FALSE, lParam points to a single RECT, so the handler may then touch only the
// first rectangle of the structure.
#define ON_WM_NCCALCSIZE()              \
  AFX_MSG_ENTRY(WM_NCCALCSIZE, 0, 0, 0, \
                self->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
// A nonzero answer says the background has been erased, so the system does not mark it for erasing
// again.
#define ON_WM_ERASEBKGND()              \
  AFX_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, \
                *result = self->OnEraseBkgnd(AfxDCFromHandle(reinterpret_cast<HDC>(wParam))))
// The structure arrives filled with the defaults, and the handler edits only what it wants to
// limit. The message can come before WM_NCCREATE.
#define ON_WM_GETMINMAXINFO() \
  AFX_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
// The proposed position can still be edited here; in ON_WM_WINDOWPOSCHANGED it is already final.
#define ON_WM_WINDOWPOSCHANGING()              \
  AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0, \
                self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)))
// The default processing of this message is what sends WM_SIZE and WM_MOVE, so a handler that does
// not pass it on stops both.
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)))
// The first argument is GWL_STYLE (-16) or GWL_EXSTYLE (-20), hence the signed cast.
#define ON_WM_STYLECHANGED()              \
  AFX_MSG_ENTRY(WM_STYLECHANGED, 0, 0, 0, \
                self->OnStyleChanged(static_cast<int>(wParam), reinterpret_cast<LPSTYLESTRUCT>(lParam)))
// The argument is the window losing the focus; in ON_WM_KILLFOCUS it is the one gaining it.
#define ON_WM_SETFOCUS() \
  AFX_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(AfxWndFromHandle(AFX_HWND_OF(wParam))))
#define ON_WM_KILLFOCUS() \
  AFX_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(AfxWndFromHandle(AFX_HWND_OF(wParam))))
#define ON_WM_CAPTURECHANGED() \
  AFX_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, self->OnCaptureChanged(AfxWndFromHandle(AFX_HWND_OF(lParam))))
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, 0, 0, 0, self->OnCancelMode())
// The low word is the hit-test code and the high word the mouse message. A TRUE answer stops
// further cursor handling.
#define ON_WM_SETCURSOR()    \
  AFX_MSG_ENTRY(             \
      WM_SETCURSOR, 0, 0, 0, \
      *result = self->OnSetCursor(AfxWndFromHandle(AFX_HWND_OF(wParam)), LOWORD(lParam), HIWORD(lParam)))
// The point is in screen coordinates, unlike that of the client mouse messages.
#define ON_WM_NCHITTEST() \
  AFX_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, *result = self->OnNcHitTest(AFX_POINT_OF(lParam)))
// The system uses the low four bits of the command itself, so a handler should mask with 0xFFF0
// before comparing with an SC_ value.
#define ON_WM_SYSCOMMAND() \
  AFX_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(static_cast<UINT>(wParam), lParam))
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, *result = self->OnGetDlgCode())
// The text may be null, so a handler must test it before comparing.
#define ON_WM_SETTINGCHANGE()              \
  AFX_MSG_ENTRY(WM_SETTINGCHANGE, 0, 0, 0, \
                self->OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<LPCWSTR>(lParam)))
// The data belongs to the sender and is valid only during the call; copy what is to be kept.
#define ON_WM_COPYDATA()                                                          \
  AFX_MSG_ENTRY(WM_COPYDATA, 0, 0, 0,                                             \
                *result = self->OnCopyData(AfxWndFromHandle(AFX_HWND_OF(wParam)), \
                                           reinterpret_cast<COPYDATASTRUCT*>(lParam)))
// A FALSE answer objects to ending the session.
#define ON_WM_QUERYENDSESSION() \
  AFX_MSG_ENTRY(WM_QUERYENDSESSION, 0, 0, 0, *result = self->OnQueryEndSession())
#define ON_WM_ENDSESSION() \
  AFX_MSG_ENTRY(WM_ENDSESSION, 0, 0, 0, self->OnEndSession(static_cast<BOOL>(wParam)))
#define ON_WM_ENTERIDLE()              \
  AFX_MSG_ENTRY(WM_ENTERIDLE, 0, 0, 0, \
                self->OnEnterIdle(static_cast<UINT>(wParam), AfxWndFromHandle(AFX_HWND_OF(lParam))))
// The handler has to release the drop handle with DragFinish.
#define ON_WM_DROPFILES() \
  AFX_MSG_ENTRY(WM_DROPFILES, 0, 0, 0, self->OnDropFiles(reinterpret_cast<HDROP>(wParam)))
// The point is in screen coordinates, and (-1, -1) means the menu was asked for by keyboard; the
// signed reading keeps that value recognisable.
#define ON_WM_CONTEXTMENU()              \
  AFX_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0, \
                self->OnContextMenu(AfxWndFromHandle(AFX_HWND_OF(wParam)), AFX_POINT_OF(lParam)))
// The low word is the popup's position in its parent menu, and the high word is TRUE for the
// window menu.
#define ON_WM_INITMENUPOPUP()                                                                             \
  AFX_MSG_ENTRY(WM_INITMENUPOPUP, 0, 0, 0,                                                                \
                self->OnInitMenuPopup(AfxMenuFromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), \
                                      static_cast<BOOL>(HIWORD(lParam))))
// Flags of 0xFFFF with a null menu mean that the menu has closed. The handle is passed raw, not as
// a CMenu.
#define ON_WM_MENUSELECT()              \
  AFX_MSG_ENTRY(WM_MENUSELECT, 0, 0, 0, \
                self->OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam)))

// WM_HSCROLL/WM_VSCROLL: the scroll bar control, or null for a window's own bar.
#define AFX_SCROLL_ENTRY(msg, fn)                                                               \
  AFX_MSG_ENTRY(msg, 0, 0, 0,                                                                   \
                self->fn(LOWORD(wParam), static_cast<UINT>(static_cast<short>(HIWORD(wParam))), \
                         AfxScrollBarFromHandle(AFX_HWND_OF(lParam))))
// The position is widened with its sign: 0xFFFF becomes 0xFFFFFFFF, which a handler can cast back
// to -1. Only 16 bits arrive, so longer ranges need GetScrollInfo.
#define ON_WM_HSCROLL() AFX_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)

// Every WM_CTLCOLOR* message reaches the one WM_CTLCOLOR entry with its
// CTLCOLOR_ kind (CWnd::OnWndMsg maps them).
#define ON_WM_CTLCOLOR()                                                             \
  AFX_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0,                                                \
                *result = reinterpret_cast<LRESULT>(                                 \
                    self->OnCtlColor(AfxDCFromHandle(reinterpret_cast<HDC>(wParam)), \
                                     AfxWndFromHandle(AFX_HWND_OF(lParam)), message - WM_CTLCOLORMSGBOX)))
// The handler returns nothing, so the entry itself answers TRUE once it has drawn.
#define ON_WM_DRAWITEM()                                                                                \
  AFX_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                                   \
                self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); \
                *result = TRUE)
// The handler writes the sizes into the structure; the control id is 0 when a menu item is being
// measured.
#define ON_WM_MEASUREITEM()                                                                         \
  AFX_MSG_ENTRY(                                                                                    \
      WM_MEASUREITEM, 0, 0, 0,                                                                      \
      self->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); \
      *result = TRUE)

// wParam holds the MK_ flags of the keys and buttons that are down, and the point is in client
// coordinates.
#define AFX_MOUSE_ENTRY(msg, fn) \
  AFX_MSG_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(wParam), AFX_POINT_OF(lParam)))
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Arrives in place of the second button-down message, and only for window classes with the
// CS_DBLCLKS style.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
// Comes only after a TrackMouseEvent request, as ON_WM_MOUSELEAVE does.
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, 0, 0, 0, self->OnMouseLeave())
// The signed cast gives the direction: a high word of 0xFF88 is -120, one notch towards the user.
// The point is in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                       \
  AFX_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                          \
                *result = self->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), \
                                             AFX_POINT_OF(lParam)))
// Non-client mouse messages carry the hit code.
#define AFX_NCMOUSE_ENTRY(msg, fn) \
  AFX_MSG_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(wParam), AFX_POINT_OF(lParam)))
// Here the first argument is the HT_ code, not key flags, and the point is in screen coordinates.
#define ON_WM_NCMOUSEMOVE() AFX_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONUP, OnNcRButtonUp)
#define ON_WM_NCMOUSEHOVER() AFX_NCMOUSE_ENTRY(WM_NCMOUSEHOVER, OnNcMouseHover)
#define ON_WM_NCMOUSELEAVE() AFX_MSG_ENTRY(WM_NCMOUSELEAVE, 0, 0, 0, self->OnNcMouseLeave())

// The low word is the repeat count and the high word the key flags: bit 30 of lParam, the key's
// earlier state, is 0x4000 in the handler's last argument.
#define AFX_KEY_ENTRY(msg, fn) \
  AFX_MSG_ENTRY(msg, 0, 0, 0, self->fn(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// The first argument is a character code, whereas the key-down and key-up entries pass a
// virtual-key code.
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
// Alt combinations such as Alt+F4 work through the default processing, so a handler should pass on
// the keys it does not use.
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)

// ---- any message -----------------------------------------------------------

#define ON_MESSAGE(message, memberFxn) \
  AFX_MSG_ENTRY(message, 0, 0, 0, *result = self->memberFxn(wParam, lParam))
// Both message words are dropped and *result is not set, so this suits messages whose answer does
// not matter.
#define ON_MESSAGE_VOID(message, memberFxn) AFX_MSG_ENTRY(message, 0, 0, 0, self->memberFxn())
// nMessageVariable: a UINT holding the RegisterWindowMessage id.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {0xC000, 0, 0, 0, AFX_MSG_HANDLER_OF(TRUE, *result = self->memberFxn(wParam, lParam)), &(nMessageVariable)},
// Thread messages of a CWinThread/CWinApp (posted with no window).
#define ON_THREAD_MESSAGE(message, memberFxn) AFX_MSG_ENTRY(message, 0, 0, 0, self->memberFxn(wParam, lParam))

// ---- commands and control notifications (routed by OnCmdMsg) ----------------

#define AFX_CMD_ID(wp) static_cast<UINT>(LOWORD(wp))
// What lParam points to depends on the route: a CCmdUI for update entries and an AFX_NOTIFY for
// WM_NOTIFY entries. Using the wrong macro would read one as the other.
#define AFX_CMDUI_OF(lp) reinterpret_cast<CCmdUI*>(lp)
#define AFX_NOTIFY_OF(lp) reinterpret_cast<AFX_NOTIFY*>(lp)

#define ON_COMMAND(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, self->memberFxn())
// The handler receives the id and returns a BOOL; FALSE lets the command travel on to the next
// target.
#define ON_COMMAND_EX(id, memberFxn) \
  AFX_MSG_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, id, self->memberFxn(AFX_CMD_ID(wParam)))
// Both ends belong to the range: with 100 to 110, command 104 calls the handler with 104. An entry
// for 104 alone must stand earlier in the table to win.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, self->memberFxn(AFX_CMD_ID(wParam)))
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  AFX_MSG_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, idLast, self->memberFxn(AFX_CMD_ID(wParam)))
// The handler answers through the CCmdUI; ContinueRouting passes it on.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, self->memberFxn(AFX_CMDUI_OF(lParam)))
// The handler is not given the id as an argument; it has to take it from the CCmdUI.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, self->memberFxn(AFX_CMDUI_OF(lParam)))

// The handler gets no arguments, so one that serves several controls needs ON_CONTROL_RANGE, which
// passes the id.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, static_cast<WORD>(wNotifyCode), id, id, self->memberFxn())
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, static_cast<WORD>(wNotifyCode), id, idLast, self->memberFxn(AFX_CMD_ID(wParam)))
// BN_CLICKED is 0, the same as CN_COMMAND, so this and ON_COMMAND for one id match the same
// message and the earlier entry wins.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Push buttons send this and the two focus notices only with the BS_NOTIFY style.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// Sent after the edit control has redrawn the changed text, while EN_UPDATE comes before it.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// Sent when an insertion goes over the text limit and has been cut short.
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
// The combo box's edit field does not show the new choice yet, so read it through the selected
// index.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// Not sent by a combo box of the drop-down list style, which has no edit field.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// Tells that the choice in the list was accepted; ON_CBN_SELENDCANCEL tells that it should be
// ignored.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
// A list box sends its selection and double-click notices only with the LBS_NOTIFY style, and not
// for a selection set by LB_SETCURSEL.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// A static control sends clicks only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY: handlers get the header and the answer to fill.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                      \
  AFX_MSG_ENTRY(WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, id, \
                self->memberFxn(AFX_NOTIFY_OF(lParam)->pNMHDR, AFX_NOTIFY_OF(lParam)->pResult))
// The code is cut to 16 bits, so the look-up must be given it in the same form: NM_CUSTOMDRAW,
// -12, is stored as 0xFFF4.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)  \
  AFX_MSG_ENTRY(                                             \
      WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, idLast, \
      self->memberFxn(AFX_CMD_ID(wParam), AFX_NOTIFY_OF(lParam)->pNMHDR, AFX_NOTIFY_OF(lParam)->pResult))
// Two answers are separate here: the returned BOOL says whether routing ends, and *pResult is what
// the control gets back.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)         \
  AFX_MSG_ENTRY_EX(                                      \
      WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, id, \
      self->memberFxn(AFX_CMD_ID(wParam), AFX_NOTIFY_OF(lParam)->pNMHDR, AFX_NOTIFY_OF(lParam)->pResult))
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_MSG_ENTRY_EX(                                            \
      WM_NOTIFY, static_cast<WORD>(wNotifyCode), id, idLast,   \
      self->memberFxn(AFX_CMD_ID(wParam), AFX_NOTIFY_OF(lParam)->pNMHDR, AFX_NOTIFY_OF(lParam)->pResult))

// Reflection: a control's notification handled by the control's own object
// before (or, for the _EX forms answering FALSE, instead of not) its parent.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                  \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(wNotifyCode), 0, 0, \
                self->memberFxn(AFX_NOTIFY_OF(lParam)->pNMHDR, AFX_NOTIFY_OF(lParam)->pResult))
// WM_NOTIFY is 0x004E, so the entry is stored under 0xBC4E, below the registered messages that
// start at 0xC000. A FALSE return lets the parent handle the notice too.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                  \
  AFX_MSG_ENTRY_EX(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(wNotifyCode), 0, 0, \
                   self->memberFxn(AFX_NOTIFY_OF(lParam)->pNMHDR, AFX_NOTIFY_OF(lParam)->pResult))
// No id is needed, because the object that runs the handler is the control that sent the notice.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, self->memberFxn())
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  AFX_MSG_ENTRY_EX(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(wNotifyCode), 0, 0, self->memberFxn())
// The control chooses its own colours; a null brush lets the parent choose.
#define ON_WM_CTLCOLOR_REFLECT()                                    \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,             \
                *result = reinterpret_cast<LRESULT>(self->CtlColor( \
                    AfxDCFromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam))))
// The id in wParam is not passed, and *result is left unset, unlike in ON_WM_DRAWITEM.
#define ON_WM_DRAWITEM_REFLECT()                        \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, \
                self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)))
// The handler answers by writing the sizes into the structure.
#define ON_WM_MEASUREITEM_REFLECT()                        \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, \
                self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)))
// No scroll bar argument is passed, since the object itself is the bar; the position keeps its
// sign as in ON_WM_HSCROLL.
#define ON_WM_HSCROLL_REFLECT()                        \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, \
                self->HScroll(LOWORD(wParam), static_cast<UINT>(static_cast<short>(HIWORD(wParam)))))
#define ON_WM_VSCROLL_REFLECT()                        \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, \
                self->VScroll(LOWORD(wParam), static_cast<UINT>(static_cast<short>(HIWORD(wParam)))))
