// What the panels need of a windowless control: state, the view rectangle in
// the host window, visibility, nested hit tests, children and notifications.
// Its "window" coordinates are the host window's; skin coordinates start at
// the view rectangle's corner (moved by the visible rectangle's origin).
#include "skin/window/wndless.h"

#include <algorithm>
#include <cwchar>

#include "platform/ui/window.h"
#include "skin/controls/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_types.h"
#include "skin/script/disp_object.h"
#include "skin/window/wnd_mang.h"

CQVSWndless::CQVSWndless(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent)
    : CQVSWin32Pxy(set, host, pxyId), m_nCtrlId(id), m_pParent(dynamic_cast<CQVSWndless*>(parent)) {}

CQVSWndless::~CQVSWndless() {
  ReleaseChildren();
  if (GetOwner() != nullptr) GetOwner()->Remove(this);
}

int CQVSWndless::CreateDispatchPxy() {
  if (m_pDisp == nullptr) m_pDisp = new CQVSDispWndLess(this);
  return 1;
}

BOOL CQVSWndless::IsFocusable() { return IsPxyVisible() && IsPxyEnabled(); }

BOOL CQVSWndless::IsPxyVisible() {
  if (!(m_dwState & QVS_WLF_VISIBLE)) return FALSE;
  if (m_pParent != nullptr) return m_pParent->IsPxyVisible();
  return m_hWnd != nullptr && IsWindowVisible(m_hWnd);
}

BOOL CQVSWndless::HasVisibleStyle() { return (m_dwState & QVS_WLF_VISIBLE) != 0; }

BOOL CQVSWndless::ShowPxy(int showCommand) {
  if (m_pInstance == nullptr) return FALSE;
  const DWORD old = m_dwState;
  SetStateFlags(showCommand != SW_HIDE ? QVS_WLF_VISIBLE : 0, showCommand != SW_HIDE ? 0 : QVS_WLF_VISIBLE);
  if (old != m_dwState) {
    QueueUpdate(nullptr, FALSE, TRUE);
    InvalidatePxyRect(&m_rcView, TRUE);
  }
  return TRUE;
}

BOOL CQVSWndless::IsPxyEnabled() {
  return (m_hWnd == nullptr || IsWindowEnabled(m_hWnd)) && (m_dwState & QVS_WLF_ENABLED) != 0;
}

BOOL CQVSWndless::EnablePxy(BOOL enable) {
  const BOOL was = (m_dwState & QVS_WLF_ENABLED) != 0;
  SetStateFlags(enable ? QVS_WLF_ENABLED : 0, enable ? 0 : QVS_WLF_ENABLED);
  return was;
}

BOOL CQVSWndless::GetSkinRect(RECT* rect) {
  *rect = RECT{0, 0, m_szSkin.cx, m_szSkin.cy};
  return TRUE;
}

BOOL CQVSWndless::GetSkinSize(SIZE* size) {
  *size = m_szSkin;
  return TRUE;
}

BOOL CQVSWndless::SetSkinSize(int cx, int cy) {
  if (cx == m_szSkin.cx && cy == m_szSkin.cy) return FALSE;
  m_szSkin = SIZE{cx, cy};
  return TRUE;
}

BOOL CQVSWndless::GetViewOrigin(POINT* origin) {
  *origin = POINT{m_rcView.left, m_rcView.top};
  return TRUE;
}

BOOL CQVSWndless::GetViewRect(RECT* rect) {
  *rect = m_rcView;
  return TRUE;
}

BOOL CQVSWndless::SetViewRect(int x, int y, int cx, int cy, UINT flags) {
  const int width = m_rcView.right - m_rcView.left;
  const int height = m_rcView.bottom - m_rcView.top;
  const bool resize = !(flags & SWP_NOSIZE) && (cx != width || cy != height);
  const bool move = !(flags & SWP_NOMOVE) && (x != m_rcView.left || y != m_rcView.top);
  const RECT old = m_rcView;
  if (move) OffsetRect(&m_rcView, x - m_rcView.left, y - m_rcView.top);
  if (resize) {
    m_rcView.right = m_rcView.left + cx;
    m_rcView.bottom = m_rcView.top + cy;
    // The visible part keeps its origin; the skin follows it where the flags say.
    m_rcVisible.right = m_rcVisible.left + cx;
    m_rcVisible.bottom = m_rcVisible.top + cy;
    SetSkinSize((m_dwState & 0x40) ? cx : m_szSkin.cx, (m_dwState & 0x80) ? cy : m_szSkin.cy);
  }
  if (flags & SWP_SHOWWINDOW) SetStateFlags(QVS_WLF_VISIBLE, 0);
  if (!resize && !move) return FALSE;
  if (!(flags & SWP_NOREDRAW)) {
    QueueUpdate(nullptr, FALSE, TRUE);
    InvalidatePxyRect(&old, TRUE);
    InvalidatePxyRect(&m_rcView, TRUE);
  }
  return TRUE;
}

BOOL CQVSWndless::GetScrollOrigin(POINT* origin) {
  *origin = POINT{m_rcVisible.left, m_rcVisible.top};
  return TRUE;
}

// Client coordinates are the host window's: mouse messages arrive in them.
BOOL CQVSWndless::GetPxyClientRect(RECT* rect) { return CQVSWin32Pxy::GetPxyClientRect(rect); }

BOOL CQVSWndless::GetPxyWindowRect(RECT* rect) {
  *rect = m_rcView;
  ConvertCorners(rect, &CQVSWndPxy::WindowToScreen);
  return TRUE;
}

BOOL CQVSWndless::PxyClientToScreen(POINT* pt) { return CQVSWin32Pxy::PxyClientToScreen(pt); }
BOOL CQVSWndless::ScreenToWindow(POINT* pt) { return CQVSWin32Pxy::ScreenToWindow(pt); }
BOOL CQVSWndless::WindowToScreen(POINT* pt) { return CQVSWin32Pxy::WindowToScreen(pt); }
BOOL CQVSWndless::ClientToWindow(POINT* pt) { return CQVSWin32Pxy::ClientToWindow(pt); }
BOOL CQVSWndless::WindowToClient(POINT* pt) { return CQVSWin32Pxy::WindowToClient(pt); }

BOOL CQVSWndless::InvalidatePxyRect(const RECT* rect, BOOL erase) {
  if (m_hWnd == nullptr) return FALSE;
  // Window coordinates to the host's client coordinates.
  RECT client = rect ? *rect : m_rcView;
  ConvertCorners(&client, &CQVSWndPxy::WindowToClient);
  return InvalidateRect(m_hWnd, &client, erase);
}

BOOL CQVSWndless::HasPxyFocus() { return g_qvsWndMang.GetFocusCtrl() == this; }

int CQVSWndless::GetPxyTextLength() {
  CQVString text;
  GetText(text);
  return text.GetLength();
}

int CQVSWndless::GetPxyText(wchar_t* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  CQVString text;
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (ctrl == nullptr || ctrl->GetPropText(L"text", &text, nullptr, nullptr) != QVS_OK) text = m_strText;
  const int n = std::min(size - 1, text.GetLength());
  wcsncpy(buffer, text.GetString(), n);
  buffer[n] = L'\0';
  return n;
}

BOOL CQVSWndless::SetPxyText(const wchar_t* text) {
  m_strText.Assign(text);
  if (GetSkinCtrl() != nullptr) SetSkinProp(L"text", text);
  return TRUE;
}

int CQVSWndless::OnPxyDestroy() { return CQVSWin32Pxy::OnPxyDestroy(); }

BOOL CQVSWndless::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (result) *result = 0;
  if (message == WM_TIMER) {
    for (CQVListNode* node = m_children.GetHead(); node != nullptr; node = node->GetNext())
      if (FromNode(node)->ProcessMessage(message, wParam, lParam, result)) return TRUE;
    // Only ids of this control's own block.
    const UINT_PTR id = wParam;
    if (id < m_nTimerBase || id - m_nTimerBase >= 0x10000) return FALSE;
    return OnPxyTimer(static_cast<UINT>(id - m_nTimerBase)) != 0;
  }
  switch (message) {
    case WM_KEYDOWN: return OnPxyKeyDown(wParam, lParam, result);
    case WM_KEYUP: return OnPxyKeyUp(wParam, lParam, result);
    case WM_CHAR: return OnPxyChar(wParam, lParam, result);
    case WM_MOUSEHOVER: OnPxyMouseHover(); return TRUE;
    case WM_MOUSELEAVE: OnPxyMouseLeave(); return TRUE;
    default: break;
  }
  if (message < WM_MOUSEFIRST || message > WM_RBUTTONDBLCLK) return FALSE;
  int x = static_cast<short>(LOWORD(lParam));
  int y = static_cast<short>(HIWORD(lParam));
  ClientToSkin(&x, &y);
  switch (message) {
    case WM_MOUSEMOVE: OnPxyMouseMove(x, y); break;
    case WM_LBUTTONDOWN: OnPxyLButtonDown(x, y); break;
    case WM_LBUTTONUP: OnPxyLButtonUp(x, y); break;
    case WM_LBUTTONDBLCLK: OnPxyLButtonDblClk(x, y); break;
    case WM_RBUTTONDOWN: OnPxyRButtonDown(x, y); break;
    case WM_RBUTTONUP: OnPxyRButtonUp(x, y); break;
    case WM_RBUTTONDBLCLK: OnPxyRButtonDblClk(x, y); break;
    default: return FALSE;
  }
  return TRUE;
}

LRESULT CQVSWndless::SendNotify(int code, NMHDR* record) {
  if (m_hWnd == nullptr || record == nullptr) return 0;
  record->hwndFrom = m_hWnd;
  record->idFrom = m_nCtrlId;
  record->code = static_cast<UINT>(code);
  if (m_pfnNotify != nullptr) return m_pfnNotify(this, code, record, m_lNotifyData);
  if (QVS_MSG_NOTIFY == 0) return 0;
  return SendMessageW(GetNotifyWnd(), QVS_MSG_NOTIFY, m_nCtrlId, reinterpret_cast<LPARAM>(record));
}

CQVSWndless* CQVSWndless::HitTestNested(int x, int y) {
  const POINT point{x, y};
  for (CQVListNode* node = m_children.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSWndless* child = FromNode(node);
    if ((child->m_dwState & QVS_WLF_VISIBLE) && PtInRect(&child->m_rcView, point))
      return child->HitTestNested(x, y);
  }
  return this;
}

void CQVSWndless::ReleaseChildren() {
  while (CQVListNode* node = m_children.GetHead()) {
    CQVSWndless* child = FromNode(node);
    child->OnPxyDestroy();
    child->ReleaseChildren();
    child->OnPxyUnskin(FALSE);
    m_children.Remove(child);
    child->m_pParent = nullptr;
    child->SetPanel(nullptr);
    delete child;
  }
}

int CQVSWndless::MoveInList(CQVList2& list, CQVSWndless* control, HWND insertAfter) {
  if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) return QVS_E_NOTSUPPORTED;
  if (control->GetOwner() != &list) return QVS_E_INVALIDARG;
  auto* after = reinterpret_cast<CQVSWndless*>(insertAfter);
  if (insertAfter == HWND_BOTTOM) {
    list.Remove(control);
    list.AddTail(control);
  } else if (insertAfter == HWND_TOP) {
    list.Remove(control);
    list.AddHead(control);
  } else if (after != control) {
    if (after->GetOwner() != &list) return QVS_E_INVALIDARG;
    list.Remove(control);
    list.InsertAfter(control, after);
  }
  return QVS_OK;
}

int CQVSWndless::SetChildPos(CQVSWndless* child, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (child == nullptr) return QVS_E_NULLARG;
  if (!(flags & SWP_NOZORDER)) {
    const int moved = MoveInList(m_children, child, insertAfter);
    if (moved != QVS_OK) return moved;
  }
  return child->SetViewRect(x, y, cx, cy, flags);
}
