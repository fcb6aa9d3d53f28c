// CQVSWin32Pxy: a window proxy bound to one window handle; each operation the
// abstract proxy leaves open is a thin call on that window.
#pragma once

#include "skin/window/wnd_pxy.h"

// In a class declaration: the skin, view and visible rectangles of a proxy that scrolls its own canvas.
#define QVS_DECLARE_PXY_VIEW_OVERRIDES()                               \
  BOOL GetSkinRect(RECT* rect) override;                               \
  BOOL GetSkinSize(SIZE* size) override;                               \
  BOOL SetSkinSize(int cx, int cy) override;                           \
  BOOL GetViewOrigin(POINT* origin) override;                          \
  BOOL GetViewRect(RECT* rect) override;                               \
  BOOL SetViewRect(int x, int y, int cx, int cy, UINT flags) override; \
  BOOL GetScrollOrigin(POINT* origin) override;                        \
  BOOL GetVisibleRect(RECT* rect) override;                            \
  BOOL SetVisibleRect(int x, int y, int cx, int cy, UINT flags) override;

// The same for the three handlers of either mouse button, at a point in skin coordinates.
#define QVS_DECLARE_PXY_LBUTTON_OVERRIDES()        \
  LRESULT OnPxyLButtonDown(int x, int y) override; \
  LRESULT OnPxyLButtonUp(int x, int y) override;   \
  LRESULT OnPxyLButtonDblClk(int x, int y) override;
#define QVS_DECLARE_PXY_RBUTTON_OVERRIDES()        \
  LRESULT OnPxyRButtonDown(int x, int y) override; \
  LRESULT OnPxyRButtonUp(int x, int y) override;   \
  LRESULT OnPxyRButtonDblClk(int x, int y) override;

class CQVSWin32Pxy : public CQVSWndPxy {
 public:
  CQVSWin32Pxy(CQVSSet* set, HWND hwnd, const wchar_t* pxyId);
  ~CQVSWin32Pxy() override;

  BOOL IsPxyValid() override;
  HWND GetHwnd() override { return m_hWnd; }
  // A control object made before its window learns the handle once the window exists.
  void AttachHwnd(HWND hwnd) { m_hWnd = hwnd; }
  BOOL IsWindowless() override { return FALSE; }
  LRESULT SendPxyMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PostPxyMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  UINT_PTR SetPxyTimer(UINT_PTR id, UINT elapse) override;
  BOOL KillPxyTimer(UINT_PTR id) override;
  BOOL GetPxyClientRect(RECT* rect) override;
  BOOL GetPxyWindowRect(RECT* rect) override;
  BOOL SetPxyWindowPos(int x, int y, int cx, int cy, UINT flags) override;
  BOOL GetSkinRect(RECT* rect) override;
  BOOL GetSkinSize(SIZE* size) override;
  BOOL SetSkinSize(int cx, int cy) override;
  BOOL GetViewOrigin(POINT* origin) override;
  BOOL GetViewRect(RECT* rect) override;
  BOOL SetViewRect(int, int, int, int, UINT) override { return FALSE; }
  BOOL GetScrollOrigin(POINT* origin) override;
  BOOL SetVisibleRect(int, int, int, int, UINT) override { return TRUE; }
  BOOL PxyClientToScreen(POINT* pt) override;
  BOOL ScreenToWindow(POINT* pt) override;
  BOOL WindowToScreen(POINT* pt) override;
  BOOL ClientToWindow(POINT* pt) override;
  BOOL WindowToClient(POINT* pt) override;
  BOOL IsPxyIconic() override;
  BOOL IsPxyZoomed() override;
  BOOL IsChildWindow() override;
  BOOL IsInForeground() override;
  HWND FindChildWindow(const wchar_t* name, int id) override;
  HWND GetParentWindow() override;
  BOOL HasBorder() override;
  BOOL HasClientEdge() override;
  BOOL HasHScroll() override;
  BOOL HasVScroll() override;
  BOOL IsPxyEnabled() override;
  BOOL EnablePxy(BOOL enable) override;
  BOOL IsPxyVisible() override;
  BOOL HasVisibleStyle() override;
  BOOL ShowPxy(int showCommand) override;
  BOOL HasPxyFocus() override;
  int GetPxyTextLength() override;
  int GetPxyText(wchar_t* buffer, int size) override;
  BOOL SetPxyText(const wchar_t* text) override;
  HDC GetPxyWindowDC() override;
  int ReleasePxyDC(HDC dc) override;
  void SetPxyFont(HFONT font, BOOL redraw) override;
  BOOL InvalidatePxyRect(const RECT* rect, BOOL erase) override;
  BOOL UpdatePxyWindow() override;
  HWND GetNotifyWnd() override;
  LRESULT SendCommand(UINT id, UINT code) override;
  // WM_COMMAND with the window's own control id and the code.
  virtual LRESULT SendCommandNotify(UINT code);

  // Both corners of a client rectangle in window coordinates.
  void ClientRectToWindow(RECT* rect);

 protected:
  HWND m_hWnd;
};
