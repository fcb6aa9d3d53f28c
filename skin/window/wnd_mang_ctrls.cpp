// The window manager's windowless controls, control windows, control skins
// without a window, and menus.
#include <cwchar>
#include <memory>

#include "platform/ui/window.h"
#include "platform/win/module.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/win32_pxy.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace {

// By value: a generated id is made on each call.
CQVString NameOf(CQVSObject* object) { return object != nullptr ? object->GetId() : CQVString(); }

}  // namespace

// Builds the control in stages: factory by type, skin loading, text, panel, then dispatch and skin
// application. A raw pointer, made, is kept because ownership moves to the panel halfway. Failures
// before that move free the control here; later ones leave it to the panel.
int CQVSWndMang::CreateWindowsLess(CQVSSet* set, HWND hwnd, CQVSObject* ctrlInfo, const wchar_t* pxyId,
                                   const wchar_t* text, UINT id, CQVSWndPxy* parent, CQVSWndless** control) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::CreateWindowsLess", __LINE__,
                 L"create wndless: pCtrlInfo=%p name=%s pxyid=%s,id=%u\n", ctrlInfo,
                 NameOf(ctrlInfo).GetString(), pxyId ? pxyId : L"", id);
  // Cleared before any check, so the caller reads null after each error return.
  if (control != nullptr) *control = nullptr;
  if (ctrlInfo == nullptr) return QVS_E_NULLARG;
  const int type = static_cast<int>(ctrlInfo->GetType());
  QvsWndlessFactory factory = QvsFindWndlessFactory(type);
  if (factory == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::CreateWindowsLess", __LINE__,
                   L"window=%s type=%d not support\n", NameOf(ctrlInfo).GetString(), type);
    return QVS_E_NOTSUPPORTED;
  }
  // Held by a unique_ptr so that the early returns below free the half-built control.
  std::unique_ptr<CQVSWndless> owned = factory(set, hwnd, pxyId, id, parent);
  if (owned == nullptr) return QVS_E_OUTOFMEMORY;
  CQVSWndless* made = owned.get();
  if (!made->LoadSkinCtrl(ctrlInfo)) {  // nonzero on success
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::CreateWindowsLess", __LINE__,
                   L"load skin control faile: ctrlinfo=%s\n", NameOf(ctrlInfo).GetString());
    return QVS_E_LOADCTRLFAILED;
  }
  // Only a null text falls back to the skin object's own m_strText; an empty string from the
  // caller still overrides it.
  if (text != nullptr) {
    made->SetPxyText(text);
  } else if (auto* info = dynamic_cast<CQVSCtrl*>(ctrlInfo); info != nullptr && !info->m_strText.IsEmpty()) {
    made->SetPxyText(info->m_strText);
  }
  // A host that is no window gets no panel (nothing would ever free it).
  CQVSWndPanel* panel = IsWindow(hwnd) ? GetWndPanel(set, hwnd) : nullptr;
  if (panel == nullptr) {
    owned.reset();
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::CreateWindowsLess", __LINE__,
                   L"add wndless failed: ctrlinfo=%s,ret=%d\n", NameOf(ctrlInfo).GetString(), QVS_E_NOPANEL);
    return QVS_E_NOPANEL;
  }
  // The panel's list (or its parent's) owns it from here on, frees it when refused.
  const int added = panel->AddWndless(hwnd, std::move(owned));
  // A refused control is already freed, so made must not be touched on this path. The panel may
  // have been fetched just for this control, hence the check whether it can go.
  if (added != QVS_OK) {
    CheckFreeWndPanel(hwnd);
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::CreateWindowsLess", __LINE__,
                   L"add wndless failed: ctrlinfo=%s,ret=%d\n", NameOf(ctrlInfo).GetString(), added);
    return added;
  }
  // From here made is valid only because the panel's list holds the control.
  made->InitDispatch();
  const int applied = made->ApplySkin(hwnd);  // nonzero on success
  if (!applied) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::CreateWindowsLess", __LINE__,
                   L"skin wndless failed: ctrlinfo=%s,ret=%d\n", NameOf(ctrlInfo).GetString(), applied);
    // The control is already listed in the panel, so it has to leave through DeleteWndless, which
    // also clears a focus pointer to it and lets an empty panel go.
    DeleteWndless(hwnd, made);
    return QVS_E_SKINWNDLESSFAILED;
  }
  // Handed out only after the last step that can fail.
  if (control != nullptr) *control = made;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::CreateWindowsLess", __LINE__,
                 L"success create wndless: ctrlinfo=%s,ret=%d\n", NameOf(ctrlInfo).GetString(), QVS_OK);
  return QVS_OK;
}

// Removes a control only when the panel found for hwnd is the very one the control reports, so a
// wrong window handle cannot delete another window's control. The control pointer is invalid after
// QVS_OK.
int CQVSWndMang::DeleteWndless(HWND hwnd, CQVSWndless* control) {
  if (hwnd == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::DeleteWndless", __LINE__,
                   L"invalid window handle\n");
    return QVS_E_INVALIDHWND;
  }
  CQVSWndPanel* panel = FindWndPanel(hwnd);
  if (panel == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::DeleteWndless", __LINE__, L"wndless not find\n");
    return QVS_E_NOTFOUND;
  }
  // A control that was never added to a panel, or has left it, is reported as not found without a
  // log line.
  if (control == nullptr || control->GetPanel() == nullptr) return QVS_E_NOTFOUND;
  if (control->GetPanel() != panel) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::DeleteWndless", __LINE__, L"wndless mismatched\n");
    return QVS_E_NOTFOUND;
  }
  // Cleared before the deletion, since m_pFocusCtrl would otherwise point to a freed control.
  if (m_pFocusCtrl == control) m_pFocusCtrl = nullptr;
  panel->DeleteWndless(control);
  CheckFreeWndPanel(hwnd);
  return QVS_OK;
}

namespace {

// One creatable control window: the skin object's type number and the class and styles given to
// CreateWindowExW for it.
struct CtrlWindowKind {
  int type;
  const wchar_t* cls;
  DWORD style;
  DWORD exStyle;
};

constexpr DWORD kChildVisible = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTabGroup = WS_GROUP | WS_TABSTOP;

// Looked up by type in CreateCtrlWindowByType; a type without a row is refused there. Rows 53, 71
// and 89 lack WS_VISIBLE, so those windows start hidden. Type 57, for example, yields a visible
// QVS_EDIT child that starts a group and takes part in tab order.
constexpr CtrlWindowKind kCtrlWindows[] = {
    {50, L"QVS_BUTTON", kChildVisible | WS_TABSTOP, 0},
    {52, L"QVS_COMBOBOX", kChildVisible | WS_CLIPCHILDREN | kTabGroup, 0},
    {53, L"QVS_COMBOLISTBOX", WS_CHILD, WS_EX_TOOLWINDOW},
    {57, L"QVS_EDIT", kChildVisible | kTabGroup, 0},
    {59, L"QVS_GRID", kChildVisible | kTabGroup, 0},
    {61, L"QVS_HEADER", kChildVisible, 0},
    {65, L"QVS_PANE", kChildVisible | kTabGroup, 0},
    {67, L"QVS_LISTBOX", kChildVisible | kTabGroup, 0},
    {69, L"QVS_LISTCTRL", kChildVisible | WS_CLIPCHILDREN | kTabGroup, 0},
    {71, L"QVS_MENU", WS_CHILD, WS_EX_TOOLWINDOW},
    {73, L"msctls_progress32", kChildVisible, 0},
    {79, L"msctls_trackbar32", kChildVisible, 0},
    {81, L"QVS_SPLITTER", kChildVisible, 0},
    {85, L"QVS_TAB", kChildVisible, 0},
    {87, L"QVS_TOOLBAR", kChildVisible, 0},
    {89, L"QVS_TRAYCTRL", WS_CHILD, 0},
    {91, L"QVS_TREECTRL", kChildVisible | kTabGroup, 0},
    {93, L"QVS_PANEL", kChildVisible | kTabGroup, 0},
    {95, L"SysMonthCal32", kChildVisible, 0},
};

}  // namespace

// Chooses class and styles from kCtrlWindows by the skin object's type and leaves the work to
// CreateCtrlWindow. The menu or id argument is passed as null, so a child made this way has
// control id 0.
int CQVSWndMang::CreateCtrlWindowByType(CQVSSet* set, CQVSWndPxy* control, const wchar_t* pxyId,
                                        CQVSObject* skinObj, const wchar_t* name, const RECT* rect,
                                        HWND parent, HWND* hwnd, CQVSWndPxy** out) {
  if (hwnd != nullptr) *hwnd = nullptr;
  if (out != nullptr) *out = nullptr;
  if (skinObj == nullptr) return QVS_E_NULLARG;
  const int type = static_cast<int>(skinObj->GetType());
  for (const CtrlWindowKind& kind : kCtrlWindows) {
    if (kind.type != type) continue;
    return CreateCtrlWindow(set, pxyId, skinObj, kind.cls, name, kind.exStyle, kind.style, rect, nullptr,
                            parent, control, hwnd, out);
  }
  return QVS_E_NOTSUPPORTED;
}

// Creates the window first and skins it second, with the parent's automatic skinning switched off
// in between. A window that cannot be skinned is destroyed again, so the caller gets either a
// usable handle or null.
int CQVSWndMang::CreateCtrlWindow(CQVSSet* set, const wchar_t* pxyId, CQVSObject* skinObj,
                                  const wchar_t* className, const wchar_t* name, DWORD exStyle, DWORD style,
                                  const RECT* rect, HMENU menuOrId, HWND parent, CQVSWndPxy* control,
                                  HWND* hwnd, CQVSWndPxy** out) {
  if (hwnd != nullptr) *hwnd = nullptr;
  if (out != nullptr) *out = nullptr;
  if (className == nullptr || *className == L'\0' || skinObj == nullptr) return QVS_E_NULLARG;
  // The parent's creation hook must not skin this child on its own.
  CQVSWndPxy* parentPxy = parent != nullptr ? FindPxy(parent) : nullptr;
  const DWORD savedFlags = parentPxy != nullptr ? parentPxy->GetFlags() : 0;
  // QVSCallWndRetHook tests this flag when the child's WM_CREATE has been handled, which happens
  // inside CreateWindowExW. Left set, the hook would skin the child before __SkinWindow below gets
  // the requested skin object and proxy.
  if (parentPxy != nullptr) parentPxy->SetFlags(0, QVS_PXYF_AUTOSKIN);
  // A null rect gives a window of zero size at 0,0. Otherwise right and bottom become extents:
  // {10, 20, 110, 50} is placed at 10,20 with width 100 and height 30.
  const RECT area = rect != nullptr ? *rect : RECT{};
  HWND made = CreateWindowExW(exStyle, className, name, style, area.left, area.top, area.right - area.left,
                              area.bottom - area.top, parent, menuOrId, GetModuleHandleW(nullptr), nullptr);
  // Creating a child runs message handlers that may drop or replace the parent's proxy, so it is
  // looked up again and the old pointer is used only if it is still the registered one.
  if (parentPxy != nullptr && FindPxy(parent) == parentPxy) parentPxy->SetFlags(savedFlags, ~0u);
  if (made == nullptr) return QVS_E_CREATEFAILED;
  // The proxy must know its window before it is skinned. A null control or another kind of proxy
  // makes the cast null and skips this.
  if (auto* win32 = dynamic_cast<CQVSWin32Pxy*>(control)) win32->AttachHwnd(made);
  CQVSWndPxy* skinned = nullptr;
  const int result =
      __SkinWindow(set, made, pxyId, skinObj->GetId().GetString(), static_cast<int>(skinObj->GetType()),
                   skinObj, FALSE, FALSE, control, &skinned);
  // QVS_E_ALREADYSKINNED counts as success: the window has a skin, so it is kept.
  if (result != QVS_OK && result != QVS_E_ALREADYSKINNED) {
    // The caller has not been given the handle, so nobody else could destroy the window.
    DestroyWindow(made);
    return QVS_E_CREATEFAILED;
  }
  if (hwnd != nullptr) *hwnd = made;
  if (out != nullptr) *out = skinned;
  return QVS_OK;
}

// Makes a control instance for a window that itself stays unskinned, using a proxy created only
// for it. The caller gives the instance back through FreeCtrlSkin.
int CQVSWndMang::LoadCtrlSkin(CQVSSet* set, HWND hwnd, const wchar_t* skinName, int ctrlType,
                              CQVSCtrlInst** instance) {
  if (instance != nullptr) *instance = nullptr;
  if (hwnd == nullptr || !IsWindow(hwnd) || instance == nullptr || skinName == nullptr ||
      *skinName == L'\0') {
    return QVS_E_NULLARG;
  }
  if (set == nullptr) return QVS_E_NULLSKIN;
  CQVSObject* skinObj = set->FindObject(set->FindObjectId(8, skinName));
  // A ctrlType of zero or less, or 45, accepts a skin of whatever type; another value must match
  // exactly, so 57 rejects a skin object of type 50.
  if (skinObj == nullptr ||
      (ctrlType > 0 && ctrlType != 45 && static_cast<int>(skinObj->GetType()) != ctrlType)) {
    return QVS_E_WNDNOTFOUND;
  }
  // The unique_ptr frees the proxy if no instance can be made; after TakeProxy the raw pointer
  // stays usable because the instance holds it.
  auto owned = std::make_unique<CQVSWin32Pxy>(set, hwnd, skinObj->GetId().GetString());
  CQVSWin32Pxy* proxy = owned.get();
  CQVSCtrlInst* made = set->CreateCtrlInstance(proxy, skinObj);
  if (made == nullptr) return QVS_E_WNDNOTFOUND;
  // Made without a skinned window: the instance owns its proxy (and frees it with itself).
  made->TakeProxy(std::move(owned));
  // The DC is borrowed for loading and measuring only and goes back before the layout.
  HDC dc = GetDC(hwnd);
  made->LoadInstances(dc);
  made->CalcMinMaxSize(dc);
  ReleaseDC(hwnd, dc);
  // The first layout uses an empty area, so the instance has no extent until SetCtrlArea gives it
  // one.
  const RECT empty{};
  made->RealizeArea(proxy, nullptr, &empty, nullptr);
  *instance = made;
  return QVS_OK;
}

// Reaches the owning set through the instance's proxy, so that proxy must still be alive when this
// is called.
int CQVSWndMang::FreeCtrlSkin(CQVSCtrlInst* instance) {
  if (instance == nullptr) return QVS_E_NULLARG;
  // LoadCtrlSkin's instances belong to the set of their proxy.
  CQVSWndPxy* proxy = QvsPxyOf(instance->GetProxy());
  CQVSSet* set = proxy != nullptr ? proxy->GetSkinSet() : nullptr;
  // Without a set there is nobody to destroy the instance, so it is left untouched and an error
  // returned.
  if (set == nullptr) return QVS_E_INVALIDARG;
  set->DestroyCtrlInstance(instance);
  return QVS_OK;
}

// Checks the arguments and passes the loading to the menu kind's load function. An empty menu name
// is refused like a null one, while menuSkin and owner go through unchecked.
int CQVSWndMang::LoadMenuW(CQVSSet* set, const wchar_t* menu, const wchar_t* menuSkin, HWND owner,
                           CQVSMenuCtrl** out) {
  if (out != nullptr) *out = nullptr;
  if (menu == nullptr || *menu == L'\0') {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::LoadMenuW", __LINE__, L"invalid menu resource\n");
    return QVS_E_NULLARG;
  }
  if (set == nullptr || out == nullptr) return QVS_E_NULLARG;
  const QvsMenuKind& kind = QvsGetMenuKind();
  // The load entry may be unset, in which case menus are reported as unsupported.
  return kind.load != nullptr ? kind.load(set, menu, menuSkin, owner, out) : QVS_E_NOTSUPPORTED;
}

// The shown menu deletes itself when its chain ends.
int CQVSWndMang::TrackPopupMenu(CQVSSet* set, const wchar_t* menu, const wchar_t* menuSkin, UINT, int x,
                                int y, HWND owner, const RECT*) {
  CQVSMenuCtrl* control = nullptr;
  const int code = LoadMenuW(set, menu, menuSkin, owner, &control);
  // No menu exists on failure, so there is nothing to show or free.
  if (code != QVS_OK) return code;
  QvsGetMenuKind().showOwned(control, owner, x, y);
  return QVS_OK;
}
