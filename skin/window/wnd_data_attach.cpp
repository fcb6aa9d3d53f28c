// The window data's attachment to its window (styles, skin size, font,
// text, menu bar, child windows) and its detachment.
#include <cwchar>

#include "platform/win/tchar.h"

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/button_skin.h"
#include "skin/ctrlskins/dialog_skin.h"
#include "skin/ctrlskins/edit_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_resources.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/scrollbar/scrollbar_hooks.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"

namespace {

// Set-bits of the control data read here.
constexpr ULONGLONG kBitWidth = QvsCtrlDataProp::m_ctlWidth;
constexpr ULONGLONG kBitHeight = QvsCtrlDataProp::m_ctlHeight;
constexpr ULONGLONG kBitText = QvsCtrlDataProp::m_strText;
// Set-bits of a dialog info.
constexpr ULONGLONG kBitCaptionHeight = QvsDialogProp::m_captionHeight;
constexpr ULONGLONG kBitMinWidth = QvsDialogProp::m_minWidth;
constexpr ULONGLONG kBitMaxWidth = QvsDialogProp::m_maxWidth;
constexpr ULONGLONG kBitMinHeight = QvsDialogProp::m_minHeight;
constexpr ULONGLONG kBitMaxHeight = QvsDialogProp::m_maxHeight;
// The proxy flag of a window whose children are skinned with it.
constexpr DWORD kFlagSkinChildren = 0x40;
// The tool-bar styles a transparent tool bar takes.
constexpr DWORD kToolbarTransparentStyles = 0x8800;
// The grid button panel's own transparent style bit.
constexpr DWORD kGridBtnPanelTransparentStyle = 0x8;

// The properties hold the number 1 in place of a handle; a missing one reads as null and so gives
// false.
bool PropIsOne(HWND hwnd, const wchar_t* name) { return GetPropW(hwnd, name) == reinterpret_cast<HANDLE>(1); }

// The maximum is applied last and wins over a larger minimum: 500 with minimum 600 and maximum 400
// becomes 600, then 400. A limit the skin does not set is skipped.
int Clamp(int value, const CQVSSizeValue& min, bool hasMin, const CQVSSizeValue& max, bool hasMax) {
  if (hasMin && value < min.m_scaled) value = min.m_scaled;
  if (hasMax && value > max.m_scaled) value = max.m_scaled;
  return value;
}

BOOL CALLBACK QVSEnumUnskinChildWindowProc(HWND child, LPARAM parent) {
  // EnumChildWindows also visits deeper descendants. They are passed over here, since the TRUE
  // given to UnskinWindow asks each direct child to deal with its own.
  if (GetParent(child) != reinterpret_cast<HWND>(parent)) return TRUE;
  CQVMlog::Write(g_pQVMlog, L'I', nullptr, L"QVSEnumUnskinChildWindowProc", __LINE__,
                 L"unskin window:hwnd=%p,bUnskinSubChild=%d\n", child, 1);
  g_qvsWndMang.UnskinWindow(child, TRUE);
  return TRUE;
}

}  // namespace

// Adjusts copies of the styles and writes back only those that changed. The skin control must be
// set beforehand, as it decides the other changes; without one only the clipping bits are added.
BOOL CQVSWndData::AttachWindow(HWND hwnd) {
  m_hWnd = hwnd;
  m_dwStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  m_dwExStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  DWORD style = m_dwStyle;
  DWORD exStyle = m_dwExStyle;
  CQVSCtrl* ctrl = GetSkinCtrl();
  const int type = GetCtrlType();

  if (style & WS_CHILD) {
    auto* button = dynamic_cast<CQVSButtonInfoData*>(ctrl);
    if (type == QVS_TYPE_BUTTON && button && button->m_nSubtype == QVS_BTN_GROUPBOX)
      exStyle &= ~WS_EX_TRANSPARENT;
    style |= WS_CLIPSIBLINGS;
  } else if (auto* dialog = dynamic_cast<CQVSDialog*>(ctrl); dialog &&
                                                             (dialog->m_ullDialogBits & kBitCaptionHeight) &&
                                                             dialog->m_captionHeight.m_value == 0) {
    // Only a height the skin sets to 0 gets here; an unset one keeps the caption. WS_CAPTION
    // contains WS_BORDER, so the border goes too.
    style &= ~WS_CAPTION;
  }

  if (ctrl && ctrl->m_bTransparent) {
    if (type == QVS_TYPE_RICHEDIT) exStyle |= WS_EX_TRANSPARENT;
    if (type == QVS_TYPE_TOOLBAR) style |= kToolbarTransparentStyles;
  } else if (ctrl && type == QVS_TYPE_GRIDBTNPANEL && (style & kGridBtnPanelTransparentStyle)) {
    // Here the window decides for the skin: its own style bit turns on the control's transparency.
    ctrl->m_bTransparent = TRUE;
  }

  style |= WS_CLIPCHILDREN;
  if (style != m_dwStyle) {
    SetWindowLongPtrW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
    // Read back rather than assumed, because the window may alter the new style while it handles
    // WM_STYLECHANGING.
    m_dwStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  }
  if (exStyle != m_dwExStyle) {
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    m_dwExStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  }
  return TRUE;
}

int CQVSWndData::ApplySkin(HWND /*hwnd*/) {
  if (!m_hWnd) return 0;  // not attached
  const BOOL visible = IsWindowVisible(m_hWnd);
  // Redrawing is turned off for visible windows only: turning it on again sets WS_VISIBLE, which
  // would show a hidden window.
  if (visible) SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);

  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
  PreInitSkin();

  CQVSCtrl* ctrl = GetSkinCtrl();
  if (HDC dc = GetPxyWindowDC()) {
    if (ctrl) {
      if (CQVSResFont* font = ctrl->GetFontRes())
        if (HFONT hfont = font->GetHFont(dc)) SetPxyFont(hfont, TRUE);
      if (ctrl->m_ullInfoBits & kBitText) SetWindowTextW(m_hWnd, ctrl->m_strText.GetString());
    }
    LoadSkinInstances(dc);
    ReleasePxyDC(dc);
  }

  InitScrollBars();

  RECT window{};
  GetWindowRect(m_hWnd, &window);
  const SIZE current{window.right - window.left, window.bottom - window.top};
  SIZE size = current;
  const int type = GetCtrlType();
  const bool hasWidth = ctrl && (ctrl->m_ullInfoBits & kBitWidth);
  // A combo box keeps its own height, though the skin may give one.
  const bool givesHeight = ctrl && (ctrl->m_ullInfoBits & kBitHeight);
  if (hasWidth) size.cx = ctrl->m_ctlWidth.m_scaled;
  if (givesHeight && type != QVS_TYPE_COMBOBOX) size.cy = ctrl->m_ctlHeight.m_scaled;
  if (auto* dialog = dynamic_cast<CQVSDialog*>(ctrl); dialog && type == QVS_TYPE_DIALOG) {
    const ULONGLONG bits = dialog->m_ullDialogBits;
    // The limits apply after the skin's own size: width 300 with a minimum of 400 gives 400.
    size.cx =
        Clamp(size.cx, dialog->m_minWidth, bits & kBitMinWidth, dialog->m_maxWidth, bits & kBitMaxWidth);
    size.cy =
        Clamp(size.cy, dialog->m_minHeight, bits & kBitMinHeight, dialog->m_maxHeight, bits & kBitMaxHeight);
  }

  RECT client{};
  GetClientRect(m_hWnd, &client);
  // SWP_FRAMECHANGED makes Windows work out the client area again, so the call is made even when
  // the size stays the same.
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED;
  // A minimized or maximized window keeps its size; its rectangle is not the one it will be
  // restored to.
  const bool resizable = (style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0;
  if (resizable && (size.cx != current.cx || size.cy != current.cy))
    SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, kFlags);
  else
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, kFlags | SWP_NOSIZE);

  if (ctrl && ctrl->m_bKeepClient) {
    RECT after{};
    GetClientRect(m_hWnd, &after);
    // What the client area gained is taken off the window: a client 300 wide before and 310 after
    // gives dx 10, so a window 330 wide shrinks to 320. A dimension the skin gives is left alone.
    const int dx = hasWidth ? 0 : (after.right - after.left) - (client.right - client.left);
    const int dy = givesHeight ? 0 : (after.bottom - after.top) - (client.bottom - client.top);
    GetWindowRect(m_hWnd, &window);
    SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left - dx, window.bottom - window.top - dy,
                 kFlags);
  }

  if (ctrl && ctrl->m_bLayered) {
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    if ((exStyle & WS_EX_LAYERED) == 0) {
      SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle | WS_EX_LAYERED));
      m_dwExStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    }
  }

  InvalidateElement(nullptr, nullptr, FALSE);

  if (type == QVS_TYPE_EDIT || type == QVS_TYPE_RICHEDIT) SendEditMargins();

  SkinChildWindows();

  // GetMenu is undefined for child windows. A menu already converted is skipped when the skin is
  // applied again, and the property tells OnPxyUnskin that there is something to undo.
  if (!IsChildWindow()) {
    HMENU menu = GetMenu(m_hWnd);
    if (menu && menu != m_hOwnerDrawMenu) {
      SetMenuOwnerDraw(menu, TRUE);
      m_hOwnerDrawMenu = menu;
      SetPropW(m_hWnd, QVS_PROP_SETODM, reinterpret_cast<HANDLE>(1));
    }
  }

  OnInitSkin();
  // WM_SETREDRAW does not repaint what was held back, so the full relayout request must follow.
  if (visible) SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
  RequestFullRelayout();
  return 1;
}

void CQVSWndData::SendEditMargins() {
  if (auto* edit = dynamic_cast<CQVSEditInfoData*>(GetSkinCtrl())) {
    // Left margin in the low word, right in the high: 4 and 6 give 0x00060004.
    const LPARAM margins = MAKELONG(static_cast<WORD>(edit->m_marginLeft.m_scaled),
                                    static_cast<WORD>(edit->m_marginRight.m_scaled));
    SendMessageW(m_hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, margins);
  }
}

void CQVSWndData::SkinChildWindows() {
  if (m_hWnd) EnumChildWindows(m_hWnd, SkinChildWindow, reinterpret_cast<LPARAM>(this));
}

BOOL CALLBACK CQVSWndData::SkinChildWindow(HWND child, LPARAM data) {
  auto* self = reinterpret_cast<CQVSWndData*>(data);
  if (GetParent(child) != self->m_hWnd) return TRUE;
  // Keeps a repeated pass from skinning the same child twice.
  if (GetPropW(child, QVS_PROP_SKINED)) return TRUE;
  if ((self->m_dwFlags & kFlagSkinChildren) && !PropIsOne(child, QVS_PROP_NOSKIN)) {
    CQVSWndPxy* control = nullptr;
    g_qvsWndMang.__SkinWindow(self->m_pSet, child, nullptr, nullptr, QVS_TYPE_OTHER, nullptr, TRUE, FALSE,
                              nullptr, &control);
    return TRUE;
  }
  wchar_t className[64] = {};
  GetClassNameW(child, className, 64);
  const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  // The button type is a number in the low style bits, not a flag, so it is masked and compared
  // whole. A group box left unskinned is made transparent so that siblings beneath it paint first.
  if (_wcsicmp(className, L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX)
    SetWindowLongPtrW(child, GWL_EXSTYLE, GetWindowLongPtrW(child, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
  return TRUE;
}

// Skinned scroll bars come with their own runtime; until then the window's
// own bars stay.
void CQVSWndData::InitScrollBars() {
  // Mode 2 needs both the hooks and a successful attachment; AttachSkinScrollBars is not called
  // without the hooks.
  m_nScrollBarMode = QvsScrollBarHooksAttached() && AttachSkinScrollBars(m_hWnd) ? 2 : 0;
}

// Undoes what was put on the window while the handle is still known; it is cleared before the base
// class runs, so a second call skips the block.
int CQVSWndData::OnPxyUnskin(BOOL unskinChildren) {
  if (m_hWnd) {
    if (m_nScrollBarMode == 2 && m_pScrollBarState != nullptr) DetachSkinScrollBars(m_hWnd);
    m_nScrollBarMode = 0;
    if (unskinChildren)
      EnumChildWindows(m_hWnd, QVSEnumUnskinChildWindowProc, reinterpret_cast<LPARAM>(m_hWnd));
    if (PropIsOne(m_hWnd, QVS_PROP_SETODM)) {
      if (!IsChildWindow() && GetMenu(m_hWnd) && m_hOwnerDrawMenu) {
        SetMenuOwnerDraw(m_hOwnerDrawMenu, FALSE);
        m_hOwnerDrawMenu = nullptr;
      }
      RemovePropW(m_hWnd, QVS_PROP_SETODM);
    }
    // Without this mark a region set on the window is left in place.
    if (PropIsOne(m_hWnd, QVS_PROP_APPLYRGN)) {
      SetWindowRgn(m_hWnd, nullptr, TRUE);
      RemovePropW(m_hWnd, QVS_PROP_APPLYRGN);
    }
  }
  m_hWnd = nullptr;
  return CQVSWin32Pxy::OnPxyUnskin(unskinChildren);
}

int CQVSWndData::OnPxyDestroy() { return CQVSWin32Pxy::OnPxyDestroy(); }

void CQVSWndData::OnPxyInstPropChanged(const wchar_t* property) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (!property || !ctrl) return;
  // Only the font and the text are carried to the window from here; names are matched without
  // regard to case, and another property is ignored.
  if (_wcsicmp(property, L"font") == 0) {
    if (CQVSResFont* font = ctrl->GetFontRes())
      if (HFONT hfont = font->GetHFont(nullptr)) SetPxyFont(hfont, TRUE);
  } else if (_wcsicmp(property, L"text") == 0 && m_hWnd) {
    SetWindowTextW(m_hWnd, ctrl->m_strText.GetString());
  }
}
