// The window data's non-client part: frame widths from the skin margins and
// borders, the hit test of the skin's caption and borders, the caption
// buttons' presses and releases, non-client mouse states and activation.
#include "platform/ui/metrics.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"

namespace {

// Set-bits of the non-client margins and skin borders in a control info.
namespace Prop = QvsCtrlDataProp;
constexpr ULONGLONG kNcLeft = Prop::m_ncLeft, kNcTop = Prop::m_ncTop, kNcRight = Prop::m_ncRight,
                    kNcBottom = Prop::m_ncBottom;
constexpr ULONGLONG kBorderLeft = Prop::m_borderLeft, kBorderRight = Prop::m_borderRight,
                    kBorderTop = Prop::m_borderTop, kBorderBottom = Prop::m_borderBottom;
constexpr ULONGLONG kAnyFrameBit =
    kNcLeft | kNcTop | kNcRight | kNcBottom | kBorderLeft | kBorderRight | kBorderTop | kBorderBottom;

// The screen point of a non-client mouse message.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// One side of the client rectangle: the nc margin wins; else the skin border
// less the frame the previous procedure already took.
LONG ClientSide(const CQVSCtrl& ctrl, LONG windowEdge, LONG current, int sign, ULONGLONG ncBit,
                const CQVSSizeValue& nc, ULONGLONG borderBit, const CQVSSizeValue& border, int frame) {
  if (ctrl.m_ullInfoBits & ncBit) return windowEdge + sign * nc.m_scaled;
  if (frame && (ctrl.m_ullInfoBits & borderBit)) return windowEdge + sign * (border.m_scaled - frame);
  return current;
}

}  // namespace

BOOL CQVSWndData::OnNcCalcSize(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* state = m_pScrollBarState.get();
  if (m_nScrollBarMode != 2 || !state || !lParam) return NcCalcSizeBySkin(wParam, lParam, result);
  // The frame is measured without the real bars (the layer would make room
  // for its own); the flag lets OnStyleChanged keep the cache through the change.
  RECT* client =
      wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
  const RECT window = *client;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE));
  const DWORD bars = style & (WS_HSCROLL | WS_VSCROLL);
  state->fStyleStripped = TRUE;
  if (bars) SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(style & ~bars));
  LRESULT ignored = 0;
  if (!NcCalcSizeBySkin(wParam, lParam, &ignored)) CallOldWndProc(WM_NCCALCSIZE, wParam, lParam);
  if (bars) SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(GetWindowLongW(m_hWnd, GWL_STYLE) | bars));
  state->fStyleStripped = FALSE;
  state->cxLeftEdge = client->left - window.left;
  state->cxRightEdge = window.right - client->right;
  state->cyTopEdge = client->top - window.top;
  state->cyBottomEdge = window.bottom - client->bottom;
  SBTakeClientRoom(state, client);
  *result = 0;
  return TRUE;
}

BOOL CQVSWndData::NcCalcSizeBySkin(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!wParam) {
    *result = CallOldWndProc(WM_NCCALCSIZE, wParam, lParam);
    return TRUE;
  }
  const CQVSCtrl* ctrl = GetSkinCtrl();
  if (!ctrl || !(ctrl->m_ullInfoBits & kAnyFrameBit) || !lParam) return FALSE;
  auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
  const RECT window = params->rgrc[0];
  CallOldWndProc(WM_NCCALCSIZE, wParam, lParam);
  RECT& client = params->rgrc[0];
  int frameX = 0, frameY = 0;
  if (m_dwExStyle & WS_EX_CLIENTEDGE) {
    frameX = GetSystemMetrics(SM_CXEDGE);
    frameY = GetSystemMetrics(SM_CYEDGE);
  } else if (m_dwStyle & WS_BORDER) {
    frameX = GetSystemMetrics(SM_CXBORDER);
    frameY = GetSystemMetrics(SM_CYBORDER);
  }
  client.left = ClientSide(*ctrl, window.left, client.left, 1, kNcLeft, ctrl->m_ncLeft, kBorderLeft,
                           ctrl->m_borderLeft, frameX);
  client.right = ClientSide(*ctrl, window.right, client.right, -1, kNcRight, ctrl->m_ncRight, kBorderRight,
                            ctrl->m_borderRight, frameX);
  client.top = ClientSide(*ctrl, window.top, client.top, 1, kNcTop, ctrl->m_ncTop, kBorderTop,
                          ctrl->m_borderTop, frameY);
  client.bottom = ClientSide(*ctrl, window.bottom, client.bottom, -1, kNcBottom, ctrl->m_ncBottom,
                             kBorderBottom, ctrl->m_borderBottom, frameY);
  *result = 0;
  return TRUE;
}

int CQVSWndData::HitTestSkinBorders(POINT screenPoint) {
  const CQVSCtrl* ctrl = GetSkinCtrl();
  SIZE size{};
  if (!ctrl || !GetSkinSize(&size)) return 0;
  int x = screenPoint.x, y = screenPoint.y;
  ScreenToSkin(&x, &y);
  if (x < 0 || y < 0 || x >= size.cx || y >= size.cy) return 0;
  // A side without a border has no zone.
  const int left = ctrl->m_borderLeft.m_scaled, top = ctrl->m_borderTop.m_scaled;
  const int right = ctrl->m_borderRight.m_scaled, bottom = ctrl->m_borderBottom.m_scaled;
  const bool inLeft = left > 0 && x <= left;
  const bool inRight = right > 0 && x >= size.cx - right;
  const bool inTop = top > 0 && y <= top;
  const bool inBottom = bottom > 0 && y >= size.cy - bottom;
  if (inTop) return inLeft ? HTTOPLEFT : inRight ? HTTOPRIGHT : HTTOP;
  if (inBottom) return inLeft ? HTBOTTOMLEFT : inRight ? HTBOTTOMRIGHT : HTBOTTOM;
  if (inLeft) return HTLEFT;
  if (inRight) return HTRIGHT;
  return 0;
}

BOOL CQVSWndData::OnNcHitTest(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (m_nScrollBarMode == 2 && ScrollBarNcHitTest(m_hWnd, PointOf(lParam), result)) {
    SetDialogResult(*result);
    return TRUE;
  }
  if (GetCtrlType() == QVS_TYPE_STATIC && IsChildWindow()) {
    CallOldWndProc(WM_NCHITTEST, wParam, lParam);
    *result = HTCLIENT;
    return TRUE;
  }
  const POINT screen = PointOf(lParam);
  if (m_pInstance) {
    int x = screen.x, y = screen.y;
    ScreenToSkin(&x, &y);
    int code = 0;
    if (m_pInstance->HitTest(&code, x, y)) {
      *result = code;
      SetDialogResult(code);
      return TRUE;
    }
  }
  if (m_dwStyle & WS_CAPTION) {
    // Where the layer would draw its own caption buttons the skin draws its own.
    RECT buttons{};
    if (QVSGetCaptionButtonsRect(m_hWnd, &buttons) && PtInRect(&buttons, screen)) {
      *result = HTCAPTION;
      SetDialogResult(HTCAPTION);
      return TRUE;
    }
  }
  if (IsChildWindow()) return FALSE;
  const int code = HitTestSkinBorders(screen);
  if (!code) return FALSE;
  *result = code;
  SetDialogResult(code);
  return TRUE;
}

BOOL CQVSWndData::OnNcLButtonDown(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const bool onSkinnedBar = m_nScrollBarMode == 2 && (wParam == HTHSCROLL || wParam == HTVSCROLL);
  const HWND hwnd = m_hWnd;
  BOOL handled =
      onSkinnedBar && ScrollBarNcLButtonDown(hwnd, static_cast<UINT>(wParam), PointOf(lParam), result);
  // The host may have destroyed or unskinned the window, and this object with it, on the first scroll
  // message.
  if (handled && !StillSkins(hwnd, this)) return TRUE;
  switch (wParam) {
    case HTCAPTION:
      // A maximised or minimised window is not dragged.
      handled = IsZoomed(m_hWnd) || IsIconic(m_hWnd);
      break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
    case HTHELP:
      // The layer does not track the caption buttons; the release acts.
      handled = TRUE;
      break;
    default: break;
  }
  OnPxyNcMouseMsg(WM_NCLBUTTONDOWN, PointOf(lParam));
  // A press the skinned bars do not take (a disabled arrow, an unscrollable
  // thumb) must not start the previous procedure's own tracking of bars whose
  // numbers it no longer has.
  if (onSkinnedBar) handled = TRUE;
  if (handled) {
    *result = 0;
    SetDialogResult(0);
  }
  return handled;
}

BOOL CQVSWndData::OnNcLButtonUp(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const HWND hwnd = m_hWnd;
  if (m_nScrollBarMode == 2 && ScrollBarEndTracking(hwnd, result) && !StillSkins(hwnd, this)) return TRUE;
  BOOL handled = TRUE;
  switch (wParam) {
    case HTMINBUTTON: SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0); break;
    case HTMAXBUTTON:
      SendMessageW(m_hWnd, WM_SYSCOMMAND, IsZoomed(m_hWnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
      break;
    case HTCLOSE: SendMessageW(m_hWnd, WM_CLOSE, 0, 0); break;
    case HTHELP: break;
    default: handled = FALSE; break;
  }
  // WM_CLOSE may have destroyed the window and this object with it.
  if (handled && wParam == HTCLOSE && !IsWindow(hwnd)) return TRUE;
  OnPxyNcMouseMsg(WM_NCLBUTTONUP, PointOf(lParam));
  if (handled) {
    *result = 0;
    SetDialogResult(0);
  }
  return handled;
}

BOOL CQVSWndData::OnNcMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const HWND hwnd = m_hWnd;
  if (m_nScrollBarMode == 2 && ScrollBarMouseMove(hwnd, result) && !StillSkins(hwnd, this)) return TRUE;
  return OnNcMouseEvent(WM_NCMOUSEMOVE, wParam, lParam, result);
}

BOOL CQVSWndData::OnNcMouseEvent(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = CallOldWndProc(message, wParam, lParam);
  UpdateNcMouseState(message, lParam, nullptr);
  return TRUE;
}

BOOL CQVSWndData::OnNcActivate(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  *result = CallOldWndProcHidden(WM_NCACTIVATE, wParam, lParam);
  RequestFullRedraw();
  return TRUE;
}
