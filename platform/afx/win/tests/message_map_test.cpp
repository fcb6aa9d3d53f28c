// Message maps: each ON_ macro's decoded arguments, registered messages whose
// id is set after the map is first used, command routing (ranges, update
// handlers that disable a menu command), notifications handled by the
// control's own object first, WM_CTLCOLOR*, objects that delete themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "testing/ui/ui_testing.h"

namespace {

// The map entry refers to the variable and not to a copied id, so the value at the time of the
// message counts. While it is 0 the registered message finds no handler.
UINT g_lateMessage = 0;  // registered after the map is first used

std::string Pt(CPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Each logging handler writes its decoded arguments as one line of text, so a test can compare
// both what was called and what it was given.
class CMapWnd : public CWnd {
 public:
  // The reflection test lends this list to a child control as well, which puts the calls of parent
  // and child in one common order.
  std::vector<std::string> seen;
  BOOL disable300 = TRUE;

 protected:
  void Log(const std::string& text) { seen.push_back(text); }
  afx_msg void OnSize(UINT type, int cx, int cy) {
    Log("size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  afx_msg void OnLButtonDown(UINT flags, CPoint p) { Log("ldown " + std::to_string(flags) + " " + Pt(p)); }
  afx_msg void OnRButtonDblClk(UINT flags, CPoint p) { Log("rdbl " + std::to_string(flags) + " " + Pt(p)); }
  afx_msg void OnNcLButtonDown(UINT hit, CPoint p) { Log("ncldown " + std::to_string(hit) + " " + Pt(p)); }
  // The TRUE returned here comes back as the message's result, the 1 in the wheel row of the
  // table.
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p) {
    Log("wheel " + std::to_string(flags) + " " + std::to_string(delta) + " " + Pt(p));
    return TRUE;
  }
  afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    Log("key " + std::to_string(ch) + " " + std::to_string(repeat) + " " + std::to_string(flags));
  }
  // The bar is null when the message has no window in lParam, which means the window's own scroll
  // bar moved; the log then ends in "own".
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    Log("hscroll " + std::to_string(code) + " " + std::to_string(pos) + (bar ? " bar" : " own"));
  }
  afx_msg void OnContextMenu(CWnd* wnd, CPoint p) {
    Log(std::string("context ") + (wnd ? "wnd " : "- ") + Pt(p));
  }
  afx_msg BOOL OnSetCursor(CWnd*, UINT hit, UINT message) {
    Log("cursor " + std::to_string(hit) + " " + std::to_string(message));
    return TRUE;
  }
  afx_msg UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
  // The kind is the message's distance from WM_CTLCOLORMSGBOX: 1 for an edit, 3 for a button, 6
  // for a static. The brush becomes the result of the message.
  afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT kind) {
    Log("ctlcolor " + std::to_string(kind));
    return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  }
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
    Log("drawitem " + std::to_string(id) + " " + std::to_string(dis->itemID));
  }
  // 42 cannot be mistaken for the 0 that an unhandled message returns.
  afx_msg LRESULT OnLate(WPARAM wParam, LPARAM) {
    Log("late " + std::to_string(wParam));
    return 42;
  }
  afx_msg void OnRange(UINT id) { Log("range " + std::to_string(id)); }
  afx_msg void OnCommand300() { Log("command 300"); }
  afx_msg void OnUpdate300(CCmdUI* ui) { ui->Enable(!disable300); }
  afx_msg void OnEditChange() { Log("parent change"); }
  // The 5 differs from the 9 of the child's own handler, so the result of the message tells which
  // of the two answered.
  afx_msg void OnListClick(NMHDR* header, LRESULT* result) {
    Log("parent click " + std::to_string(header->idFrom));
    *result = 5;
  }
  afx_msg void OnNotifyRange(UINT id, NMHDR*, LRESULT*) { Log("notify range " + std::to_string(id)); }
  DECLARE_MESSAGE_MAP()
};

// Ranges include both ends: 204 and 210 reach OnRange, 211 does not. The entries for control 7
// match the id the reflection test gives its child, and 25 falls in the notify range 20 to 29.
BEGIN_MESSAGE_MAP(CMapWnd, CWnd)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDBLCLK()
ON_WM_NCLBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_HSCROLL()
ON_WM_CONTEXTMENU()
ON_WM_SETCURSOR()
ON_WM_GETDLGCODE()
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_REGISTERED_MESSAGE(g_lateMessage, OnLate)
ON_COMMAND_RANGE(200, 210, OnRange)
ON_COMMAND(300, OnCommand300)
ON_UPDATE_COMMAND_UI(300, OnUpdate300)
ON_EN_CHANGE(7, OnEditChange)
ON_NOTIFY(NM_CLICK, 7, OnListClick)
ON_NOTIFY_RANGE(NM_DBLCLK, 20, 29, OnNotifyRange)
END_MESSAGE_MAP()

// A control whose own object sees its notifications first.
class CReflectingCtrl : public CWnd {
 public:
  // Borrowed, not owned. It must be set before the first notification arrives, as the handlers use
  // it without a check.
  std::vector<std::string>* seen = nullptr;

 protected:
  // A plain reflect entry ends the routing here, so the parent's ON_NOTIFY entry for the same code
  // does not run.
  afx_msg void OnClickReflect(NMHDR*, LRESULT* result) {
    seen->push_back("child click");
    *result = 9;
  }
  afx_msg BOOL OnChangeReflect() {
    seen->push_back("child change");
    return FALSE;  // the parent hears of it too
  }
  afx_msg HBRUSH CtlColor(CDC*, UINT kind) {
    seen->push_back("child ctlcolor " + std::to_string(kind));
    return nullptr;  // the parent chooses
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingCtrl, CWnd)
ON_NOTIFY_REFLECT(NM_CLICK, OnClickReflect)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeReflect)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

bool g_selfDeleted = false;
// Must be created with new, since PostNcDestroy, the last call the object gets for its window,
// deletes it. The destructor records this in a global, because the object can't be asked
// afterwards.
class CSelfDeleting : public CWnd {
 public:
  ~CSelfDeleting() override { g_selfDeleted = true; }
  void PostNcDestroy() override { delete this; }
};

class MessageMapTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"AfxMapTestPlain";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
    ASSERT_TRUE(wnd.CreateEx(0, L"AfxMapTestPlain", L"map", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
  }
  // The window goes first, then messages still waiting are handled, and the temporary wrappers
  // made on the way are freed last.
  void TearDown() override {
    wnd.DestroyWindow();
    pelk::testing::Pump();
    AfxDeleteTempMaps();
  }
  CMapWnd wnd;
};

TEST_F(MessageMapTest, HandlersGetTheirArgumentsDecoded) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.itemID = 3;
  // One message per row with the text its handler must log and the result it must return. An empty
  // text stands for no call at all.
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::string seen;
    LRESULT result;
  } cases[] = {
      {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480), "size 2 640x480", 0},
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7), "ldown 5 -5,7", 0},
      {WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(1, 2), "rdbl 2 1,2", 0},
      {WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(300, -20), "ncldown 2 300,-20", 0},
      {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-240)), MAKELPARAM(10, 20),
       "wheel 8 -240 10,20", 1},
      {WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x4000 | 0x3F), "key 116 3 16447", 0},
      {WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0, "hscroll 5 300 own", 0},
      {WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1), "context - -1,-1", 0},
      {WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "cursor 1 512", 1},
      {WM_CTLCOLOREDIT, 0, 0, "ctlcolor 1", reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH))},
      {WM_CTLCOLORSTATIC, 0, 0, "ctlcolor 6", reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH))},
      {WM_DRAWITEM, 12, reinterpret_cast<LPARAM>(&dis), "drawitem 12 3", TRUE},
      {WM_COMMAND, MAKEWPARAM(204, 0), 0, "range 204", 1},
      {WM_NOTIFY, 0, 0, "", 0},  // no header: nothing to route
  };
  // Signs must survive the packing: -5 in the low word of lParam comes back as -5, and a wheel
  // delta of -240 passes through a WORD. For the key, the low word 3 is the repeat count and the
  // high word 0x4000 | 0x3F = 16384 + 63 = 16447 the flags.
  for (const Case& c : cases) {
    wnd.seen.clear();
    const LRESULT result = wnd.SendMessage(c.message, c.wParam, c.lParam);
    EXPECT_EQ(wnd.seen, c.seen.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.seen})
        << "message " << c.message;
    EXPECT_EQ(result, c.result) << "message " << c.message;
  }
  // Stands apart from the table because OnGetDlgCode logs nothing; only its result can be
  // compared.
  EXPECT_EQ(wnd.SendMessage(WM_GETDLGCODE), DLGC_WANTALLKEYS);
}

TEST_F(MessageMapTest, UnhandledMessagesReachTheWindowsOwnProcedure) {
  wnd.SetWindowText(L"title");  // WM_SETTEXT has no entry: DefWindowProc stores it
  CString text;
  wnd.GetWindowText(text);
  EXPECT_EQ(text, L"title");
  EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(211, 0)), 0);  // outside the range
  EXPECT_TRUE(wnd.seen.empty());
}

TEST_F(MessageMapTest, ARegisteredMessageIsFoundByItsCurrentId) {
  const UINT late = RegisterWindowMessageW(L"AfxMapTestLate");
  // The window has used its map since it was created, so this shows that the id is not fixed at
  // first use.
  EXPECT_EQ(wnd.SendMessage(late, 1), 0);  // the variable still holds 0
  g_lateMessage = late;
  EXPECT_EQ(wnd.SendMessage(late, 2), 42);
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"late 2"}));
  // The variable is global and outlives the fixture; the next test must find it at 0 again.
  g_lateMessage = 0;
}

TEST_F(MessageMapTest, AMenuCommandItsUpdateHandlerDisablesIsDropped) {
  // A zero lParam and notification code make this a menu command. The update handler is asked
  // first, and while it disables the item OnCommand300 is not called.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(300, 0), 0);
  EXPECT_TRUE(wnd.seen.empty());
  wnd.disable300 = FALSE;
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(300, 0), 0);
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"command 300"}));
}

TEST_F(MessageMapTest, TheControlsOwnObjectHandlesItsNotificationsFirst) {
  CReflectingCtrl child;
  child.seen = &wnd.seen;
  ASSERT_TRUE(child.Create(L"AfxMapTestPlain", L"", WS_CHILD, CRect(0, 0, 10, 10), &wnd, 7));

  // The header's window handle leads to the child's object, which is asked before the parent's
  // map.
  NMHDR header{child.m_hWnd, 7, static_cast<UINT>(NM_CLICK)};
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 9);
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"child click"}));  // the parent's entry never ran

  wnd.seen.clear();
  // The notification code travels in the high word of wParam and the control in lParam.
  // OnChangeReflect returns FALSE, so the parent's ON_EN_CHANGE entry runs as well, after the
  // child's.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), reinterpret_cast<LPARAM>(child.m_hWnd));
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"child change", "parent change"}));

  wnd.seen.clear();
  // CMapWnd::OnCtlColor answers without calling the base class, where the message would be
  // reflected, so the child's CtlColor leaves no entry in the list.
  wnd.SendMessage(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(child.m_hWnd));
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"ctlcolor 3"}));  // the parent's override chose

  // A control without an object of its own: the parent's range entry.
  wnd.seen.clear();
  // Created through the API alone, so no CWnd object belongs to it and there is nothing to reflect
  // to. Its id of 25 travels in the menu argument.
  HWND plain = CreateWindowExW(0, L"AfxMapTestPlain", L"", WS_CHILD, 0, 0, 5, 5, wnd.m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(25)), nullptr, nullptr);
  NMHDR dbl{plain, 25, static_cast<UINT>(NM_DBLCLK)};
  wnd.SendMessage(WM_NOTIFY, 25, reinterpret_cast<LPARAM>(&dbl));
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"notify range 25"}));
  DestroyWindow(plain);
  child.DestroyWindow();
}

TEST_F(MessageMapTest, AnObjectDeletingItselfGoesAtNcDestroy) {
  g_selfDeleted = false;
  auto* self = new CSelfDeleting;
  ASSERT_TRUE(self->CreateEx(0, L"AfxMapTestPlain", L"self", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // The handle is copied now because the object no longer exists once its window is destroyed.
  HWND hwnd = self->m_hWnd;
  DestroyWindow(hwnd);  // not through the object: its WM_NCDESTROY still frees it
  EXPECT_TRUE(g_selfDeleted);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(MessageMapTest, ScrollBarArgumentIsAScrollBarObjectFreedWithTheTemporaries) {
  HWND bar = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | SBS_HORZ, 0, 0, 100, 16, wnd.m_hWnd, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  CScrollBar* wrapper = AfxScrollBarFromHandle(bar);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_TRUE(wrapper->IsKindOf(RUNTIME_CLASS(CScrollBar)));
  // The same handle gives the same wrapper as long as the temporaries live. After
  // AfxDeleteTempMaps the pointer must not be used again; only the handle stays valid.
  EXPECT_EQ(AfxScrollBarFromHandle(bar), wrapper);
  wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"hscroll 1 0 bar"}));
  AfxDeleteTempMaps();
  EXPECT_TRUE(IsWindow(bar));  // freeing a wrapper never destroys its window
  DestroyWindow(bar);
}

}  // namespace
