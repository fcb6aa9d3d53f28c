// CQVSWndData: the skin state of one subclassed window of the host program
// (or of a standard control). It keeps the window's element tree in step with
// the real window (styles, size limits, font, text, region, menu bar) and
// answers the messages that decide how the window looks and reacts. It never
// draws elements onto the window itself: the proxy draws the tree into its
// memory image and this class copies that image onto the frame, the client
// area and the children.
#pragma once

#include <memory>

#include "platform/ui/window_messages.h"
#include "skin/window/win32_pxy.h"

class CQVSWndPanel;
struct tagQVSSBSTATE;

// Control types (object type ids) the window data tells apart.
constexpr int QVS_TYPE_OTHER = 45;
constexpr int QVS_TYPE_BUTTON = 50;
constexpr int QVS_TYPE_COMBOBOX = 52;
constexpr int QVS_TYPE_COMBOLISTBOX = 53;
constexpr int QVS_TYPE_DIALOG = 55;
constexpr int QVS_TYPE_EDIT = 57;
constexpr int QVS_TYPE_GRIDBTNPANEL = 63;
constexpr int QVS_TYPE_LISTBOX = 67;
constexpr int QVS_TYPE_LISTVIEW = 69;
constexpr int QVS_TYPE_PROGRESS = 73;
constexpr int QVS_TYPE_RICHEDIT = 74;
constexpr int QVS_TYPE_SCROLLBAR = 76;
constexpr int QVS_TYPE_SLIDER = 79;
constexpr int QVS_TYPE_STATIC = 83;
constexpr int QVS_TYPE_TOOLBAR = 87;
constexpr int QVS_TYPE_CALENDAR = 95;

// Minimum tracking sizes above this are cut.
constexpr int QVS_MAX_MIN_TRACK = 2048;

// The menu-bar item colours (COLOR_3DLIGHT and COLOR_3DSHADOW once the engine started).
extern COLORREF g_clrQvsMenu3DLight;
extern COLORREF g_clrQvsMenu3DShadow;

class CQVSWndData : public CQVSWin32Pxy {
 public:
  // Proxy flags 0x802, or 0x842 with skinChildren (skin child windows too).
  CQVSWndData(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSWndData() override;

  // --- overrides of the proxy ---
  int ApplySkin(HWND hwnd) override;
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL GetCtlColorMessage(UINT* message) override;
  BOOL IsChildWindow() override;
  BOOL HasBorder() override;
  BOOL HasClientEdge() override;
  BOOL HasHScroll() override;
  BOOL HasVScroll() override;
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  int UpdateWindowRegion(BOOL redraw) override;
  int DrawBackground() override;
  // useRedrawWindow: invalidate the frame; otherwise paint the update region (value: an HRGN, 1 the whole
  // frame).
  int RedrawFrame(int useRedrawWindow, LONG_PTR value) override;
  int DrawMemory() override;
  int PaintClient(HDC dc, int clip) override;
  int PaintWindow(HDC dc, int flag) override;
  int PaintNonClient(HRGN region) override;
  int OnPxyUnskin(BOOL unskinChildren) override;
  int OnPxyDestroy() override;
  void OnPxyInstPropChanged(const wchar_t* property) override;
  void OnPxyPresent() override;
  void PresentToParent(CQVSWndPxy* parent, const RECT* rect) override;
  int DrawParentBackground() override;

  // --- added operations, in this order ---
  virtual BOOL AttachWindow(HWND hwnd);
  virtual void SkinChildWindows();
  virtual void InitScrollBars();
  virtual void PreInitSkin() {}
  virtual BOOL OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnHScroll(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnKillFocus(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnLButtonDown(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnLButtonUp(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnLButtonDblClk(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnMButton(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnMouseWheel(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnMouseLeave(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnNcCalcSize(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnNcHitTest(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnNcMouseEvent(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnNcPaint(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A child's own answer to its parent's WM_CTLCOLOR* (none here).
  virtual BOOL OnCtlColor(CQVSWndData* parent, UINT message, HDC dc, HWND child, LRESULT* brush);
  virtual BOOL OnSize(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnSetCursor(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnSetFocus(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnSetText(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnShowWindow(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnStyleChanged(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnSysCommand(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnVScroll(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnWindowPosChanging(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnWindowPosChanged(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // --- message helpers ---
  LRESULT CallOldWndProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The previous procedure with WS_VISIBLE taken off for the call; always handled.
  LRESULT CallOldWndProcHidden(UINT message, WPARAM wParam, LPARAM lParam);
  // DWLP_MSGRESULT, for dialogs (type 55) only.
  void SetDialogResult(LRESULT value);
  // WM_PAINT answered with the panel's drawing of the window's image; handled.
  BOOL PaintByPanel(LRESULT* result);
  // Whether `data` still skins the window: the host may answer a message
  // sent meanwhile by destroying or unskinning it, and the object goes with
  // it. Static, so asking about a freed object reads nothing of it.
  static bool StillSkins(HWND hwnd, const CQVSWndData* data);
  // The previous procedure with redrawing off while the window is visible,
  // then a full redraw request and an invalidation with erase (focus changes).
  LRESULT CallOldWndProcQuiet(UINT message, WPARAM wParam, LPARAM lParam);
  // The screen point as a hit code from the skin borders of a top-level
  // window (10..17), or 0 when it lies in no border zone.
  int HitTestSkinBorders(POINT screenPoint);
  BOOL NcCalcSizeBySkin(WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL OnNcLButtonDown(WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL OnNcLButtonUp(WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL OnNcMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL OnNcActivate(WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL OnSetFont(WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL OnTimer(WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL OnCtlColorMsg(UINT message, HDC dc, HWND child, LRESULT* result);
  void OnGetMinMaxInfo(tagMINMAXINFO* info);
  void DrawMenuBarText(HDC windowDC);
  void DrawMenuBarItem(const tagDRAWITEMSTRUCT* item);
  BOOL OnMeasureMenuItem(tagMEASUREITEMSTRUCT* item, LRESULT* result);
  void SetMenuOwnerDraw(HMENU menu, BOOL on);
  // EM_SETMARGINS with the edit info's screen-scaled left and right margins.
  void SendEditMargins();
  void CopyParentImageTo(HWND child, HDC dc);
  void CopyToParentImage();
  HBRUSH GetBackgroundBrush(HDC reference);

  // --- requests to the proxy's deferred update ---
  // Redraw-everything bit, the whole window dirty, action 4 posted.
  void RequestFullRedraw();
  // As a full redraw, with the pending layout and drawing bits; countLayout
  // also counts one more pending full relayout.
  void RequestFullRelayout(BOOL countLayout = FALSE);

  // Child enumeration: skins (or makes transparent) one direct child.
  static BOOL CALLBACK SkinChildWindow(HWND child, LPARAM data);

  // --- state ---
  int GetCtrlType() const;  // the skin definition's object type id, 45 without one
  DWORD GetCachedStyle() const { return m_dwStyle; }
  DWORD GetCachedExStyle() const { return m_dwExStyle; }
  HMENU GetOwnerDrawnMenu() const { return m_hOwnerDrawMenu; }
  int GetScrollBarMode() const { return m_nScrollBarMode; }
  tagQVSSBSTATE* GetScrollBarState() const { return m_pScrollBarState.get(); }
  // Takes the skinned bars' state; null frees the one it had.
  void SetScrollBarState(std::unique_ptr<tagQVSSBSTATE> state);

 protected:
  BOOL IsTransparent();

  DWORD m_dwStyle = 0;
  DWORD m_dwExStyle = 0;
  HBRUSH m_hBackgroundBrush = nullptr;
  HMENU m_hOwnerDrawMenu = nullptr;
  std::unique_ptr<tagQVSSBSTATE> m_pScrollBarState;
  int m_nScrollBarMode = 0;
};
