// CQVSWndless: a control without a window of its own, hosted and painted by
// the panel of a real window. This is the part the panels need: the list
// links (its panel's or its parent control's list, and its own child list),
// the host window, the view rectangle inside that window, the visible and
// enabled state, nested hit testing and the notify callback. The controls
// built on it (buttons, lists, progress bars, tool bars, tab strips, trees)
// fill in the rest.
#pragma once

#include "skin/toolkit/qv_list.h"
#include "skin/window/win32_pxy.h"

// State flags of a windowless control.
constexpr DWORD QVS_WLF_ENABLED = 0x001;
constexpr DWORD QVS_WLF_VISIBLE = 0x002;

class CQVSWndless : public CQVSWin32Pxy, public CQVListNode {
 public:
  // set, host window, proxy id, control id, parent windowless control (or null).
  CQVSWndless(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent);
  ~CQVSWndless() override;

  // The windowless control of a list node (list nodes of panels and parents are windowless controls).
  static CQVSWndless* FromNode(CQVListNode* node) { return static_cast<CQVSWndless*>(node); }

  int CreateDispatchPxy() override;
  BOOL IsWindowless() override { return TRUE; }
  BOOL IsFocusable() override;
  BOOL IsPxyVisible() override;
  BOOL HasVisibleStyle() override;
  BOOL ShowPxy(int showCommand) override;
  BOOL IsPxyEnabled() override;
  BOOL EnablePxy(BOOL enable) override;
  BOOL GetSkinRect(RECT* rect) override;
  BOOL GetSkinSize(SIZE* size) override;
  BOOL SetSkinSize(int cx, int cy) override;
  BOOL GetViewOrigin(POINT* origin) override;
  BOOL GetViewRect(RECT* rect) override;
  BOOL SetViewRect(int x, int y, int cx, int cy, UINT flags) override;
  BOOL GetScrollOrigin(POINT* origin) override;
  BOOL GetPxyClientRect(RECT* rect) override;
  BOOL GetPxyWindowRect(RECT* rect) override;
  BOOL PxyClientToScreen(POINT* pt) override;
  BOOL ScreenToWindow(POINT* pt) override;
  BOOL WindowToScreen(POINT* pt) override;
  BOOL ClientToWindow(POINT* pt) override;
  BOOL WindowToClient(POINT* pt) override;
  BOOL InvalidatePxyRect(const RECT* rect, BOOL erase) override;
  BOOL HasPxyFocus() override;
  int GetPxyTextLength() override;
  int GetPxyText(wchar_t* buffer, int size) override;
  BOOL SetPxyText(const wchar_t* text) override;
  int OnPxyDestroy() override;
  // Timers of its block (children first), keys and client mouse messages.
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Notifications carry the host window and the control id.
  LRESULT SendNotify(int code, NMHDR* record) override;

  // The deepest visible nested control at a point in the host window's
  // coordinates (this control when no child is there).
  virtual CQVSWndless* HitTestNested(int x, int y);
  // Lets the children go: each is told it is destroyed and unskinned, loses
  // its own children and is deleted (the panel does this with their parent).
  virtual void ReleaseChildren();
  // Places a child in the z-order of this control's children and gives it its view rectangle.
  int SetChildPos(CQVSWndless* child, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  // Moves a control within its list: HWND_TOP (null) to the head, HWND_BOTTOM
  // to the tail, a sibling's pointer right after it; QVS_E_NOTSUPPORTED for
  // HWND_TOPMOST and HWND_NOTOPMOST.
  static int MoveInList(CQVList2& list, CQVSWndless* control, HWND insertAfter);

  CQVSWndless* GetParentWndless() const { return m_pParent; }
  CQVList2& GetChildren() { return m_children; }
  HWND GetHostWnd() const { return m_hWnd; }
  UINT GetCtrlId() const { return m_nCtrlId; }
  DWORD GetStateFlags() const { return m_dwState; }
  void SetStateFlags(DWORD set, DWORD clear) { m_dwState = (m_dwState & ~clear) | set; }

  // Notifications go to the callback when one is set, else as QVS_MSG_NOTIFY.
  typedef LRESULT(CALLBACK* NotifyCallback)(CQVSWndless* control, int code, NMHDR* record, LPARAM data);
  void SetNotifyCallback(NotifyCallback callback, LPARAM data) {
    m_pfnNotify = callback;
    m_lNotifyData = data;
  }

 protected:
  DWORD m_dwState = 0x7C3;
  DWORD m_dwStyle = 0;
  UINT m_nCtrlId = 0;
  RECT m_rcView{};
  RECT m_rcVisible{};
  SIZE m_szSkin{};
  CQVString m_strText;
  NotifyCallback m_pfnNotify = nullptr;
  LPARAM m_lNotifyData = 0;
  CQVSWndless* m_pParent = nullptr;
  CQVList2 m_children;  // head = top-most
};
