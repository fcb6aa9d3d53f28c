// The window object's members. Each runs its window work on the window's
// thread and reads the panel only there; once the panel closed the object
// every member gives the empty value of its type.
#include "skin/script/disp_window.h"

#include <string>
#include <vector>

#include "platform/ui/window.h"
#include "skin/script/disp_pxy.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"
#include "skin/window/wndless.h"

// Each entry ties a script name to member functions and a string of parameter type codes, which
// must follow the C++ signature in order: setWindowPos lists five VTS_I4 and one VTS_UI4 for its
// five LONGs and one ULONG. The entries use automatic ids built from their index in this table, so
// inserting or moving one renumbers those after it. "hide" at index 1 has 2 in the low part of its
// id, "hwnd" at index 9 has 10.
QV_BEGIN_DISPATCH_MAP(CQVSDispWindow, CQVSDispObject)
QV_DISP_FUNCTION(CQVSDispWindow, L"show", JSShowWindow, VT_BOOL, VTS_NONE)
QV_DISP_FUNCTION(CQVSDispWindow, L"hide", JSHideWindow, VT_BOOL, VTS_NONE)
QV_DISP_FUNCTION(CQVSDispWindow, L"setWindowPos", JSSetWindowPos, VT_BOOL,
                 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_UI4)
QV_DISP_FUNCTION(CQVSDispWindow, L"skinless", JSGetSkinless, VT_DISPATCH, VTS_BSTR VTS_BOOL)
QV_DISP_FUNCTION(CQVSDispWindow, L"childpxy", JSGetChildPxy, VT_DISPATCH, VTS_BSTR VTS_BOOL VTS_I4)
QV_DISP_FUNCTION(CQVSDispWindow, L"getChildHandle", JSGetChildHandle, VT_I4, VTS_I4)
QV_DISP_FUNCTION(CQVSDispWindow, L"getChildHandleByText", JSGetChildHandleByText, VT_I4, VTS_BSTR)
QV_DISP_FUNCTION(CQVSDispWindow, L"getChild", JSGetChild, VT_DISPATCH, VTS_I4)
QV_DISP_FUNCTION(CQVSDispWindow, L"getChildByText", JSGetChildByText, VT_DISPATCH, VTS_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispWindow, L"hwnd", JSGetWindow, JSSetWindow, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispWindow, L"parent", JSGetParent, JSSetParent, VT_DISPATCH)
QV_DISP_PROPERTY_EX(CQVSDispWindow, L"external", JSGetExternal, JSSetExternal, VT_DISPATCH)
QV_DISP_PROPERTY_EX(CQVSDispWindow, L"skin", JSGetSkin, JSSetSkin, VT_DISPATCH)
QV_DISP_PROPERTY_EX(CQVSDispWindow, L"title", JSGetTitle, JSSetTitle, VT_BSTR)
QV_DISP_PROPERTY_EX(CQVSDispWindow, L"width", JSGetWidth, JSSetWidth, VT_I4)
QV_DISP_PROPERTY_EX(CQVSDispWindow, L"height", JSGetHeight, JSSetHeight, VT_I4)
QV_END_DISPATCH_MAP()

namespace {

// Buffer size in characters, terminator included, so window texts are read up to 1023 characters.
constexpr int kTextLength = 1024;
// A null that carries the type IDispatch*, to match the lambdas it is passed beside; a bare
// nullptr literal has a type of its own.
IDispatch* const kNoObject = nullptr;

// Window handles are the layer's 32-bit handle numbers: scripts see them as integers.
LONG HandleNumber(HWND hwnd) { return static_cast<LONG>(reinterpret_cast<uintptr_t>(hwnd)); }
// The same low 32 bits as HandleNumber, but unsigned, as the %08x in the log lines expects.
unsigned HandleLog(HWND hwnd) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(hwnd)); }
// The small negative insert-after codes (HWND_TOPMOST, HWND_NOTOPMOST) keep their sign.
HWND HandleOfNumber(LONG number) {
  // Just -1 and -2 are sign-extended, because the window layer compares them at full pointer
  // width. Any other number is widened with zeros: on a 64-bit build -1 becomes all one bits,
  // while -3 becomes 0x00000000FFFFFFFD, so a handle number with its top bit set survives the trip
  // through a signed LONG.
  return number < 0 && number >= -2
             ? reinterpret_cast<HWND>(static_cast<intptr_t>(number))
             : reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<ULONG>(number)));
}

// The buffer starts zeroed, so a window without text, or a failed read, gives an empty string.
// Longer texts are cut to fit kTextLength.
std::wstring WindowText(HWND hwnd) {
  std::vector<wchar_t> text(kTextLength, L'\0');
  GetWindowTextW(hwnd, text.data(), kTextLength);
  return text.data();
}

}  // namespace

CQVSDispWindow::CQVSDispWindow(CQVSWndPanel* panel, HWND hwnd) : m_pPanel(panel), m_hWnd(hwnd) {}

// Clearing m_pPanel is what turns the members into no-ops: their lambdas test it on the window's
// thread. m_hWnd is const and keeps its value, so HandleValid still passes on a closed object and
// the panel test decides.
void CQVSDispWindow::Close() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispWindow::Close", __LINE__, L"m_pww=%p,ref=%d\n", m_pPanel,
                 static_cast<int>(GetRefCount()));
  // The panel is forgotten before the base Close gives up the panel's reference, and no member is
  // touched after that call.
  m_pPanel = nullptr;
  CQVSDispObject::Close();
}

// Tests the handle given at construction, which never changes, so callers can run it before
// switching threads. It does not tell whether the window still exists or the panel is open.
BOOL CQVSDispWindow::HandleValid(const wchar_t* method) {
  if (m_hWnd != nullptr) return TRUE;
  CQVMlog::Write(g_pQVMlog, L'E', this, method, __LINE__, L"window handle is invalid\n");
  return FALSE;
}

// TRUE needs an open panel and a nonzero result from ShowWindow. In the Win32 contract that result
// tells whether the window was visible before the call, so showing a hidden window can give FALSE
// although it worked.
BOOL CQVSDispWindow::JSShowWindow() {
  if (!HandleValid(L"CQVSDispWindow::JSShowWindow")) return FALSE;
  return OnUIThread(L"UIShowWindow", FALSE,
                    [&]() -> BOOL { return m_pPanel && ShowWindow(m_hWnd, SW_SHOW); });
}

// The result follows the same rule as in JSShowWindow: it reflects the earlier visibility, not
// success.
BOOL CQVSDispWindow::JSHideWindow() {
  if (!HandleValid(L"CQVSDispWindow::JSHideWindow")) return FALSE;
  return OnUIThread(L"UIHideWindow", FALSE,
                    [&]() -> BOOL { return m_pPanel && ShowWindow(m_hWnd, SW_HIDE); });
}

// insertAfter is either a handle number, as read from "hwnd", or one of the special codes, and
// HandleOfNumber tells them apart. TRUE means that the panel was open and the call was made; x, y,
// size and flags are passed on unchanged.
BOOL CQVSDispWindow::JSSetWindowPos(LONG insertAfter, LONG x, LONG y, LONG width, LONG height, ULONG flags) {
  if (!HandleValid(L"CQVSDispWindow::JSSetWindowPos")) return FALSE;
  return OnUIThread(L"UISetWindowPos", FALSE, [&]() -> BOOL {
    if (m_pPanel == nullptr) return FALSE;
    // What the window layer reports does not matter to scripts.
    SetWindowPos(m_hWnd, HandleOfNumber(insertAfter), x, y, width, height, flags);
    return TRUE;
  });
}

// Looks up a windowless control by name through the panel, below the first level too when nested
// is set. A null name is turned away before the thread switch; a name that is not found is logged
// and gives null.
IDispatch* CQVSDispWindow::JSGetSkinless(const wchar_t* name, BOOL nested) {
  if (name == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetSkinless", __LINE__,
                   L"pxyid id is invalid\n");
    return nullptr;
  }
  return OnUIThread(L"UIGetSkinless", kNoObject, [&]() -> IDispatch* {
    if (m_pPanel == nullptr) return nullptr;
    CQVSWndless* control = m_pPanel->FindWndlessByName(name, nested);
    if (control == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetSkinless", __LINE__,
                     L"skinless was not find for pxyid=%s\n", name);
      return nullptr;
    }
    return QvsDispObjectRef(control->GetDispatchPxy());
  });
}

// Translates the script's find type into search flags before going to the window's thread, so a
// bad type costs no thread switch. Unlike JSGetSkinless it can find child windows as well as
// windowless controls.
IDispatch* CQVSDispWindow::JSGetChildPxy(const wchar_t* name, BOOL nested, LONG findType) {
  if (name == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetChildPxy", __LINE__,
                   L"pxyid id is invalid\n");
    return nullptr;
  }
  UINT flags = 0;
  // 0 searches both kinds, 1 windowless controls, 2 child windows; other values are refused, not
  // treated as 0.
  switch (findType) {
    case 0: flags = QVS_FINDPXY_WNDLESS | QVS_FINDPXY_CHILDWND; break;
    case 1: flags = QVS_FINDPXY_WNDLESS; break;
    case 2: flags = QVS_FINDPXY_CHILDWND; break;
    default:
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetChildPxy", __LINE__,
                     L"invalid find type:type=%d\n", static_cast<int>(findType));
      return nullptr;
  }
  // Nesting is independent of the kind: type 2 with nested set gives QVS_FINDPXY_CHILDWND |
  // QVS_FINDPXY_NESTED.
  if (nested) flags |= QVS_FINDPXY_NESTED;
  return OnUIThread(L"UIGetChildPxy", kNoObject, [&]() -> IDispatch* {
    if (m_pPanel == nullptr) return nullptr;
    CQVSWndPxy* proxy = m_pPanel->FindChildPxy(name, flags);
    if (proxy == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetChildPxy", __LINE__,
                     L"child was not find for pxyid=%s\n", name);
      return nullptr;
    }
    return QvsDispObjectRef(proxy->GetDispatchPxy());
  });
}

// The parent handle comes from the panel and not from m_hWnd, so a closed object yields a null
// handle, fails IsWindow and ends in the same logged path as a destroyed window. GetDlgItem looks
// at direct children, not at deeper descendants.
HWND CQVSDispWindow::ChildById(LONG id) {
  HWND hwnd = m_pPanel != nullptr ? m_pPanel->GetHwnd() : nullptr;
  if (!IsWindow(hwnd)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::ChildById", __LINE__, L"invalid window handle\n");
    return nullptr;
  }
  HWND child = GetDlgItem(hwnd, id);
  if (child == nullptr)
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::ChildById", __LINE__,
                   L"child window by id=%u not find\n", static_cast<unsigned>(id));
  else
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispWindow::ChildById", __LINE__,
                   L"find child window handle: id=%u, hwnd=%08x\n", static_cast<unsigned>(id),
                   HandleLog(child));
  return child;
}

HWND CQVSDispWindow::ChildByText(const wchar_t* title) {
  // An empty title is refused because it would otherwise match the first child that has no text.
  if (title == nullptr || *title == L'\0') {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::ChildByText", __LINE__,
                   L"invalid window title\n");
    return nullptr;
  }
  HWND hwnd = m_pPanel != nullptr ? m_pPanel->GetHwnd() : nullptr;
  if (!IsWindow(hwnd)) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::ChildByText", __LINE__,
                   L"invalid window handle\n");
    return nullptr;
  }
  // Starts at the topmost direct child and walks down the z order, so when two children share a
  // text the upper one wins.
  for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    // WindowText cuts at 1023 characters, so a longer title never matches.
    if (wcscasecmp(WindowText(child).c_str(), title) == 0) {
      CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispWindow::ChildByText", __LINE__,
                     L"find child window handle: title=%s, hwnd=%08x\n", title, HandleLog(child));
      return child;
    }
  }
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::ChildByText", __LINE__,
                 L"child window by title=%s not find\n", title);
  return nullptr;
}

// A child that is not found comes back as 0, the number of a null handle. The child need not be
// skinned, unlike in JSGetChild.
LONG CQVSDispWindow::JSGetChildHandle(LONG id) {
  return OnUIThread(L"UIGetChildHandle", 0L, [&]() -> LONG { return HandleNumber(ChildById(id)); });
}

LONG CQVSDispWindow::JSGetChildHandleByText(const wchar_t* title) {
  return OnUIThread(L"UIGetChildHandleByText", 0L,
                    [&]() -> LONG { return HandleNumber(ChildByText(title)); });
}

// Goes from control id to window, from window to its panel, and from the panel to its script
// object. A break at any step gives null, so an unskinned child has a handle for getChildHandle
// but no object here.
IDispatch* CQVSDispWindow::JSGetChild(LONG id) {
  return OnUIThread(L"UIGetChild", kNoObject, [&]() -> IDispatch* {
    HWND child = ChildById(id);
    CQVSWndPanel* panel = child != nullptr ? g_qvsWndMang.FindWndPanel(child) : nullptr;
    // One log line covers three cases: no such child, a child without a panel, and a panel without
    // a script object. ChildById has already logged the first.
    if (panel == nullptr || panel->GetDispWindow() == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetChild", __LINE__,
                     L"child panel not find:id=%u\n", static_cast<unsigned>(id));
      return nullptr;
    }
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispWindow::JSGetChild", __LINE__,
                   L"success find child panel:id=%u,panel=%p,skinwnd=%p\n", static_cast<unsigned>(id), panel,
                   panel->GetDispWindow());
    return QvsDispObjectRef(panel->GetDispWindow());
  });
}

IDispatch* CQVSDispWindow::JSGetChildByText(const wchar_t* title) {
  // ChildByText makes the same test; doing it here first spares the thread switch and logs the
  // failure under this method's name.
  if (title == nullptr || *title == L'\0') {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetChildByText", __LINE__,
                   L"invalid window title\n");
    return nullptr;
  }
  return OnUIThread(L"UIGetChildByText", kNoObject, [&]() -> IDispatch* {
    HWND child = ChildByText(title);
    CQVSWndPanel* panel = child != nullptr ? g_qvsWndMang.FindWndPanel(child) : nullptr;
    if (panel == nullptr || panel->GetDispWindow() == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetChildByText", __LINE__,
                     L"child panel not find:title=%s\n", title);
      return nullptr;
    }
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispWindow::JSGetChildByText", __LINE__,
                   L"success find child panel:id=%s,panel=%p,skinwnd=%p\n", title, panel,
                   panel->GetDispWindow());
    return QvsDispObjectRef(panel->GetDispWindow());
  });
}

// Reads the handle from the panel, so scripts get 0 after Close even though m_hWnd still holds the
// old value.
LONG CQVSDispWindow::JSGetWindow() {
  return OnUIThread(L"UIGetWindow", 0L,
                    [&]() -> LONG { return m_pPanel != nullptr ? HandleNumber(m_pPanel->GetHwnd()) : 0; });
}

// A script's assignment to "hwnd" ends here: it is logged and changes nothing. The setters of
// parent, external and skin work the same way.
void CQVSDispWindow::JSSetWindow(LONG) {
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSSetWindow", __LINE__,
                 L"hwnd cannnot be set by script\n");
}

// Scripts get the parent only when it is skinned and has a script object of its own.
IDispatch* CQVSDispWindow::JSGetParent() {
  return OnUIThread(L"UIGetParent", kNoObject, [&]() -> IDispatch* {
    if (m_pPanel == nullptr) return nullptr;
    HWND parent = GetParent(m_pPanel->GetHwnd());
    CQVSWndPanel* panel = parent != nullptr ? g_qvsWndMang.FindWndPanel(parent) : nullptr;
    // A window without a parent also lands here, and the log then shows hwnd=00000000.
    if (panel == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetParent", __LINE__,
                     L"parent not skined:hwnd=%08x\n", HandleLog(parent));
      return nullptr;
    }
    if (panel->GetDispWindow() == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetParent", __LINE__,
                     L"dispwnd not find:hwnd=%08x\n", HandleLog(parent));
      return nullptr;
    }
    return QvsDispObjectRef(panel->GetDispWindow());
  });
}

void CQVSDispWindow::JSSetParent(IDispatch*) {
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSSetParent", __LINE__,
                 L"parent cannnot be set by script\n");
}

IDispatch* CQVSDispWindow::JSGetExternal() {
  return OnUIThread(L"UIGetExternal", kNoObject, [&]() -> IDispatch* {
    if (m_pPanel == nullptr) return nullptr;
    IDispatch* external = m_pPanel->GetExternal();
    if (external == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetExternal", __LINE__,
                     L"external was not set\n");
      return nullptr;
    }
    // The caller receives a reference of its own to release; without this AddRef its Release would
    // use up one held elsewhere.
    external->AddRef();
    return external;
  });
}

void CQVSDispWindow::JSSetExternal(IDispatch*) {
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSSetExternal", __LINE__,
                 L"external cannnot be set by script\n");
}

// Gives the script object of the proxy that the panel returns from GetCtrlObject. A missing proxy
// and a proxy without a dispatch object are logged apart, but both give null.
IDispatch* CQVSDispWindow::JSGetSkin() {
  return OnUIThread(L"UIGetSkin", kNoObject, [&]() -> IDispatch* {
    if (m_pPanel == nullptr) return nullptr;
    CQVSWndPxy* proxy = m_pPanel->GetCtrlObject();
    if (proxy == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetSkin", __LINE__, L"pwd was not skined\n");
      return nullptr;
    }
    if (proxy->GetDispatchPxy() == nullptr) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSGetSkin", __LINE__,
                     L"pwd dispatch not find\n");
      return nullptr;
    }
    return QvsDispObjectRef(proxy->GetDispatchPxy());
  });
}

void CQVSDispWindow::JSSetSkin(IDispatch*) {
  CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispWindow::JSSetSkin", __LINE__,
                 L"skin cannnot be set by script\n");
}

// The text is copied into a std::wstring on the window's thread, and the BSTR is made from that
// copy once the call is back.
BSTR CQVSDispWindow::JSGetTitle() {
  if (!HandleValid(L"CQVSDispWindow::JSGetTitle")) return QvsDispString(nullptr);
  const std::wstring title = OnUIThread(L"UIGetTitle", std::wstring(), [&]() -> std::wstring {
    return m_pPanel != nullptr ? WindowText(m_hWnd) : std::wstring();
  });
  return QvsDispString(title.c_str());
}

// A null title clears the window's text. After Close the call does nothing.
void CQVSDispWindow::JSSetTitle(const wchar_t* title) {
  if (!HandleValid(L"CQVSDispWindow::JSSetTitle")) return;
  OnUIThread(L"UISetTitle", [&] {
    if (m_pPanel != nullptr) SetWindowTextW(m_hWnd, title ? title : L"");
  });
}

// Reads m_pPanel, so it has to run inside an OnUIThread lambda, as its callers do. The zeroed
// rectangle makes width and height 0 on a closed object.
RECT CQVSDispWindow::WindowRect() {
  RECT rect{};
  if (m_pPanel != nullptr) GetWindowRect(m_hWnd, &rect);
  return rect;
}

// Outer width in screen units, frame included: left 100 and right 740 give 640.
LONG CQVSDispWindow::JSGetWidth() {
  if (!HandleValid(L"CQVSDispWindow::JSGetWidth")) return 0;
  return OnUIThread(L"UIGetWidth", 0L, [&]() -> LONG {
    const RECT rect = WindowRect();
    return rect.right - rect.left;
  });
}

LONG CQVSDispWindow::JSGetHeight() {
  if (!HandleValid(L"CQVSDispWindow::JSGetHeight")) return 0;
  return OnUIThread(L"UIGetHeight", 0L, [&]() -> LONG {
    const RECT rect = WindowRect();
    return rect.bottom - rect.top;
  });
}

void CQVSDispWindow::JSSetWidth(LONG width) {
  if (!HandleValid(L"CQVSDispWindow::JSSetWidth")) return;
  OnUIThread(L"UISetWidth", [&] {
    // Without this test the empty rectangle of a closed object would go on to set a height of 0.
    if (m_pPanel == nullptr) return;
    const RECT rect = WindowRect();
    // The current height is passed back so that only the width changes. SWP_NOMOVE makes the 0, 0
    // position ignored and SWP_NOZORDER the null insert-after handle.
    SetWindowPos(m_hWnd, nullptr, 0, 0, width, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOMOVE);
  });
}

// Mirror of JSSetWidth: the width is read and passed back, and the new height replaces the old.
void CQVSDispWindow::JSSetHeight(LONG height) {
  if (!HandleValid(L"CQVSDispWindow::JSSetHeight")) return;
  OnUIThread(L"UISetHeight", [&] {
    if (m_pPanel == nullptr) return;
    const RECT rect = WindowRect();
    SetWindowPos(m_hWnd, nullptr, 0, 0, rect.right - rect.left, height, SWP_NOZORDER | SWP_NOMOVE);
  });
}
