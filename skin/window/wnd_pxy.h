// CQVSWndPxy: the proxy of one skinned thing (a window or a windowless
// control). It owns the thing's element-instance tree and a memory DC with the
// drawn image, runs the deferred update protocol (QVS_MSG_PXYACT and
// QVS_MSG_PXYSYNCACT), converts between skin, window, client and screen
// coordinates, hands out timer ids, holds capture, runs drag and drop and
// sends notifications to the host. Everything runs on the window's thread.
#pragma once

#include <deque>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"
#include "skin/instances/inst_host.h"
#include "skin/instances/pxy_records.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/qv_dc.h"
#include "skin/toolkit/qv_string.h"

class CQVSSet;
class CQVSCtrlInst;
class CQVSWndPanel;
class CQVSObject;
class CQVSDrawElement;
class CQVSDrawElementInst;
class CQVSDispPxy;
class CQVSDragWnd;
class CQVSCtrl;

// Flag bits of a proxy.
constexpr DWORD QVS_PXYF_WHOLE = 0x1;            // the whole area is dirty
constexpr DWORD QVS_PXYF_GEOMETRY = 0x2;         // the memory DC must be fitted again
constexpr DWORD QVS_PXYF_SHOWWHOLE = 0x4;        // the drawn area must be shown whole
constexpr DWORD QVS_PXYF_NEWGEN = 0x8;           // banded drawing restarts
constexpr DWORD QVS_PXYF_ERASE = 0x20;           // invalidate with erasing
constexpr DWORD QVS_PXYF_AUTOSKIN = 0x40;        // skin child windows created under this one
constexpr DWORD QVS_PXYF_CAPTURE = 0x80;         // holds the mouse capture
constexpr DWORD QVS_PXYF_DRAGTIMER = 0x100;      // the drag-delay timer runs
constexpr DWORD QVS_PXYF_DRAGGING = 0x200;       // a drag is running
constexpr DWORD QVS_PXYF_HOLD = 0x400;           // redraw held: nothing is posted
constexpr DWORD QVS_PXYF_GROWONLY = 0x800;       // the memory DC only grows
constexpr DWORD QVS_PXYF_NOTIFYMSG = 0x1000;     // notify with the registered message
constexpr DWORD QVS_PXYF_ELMCMDNOTIFY = 0x2000;  // element-command notify (only stored)

// Draw-pending bits.
constexpr DWORD QVS_DRAW_BACKGROUND = 0x1;
constexpr DWORD QVS_DRAW_TREE = 0x2;
constexpr DWORD QVS_DRAW_CONTENT = 0x4;
constexpr DWORD QVS_DRAW_HSCROLL = 0x40;
constexpr DWORD QVS_DRAW_VSCROLL = 0x80;

// Timer offsets from a proxy's timer base.
constexpr UINT QVS_TIMER_BASE = 2457;
constexpr UINT QVS_TIMER_HOVER = 1;
constexpr UINT QVS_TIMER_ARROW1 = 2;
constexpr UINT QVS_TIMER_ARROW2 = 3;
constexpr UINT QVS_TIMER_VISIBLE = 4;
constexpr UINT QVS_TIMER_DRAG = 5;
constexpr UINT QVS_TIMER_USER = 7;
constexpr UINT QVS_DRAG_DELAY_MS = 100;

// The memory DC never exceeds this many pixels per side.
constexpr int QVS_MAX_MEMORY_SIZE = 10240;

// Mouse bits of a proxy.
constexpr DWORD QVS_MOUSE_LEFT = 0x2;
constexpr DWORD QVS_MOUSE_MIDDLE = 0x4;
constexpr DWORD QVS_MOUSE_RIGHT = 0x8;

// Part indexes GetPartRect gives the part names; a name it does not know is 1.
enum QVS_PXYPART {
  QVS_PART_UNKNOWN = 1,
  QVS_PART_BORDER,
  QVS_PART_HSCROLL,
  QVS_PART_VSCROLL,
  QVS_PART_HSCBACK,
  QVS_PART_HSCARROWLEFT,
  QVS_PART_HSCARROWRIGHT,
  QVS_PART_HSCTHUMB,
  QVS_PART_VSCBACK,
  QVS_PART_VSCARROWUP,
  QVS_PART_VSCARROWDOWN,
  QVS_PART_VSCTHUMB,
};

// Left, top, right and bottom margins around a proxy's content.
struct QVSMARGINS {
  int left, top, right, bottom;
};

class CQVSWndPxy : public CQVSInstHost {
 public:
  CQVSWndPxy(CQVSSet* set, const wchar_t* pxyId);
  virtual ~CQVSWndPxy();
  CQVSWndPxy(const CQVSWndPxy&) = delete;
  CQVSWndPxy& operator=(const CQVSWndPxy&) = delete;

  // --- virtual operations, in the order every proxy kind shares ---
  virtual int CreateDispatchPxy();
  virtual void ReleaseDispatchPxy();
  virtual int LoadSkinCtrl(CQVSObject* skinCtrl);
  virtual int FreeSkinInst();
  virtual int ApplySkin(HWND hwnd);
  virtual int LoadSkinInstances(HDC dc);
  virtual BOOL IsPxyValid() = 0;
  HWND GetHwnd() override = 0;
  BOOL IsWindowless() override { return FALSE; }
  virtual LRESULT SendPxyMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual BOOL PostPxyMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL GetCtlColorMessage(UINT* message);
  UINT_PTR SetPxyTimer(UINT_PTR id, UINT elapse) override = 0;
  BOOL KillPxyTimer(UINT_PTR id) override = 0;
  virtual BOOL GetPxyClientRect(RECT* rect) = 0;
  virtual BOOL GetPxyWindowRect(RECT* rect) = 0;  // screen coordinates
  virtual BOOL SetPxyWindowPos(int x, int y, int cx, int cy, UINT flags) = 0;
  virtual BOOL GetSkinRect(RECT* rect) = 0;
  virtual BOOL GetSkinSize(SIZE* size) = 0;
  BOOL SetSkinSize(int cx, int cy) override = 0;
  // Kind 1: the content rectangle; any other kind the skin rectangle.
  BOOL GetAreaRect(int kind, RECT* rect) override;
  virtual BOOL GetViewOrigin(POINT* origin) = 0;
  virtual BOOL GetViewRect(RECT* rect) = 0;
  virtual BOOL SetViewRect(int x, int y, int cx, int cy, UINT flags);
  virtual BOOL GetScrollOrigin(POINT* origin) = 0;
  virtual BOOL GetVisibleRect(RECT* rect);
  virtual BOOL SetVisibleRect(int x, int y, int cx, int cy, UINT flags);
  virtual int GetScalePercent() { return 100; }
  virtual BOOL PxyClientToScreen(POINT* pt) = 0;
  virtual BOOL ScreenToWindow(POINT* pt) = 0;
  virtual BOOL WindowToScreen(POINT* pt) = 0;
  virtual BOOL ClientToWindow(POINT* pt) = 0;
  BOOL WindowToClient(POINT* pt) override = 0;
  virtual BOOL IsPxyIconic() = 0;
  virtual BOOL IsPxyZoomed() = 0;
  virtual BOOL IsChildWindow() = 0;
  virtual BOOL IsInForeground() = 0;
  HWND FindChildWindow(const wchar_t* name, int id) override = 0;
  virtual HWND GetParentWindow() = 0;
  virtual BOOL HasBorder();
  virtual BOOL HasClientEdge() { return FALSE; }
  virtual BOOL HasHScroll();
  virtual BOOL HasVScroll();
  virtual int GetHScrollHeight();
  virtual int GetVScrollWidth();
  virtual BOOL IsPxyEnabled() = 0;
  virtual BOOL EnablePxy(BOOL enable) = 0;
  virtual BOOL IsPxyVisible() = 0;
  BOOL HasVisibleStyle() override = 0;
  virtual BOOL ShowPxy(int showCommand) = 0;
  virtual BOOL IsFocusable() { return FALSE; }
  virtual BOOL HasPxyFocus() { return FALSE; }
  int GetPxyTextLength() override = 0;
  int GetPxyText(wchar_t* buffer, int size) override = 0;
  virtual BOOL SetPxyText(const wchar_t* text) = 0;
  // Realizes the area (or the named element) and invalidates what changed;
  // 0 when nothing changed.
  virtual int InvalidateElement(const RECT* area, const wchar_t* element, BOOL post);
  HDC GetPxyWindowDC() override = 0;
  int ReleasePxyDC(HDC dc) override = 0;
  virtual void SetPxyFont(HFONT font, BOOL redraw) = 0;
  virtual HFONT GetSkinFont(HDC dc);
  virtual HCURSOR SetPxyCursor(HCURSOR cursor);
  // part: in/out part code (1 to 12 taken as given); name: the part's name or null.
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  virtual int UpdateWindowRegion(BOOL /*redraw*/) { return 0; }
  virtual BOOL InvalidatePxyRect(const RECT* rect, BOOL erase) = 0;
  virtual BOOL UpdatePxyWindow() = 0;
  virtual int DrawBackground();
  // value: an HRGN, or 1 for the whole frame (pointer-sized).
  virtual int RedrawFrame(int /*flag*/, LONG_PTR /*value*/) { return 0; }
  virtual int DrawMemory();
  virtual int PaintClient(HDC dc, int flag);
  virtual int PaintWindow(HDC dc, int flag);
  virtual int PaintNonClient(HRGN region);
  virtual void SetRedraw(BOOL on);
  virtual int BeginDraging(int x, int y);
  virtual int EndDraging(int x, int y);
  virtual void CancelDrag();
  virtual int DragMove(int x, int y);
  virtual HWND GetNotifyWnd();
  virtual HWND SetNotifyWnd(HWND hwnd);
  // Sent by the proxy's window (its control id), to GetNotifyWnd.
  virtual LRESULT SendNotify(int code, NMHDR* record);
  virtual LRESULT NotifyCmdUI(tagQVSCMDUI* record);
  virtual LRESULT NotifyClick(CQVSDrawElementInst* element, UINT_PTR value1, UINT_PTR value2);
  virtual int UpdateCmdUI(BOOL disableIfNoHandler);
  virtual LRESULT SendCommand(UINT id, UINT code);
  virtual LRESULT SendAccelCommand(UINT id) { return SendCommand(id, 1); }
  virtual LRESULT SendMenuCommand(UINT id) { return SendCommand(id, 0); }
  virtual int PopupMenu(const wchar_t* menu, const wchar_t* menuSkin, HWND owner, int value);
  virtual int PopupMenu(const wchar_t* menu, const wchar_t* menuSkin, int x, int y, HWND owner, int value);
  virtual void OnInitSkin() {}
  virtual int OnPxyUnskin(BOOL unskinChildren);
  virtual int OnPxyDestroy();
  void OnPxyInstPropChanged(const wchar_t* /*property*/) override {}
  int CopySkinInfoTo(CQVSDrawElement* definition) override;
  int SetSkinProp(const wchar_t* name, const wchar_t* value) override;
  virtual int OnPxyCreate(void* /*createRecord*/) { return 0; }
  virtual BOOL OnPxyNotify(WPARAM /*wParam*/, NMHDR* /*header*/, LRESULT* /*result*/) { return FALSE; }
  virtual int OnPxyCommand(UINT id, UINT code, HWND control);
  virtual int OnPxyCut() { return 0; }
  virtual int OnPxyCopy() { return 0; }
  virtual int OnPxyPaste() { return 0; }
  void OnPxyUpdateCmdUI(tagQVSCMDUI* record) override;
  virtual int QueryCmdUI(tagQVSCMDUI* /*record*/) { return 0; }
  virtual void OnPxyStateChanged(int parameter);
  virtual void GetPxyStateBits(DWORD* bits);
  virtual void OnPxyDoLayout(int /*parameter*/) {}
  virtual void OnPxyContentChanged(DWORD /*bits*/) {}
  virtual int RequestRelayout(const tagQVSPXYACTION* record);
  virtual void OnPxyViewRectChanged(const tagQVSPXYACTION* /*record*/) {}
  virtual void OnPxyVisibleRectChanged(const tagQVSPXYACTION* /*record*/) {}
  virtual void AdjustContentMargins(QVSMARGINS* /*margins*/) {}
  virtual BOOL GetExcludedRect(RECT* /*rect*/) { return FALSE; }
  virtual void OnPxyPresent() {}
  virtual void PresentToParent(CQVSWndPxy* /*parent*/, const RECT* /*rect*/) {}
  virtual void OnPxyRedraw();
  virtual int InvalidateSkinRect(const RECT* rect, BOOL erase, int flag);
  int InvalidateWindowRect(const RECT* rect, BOOL erase, int flag) override;
  virtual void DrawContent(HDC /*memoryDC*/) {}
  virtual int DrawParentBackground() { return 0; }
  virtual BOOL OnPxySetCursor();
  virtual BOOL UpdateCursor(const POINT* skinPoint);
  // Returns whether the point lay in the non-client part, in the high 16 bits.
  virtual LRESULT DefaultPxyMouseMsg(BOOL nonClient, UINT message, const POINT* point);
  virtual LRESULT OnPxyNcMouseMsg(UINT message, POINT screenPoint);
  virtual LRESULT OnPxyMouseMove(int x, int y);
  virtual LRESULT OnPxyMouseHover();
  virtual LRESULT OnPxyMouseLeave();
  virtual LRESULT OnPxyLButtonDown(int x, int y);
  virtual LRESULT OnPxyLButtonUp(int x, int y);
  virtual LRESULT OnPxyLButtonDblClk(int x, int y);
  virtual LRESULT OnPxyRButtonDown(int x, int y);
  virtual LRESULT OnPxyRButtonUp(int x, int y);
  virtual LRESULT OnPxyRButtonDblClk(int x, int y);
  virtual int OnPxyGetDlgCode(UINT* /*code*/) { return 0; }
  virtual void OnPxySetFocus(HWND /*oldWindow*/, CQVSWndPxy* /*oldControl*/) {}
  virtual void OnPxyKillFocus(HWND /*newWindow*/, CQVSWndPxy* /*newControl*/) {}
  virtual BOOL OnPxyKeyDown(WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) { return FALSE; }
  virtual BOOL OnPxyKeyUp(WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) { return FALSE; }
  virtual BOOL OnPxyChar(WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) { return FALSE; }
  virtual int OnPxyTimer(UINT offset);
  virtual std::unique_ptr<CQVSDragWnd> OnPxyCreateDragWnd(const RECT* dragRect);
  // Refuses by default: no drag rectangle, element or data.
  virtual int OnPxyBeginDrag(int /*x*/, int /*y*/, RECT* /*rect*/, CQVSDrawElementInst** /*element*/,
                             void** /*data*/) {
    return 0;
  }
  virtual int OnPxyDrawDragImage(HDC /*dc*/, const RECT* /*rect*/) { return 0; }
  virtual int OnPxyDragEnter(CQVSWndPxy* source, int reserved, int x, int y, int* accept);
  virtual int OnPxyDragLeave(CQVSWndPxy* source);
  virtual int OnPxyDragOver(CQVSWndPxy* source, int reserved, int x, int y, int* accept);
  virtual int OnPxyDrop(CQVSWndPxy* source, int reserved, int x, int y, int* accept);
  virtual void OnPxyEndDrag(int /*x*/, int /*y*/, HWND /*targetWindow*/, CQVSWndPxy* /*targetControl*/) {}

  // --- non-virtual operations ---
  // The proxy's id in the live-proxy registry (what action messages carry).
  UINT GetPxyId() const override { return m_nRegistryId; }
  void SetParentElementPath(const wchar_t* path) override { m_strHostPath.Assign(path); }
  const CQVString& GetParentElementPath() const { return m_strHostPath; }
  // Takes the next user timer id and starts it; returns the id minus the base.
  UINT SetUserTimer(UINT elapse);
  // Stops a user timer by the id SetUserTimer gave (ids are not handed out again).
  BOOL KillUserTimer(UINT id);
  void PostPxyAction(DWORD bits);
  // A layout pass: one more pending layout and QVS_MSG_PXYACT action 3 with
  // the parameter in its high word (it ends in OnPxyDoLayout).
  void PostLayoutPass(int parameter);
  // Sends the change record of kind 1 (content size), 2 (view rectangle) or
  // 3 (visible rectangle) synchronously (QVS_MSG_PXYSYNCACT); its answer.
  LRESULT SendRectChange(int kind, const RECT& oldValue, const RECT& newValue, UINT flags);
  // A scroll bar drawn as a skin part changed: its part instances are
  // re-laid out (unless a full realize is pending), its draw-pending bit
  // (0x40 horizontal, 0x80 vertical) set and a redraw posted unless held.
  void MarkScrollBarChanged(BOOL horizontal);
  // Only the bar's pending bit and the redraw (its parts stay put).
  void MarkScrollBarPending(BOOL horizontal);
  void OnPxyAction(LPARAM lParam);
  LRESULT OnPxySyncAction(const tagQVSPXYACTION* record);
  // Queues a copy of a code-0 record (a RequestUpdate) and posts
  // QVS_MSG_PXYSYNCACT with lParam 0; the proxy keeps the record until the
  // message takes it, or frees it when the proxy goes first.
  BOOL PostSyncRequest(const tagQVSPXYACTION& record);
  // The oldest queued record, now the caller's; null when none is queued.
  std::unique_ptr<tagQVSPXYACTION> TakePostedRecord();
  size_t GetPostedRecordCount() const { return m_postedRecords.size(); }
  void RequestUpdate(DWORD drawBits, const RECT* rect, BOOL relayout, BOOL now, BOOL post, BOOL content);
  // The instance tree's update request (rect null: the whole window).
  void QueueUpdate(const RECT* rect, BOOL refreshStates, BOOL fullRealize) override;
  void MarkFullRedraw();
  BOOL GetContentMargins(QVSMARGINS* margins, int reserved, BOOL withHBar, BOOL withVBar, BOOL adjust);
  BOOL GetContentRect(RECT* rect);
  BOOL GetContentSkinRect(RECT* rect);
  void ClientToContent(int* x, int* y);
  void SkinToContentRect(RECT* rect);
  void UpdateContentPoint(int x, int y);
  void WindowToSkin(RECT* rect);
  void WindowToSkinPoint(POINT* pt);
  void SkinToWindow(int* x, int* y) override;
  void ScreenToSkin(int* x, int* y) override;
  void ClientToSkin(int* x, int* y);
  void SkinToScreen(RECT* rect);
  void SkinToClient(RECT* rect) override;
  void SetCapture();
  void SetPanelFocus();
  int CreateMemoryDC();
  int DrawInstanceToMemory(const QVSELMDRAW* record) override;
  int BlitMemory(HDC dest, int x, int y, int cx, int cy, int srcX, int srcY, int srcCx, int srcCy);
  int UpdateLayered(int x, int y, int cx, int cy);
  int UpdateLayeredWindow();
  int RealizeChanged(BOOL post);
  int RunLayout(RECT* changed);
  int UpdateMouseState(DWORD bits, const POINT* point, UINT message);
  // A non-client mouse message (its point on the screen; the cursor for
  // WM_NCMOUSELEAVE) applied to the tree as the mouse state at that point:
  // 0x1 added for WM_NCMOUSEMOVE and WM_NCMOUSEHOVER, 0x10 for
  // WM_NCMOUSELEAVE. Nothing when the point is outside `within` (window
  // coordinates, when given).
  void UpdateNcMouseState(UINT message, LPARAM lParam, const RECT* within);
  int RunPendingLayout(BOOL merge, BOOL post);
  void StartDragTimer(int x, int y);
  LRESULT SendItemStateNotify(tagQVSCMDUI* record, tagQVSNMCMDUI* notify);
  int NotifyDrag(int code, CQVSWndPxy* source, int* accept);
  // Reads the proxy's text (up to 1024 characters).
  void GetText(CQVString& text) override;

  CQVSSet* GetSkinSet() const override { return m_pSet; }
  CQVSCtrlInst* GetInstance() const override { return m_pInstance; }
  void SetInstance(CQVSCtrlInst* instance) override { m_pInstance = instance; }
  CQVSCtrl* GetSkinCtrl() const;  // the instance tree's control definition, or null
  CQVSWndPanel* GetPanel() const { return m_pPanel; }
  HWND GetPanelHwnd() override;
  CQVSDrawElementInst* GetTooltipTool() override;
  void RemoveTooltip(CQVSDrawElementInst* tool) override;
  void SetPanel(CQVSWndPanel* panel) { m_pPanel = panel; }
  DWORD GetFlags() const { return m_dwFlags; }
  void SetFlags(DWORD set, DWORD clear) { m_dwFlags = (m_dwFlags & ~clear) | set; }
  const CQVString& GetPxyName() const { return m_strPxyId; }
  void SetPxyName(const wchar_t* id) { m_strPxyId.Assign(id); }
  // Mouse-state re-evaluations requested since the last state pass.
  void AddPendingStateRefresh() override { ++m_nPendingLayouts; }
  BOOL HasWholeStateRefresh() const override { return (m_dwLayoutBits & 0xE) != 0; }
  CQVMemDC& GetMemoryDC() { return m_memDC; }
  const RECT& GetMemoryRect() const { return m_rcMemory; }
  const RECT& GetDirtyRect() const { return m_rcDirty; }
  DWORD GetDrawBits() const { return m_dwDrawBits; }
  DWORD GetLayoutBits() const { return m_dwLayoutBits; }
  WORD GetPendingInvalidations() const { return m_nPendingInvalidations; }
  int GetDrawGeneration() const { return m_nDrawGeneration; }
  UINT GetTimerBase() const { return m_nTimerBase; }
  // The panel gives each windowless control its own block of timer ids.
  void SetTimerBase(UINT base) {
    m_nTimerBase = base;
    m_nNextUserTimer = base + QVS_TIMER_USER;
  }
  // Makes the script object; a new one fires its onload (after attaching).
  void InitDispatch();
  CQVSDispPxy* GetDispatchPxy() const { return m_pDisp.get(); }
  // The script object is being freed under the proxy (engine stop).
  void ForgetDispatchPxy(CQVSDispPxy* object) {
    if (m_pDisp.get() == object) static_cast<void>(m_pDisp.release());
  }
  // The capture count SetCapture keeps (the panel's release reads and resets it).
  int& CaptureCount() { return m_nCaptureCount; }

 protected:
  // Destruction: the control element hosting this proxy (by its path) forgets it.
  void TellHostElement();
  // The log line of a notification with no registered notify message.
  virtual void LogNoNotifyMessage();

  // Ends the capture taken with SetCapture.
  void ReleasePxyCapture();
  // Tells the panel the element under a skin point, for its tooltip.
  void ShowElementTooltip(POINT point);
  // The left press in progress is off, as a button released off itself: its
  // release clicks nothing (the item it landed on went or moved, or the
  // release is on another item). Controls of items call it on the release,
  // before the host hears of it.
  void CancelPress() { m_bPressCancelled = true; }
  // The button-up half of a click at a skin point (the press was recorded).
  void ClickAt(int displayMask, POINT point);
  // Whether clicks are told to the host (-1802) before their command goes out.
  BOOL ClickNotifies();
  // The default handling of a client mouse message at a skin point; 0.
  LRESULT ClientMouseMsg(UINT message, int x, int y);
  // Posts action 4 unless redraw is held.
  void PostRedraw();
  // Marks the whole area dirty (flags 0x1 and 0x20) with one more pending invalidation.
  void AddWholeDirty();
  // Adds a changed skin rectangle to the dirty area (empty: the whole area).
  void AddDirty(const RECT& changed);
  // Layout bits 2, 4 and 8, the layout band reset and one more pending layout.
  void AddStateLayout(DWORD bits);
  // What a realize pass changed becomes the dirty area: 0 when nothing changed.
  int TakeRealized(const RECT& changed, BOOL post);
  // Both corners of a rectangle through one point conversion.
  void ConvertCorners(RECT* rect, BOOL (CQVSWndPxy::*convert)(POINT*));
  // Both corners of a skin rectangle through SkinToWindow and then a window conversion.
  void SkinCornersTo(RECT* rect, BOOL (CQVSWndPxy::*toTarget)(POINT*));
  // A rectangle less the content margins (both bars, adjusted).
  void DeflateByMargins(RECT* rect, BOOL withBars = TRUE);
  // The next vertical band of the visible rectangle to lay out or draw in a
  // banded mode: grows *band (all -1: none yet) and sets *part to the new
  // part; false when the band already covers the visible rectangle.
  static bool NextBand(RECT* band, const RECT& visible, RECT* part);

  CQVSSet* m_pSet;
  CQVSCtrlInst* m_pInstance = nullptr;
  CQVSWndPanel* m_pPanel = nullptr;
  DWORD m_dwFlags = QVS_PXYF_GEOMETRY;
  UINT m_nPressedCmd = 0;
  UINT m_nPressedItem = 0;
  // The element holding the pressed command, known by address only (it may
  // go before the release): the release must land on it. All lines of a
  // list share their buttons' command; the element tells them apart.
  CQVSDrawElementInst* m_pPressedElement = nullptr;
  bool m_bPressCancelled = false;
  DWORD m_dwDrawBits = 7;
  RECT m_rcDirty{};
  WORD m_nPendingInvalidations = 0;
  int m_nDrawGeneration = 1;
  int m_nDrawMode = 0;
  RECT m_rcDrawnBand{-1, -1, -1, -1};
  DWORD m_dwHoverTick = 0;
  DWORD m_dwMouseBits = 0;
  DWORD m_dwStateBits = 0;
  DWORD m_dwLayoutBits = 0;
  WORD m_nPendingLayouts = 0;
  int m_nLayoutMode = 0;
  RECT m_rcLayoutBand{-1, -1, -1, -1};
  WORD m_nContentChanges = 0;
  CQVMemDC m_memDC;
  WORD m_nDraws = 0;
  RECT m_rcPresented{};
  RECT m_rcMemory{};
  UINT m_nTimerBase = QVS_TIMER_BASE;
  UINT m_nNextUserTimer = QVS_TIMER_BASE + QVS_TIMER_USER;
  int m_nPendingAction3 = 0;
  int m_nPendingAction0 = 0;
  DWORD m_dwAction0Bits = 0;
  int m_nCaptureCount = 0;
  CQVString m_strPxyId;
  CQVString m_strHostPath;
  QvsScriptObjectPtr<CQVSDispPxy> m_pDisp;
  HWND m_hwndNotify = nullptr;
  UINT m_nRegistryId = 0;
  std::deque<std::unique_ptr<tagQVSPXYACTION>> m_postedRecords;
  BOOL m_bDestroying = FALSE;  // the base destructor runs: the timer calls are gone
};

// The proxy an instance tree draws for: every host of a tree is one.
inline CQVSWndPxy* QvsPxyOf(CQVSInstHost* host) { return static_cast<CQVSWndPxy*>(host); }

// Registry enrolment of a proxy (its constructor and destructor): a fresh id, never reused.
UINT QvsEnrolPxy(CQVSWndPxy* proxy);
void QvsLeavePxy(UINT id);
// SM_CXVSCROLL as read when the library was loaded.
extern const int g_nQvsVScrollWidth;

// The live-proxy registry: every proxy registers on construction and leaves
// on destruction; action messages name proxies by these ids.
CQVSWndPxy* QvsFindLivePxy(UINT id);
// The live proxy at an address a host gave back as a control handle, or null
// for anything else (a freed proxy, a made-up value).
CQVSWndPxy* QvsLivePxyAt(const void* handle);
// The window proxy (not windowless) bound to a window, or null.
CQVSWndPxy* QvsFindPxyByHwnd(HWND hwnd);
// Handles QVS_MSG_PXYACT and QVS_MSG_PXYSYNCACT for a window: TRUE when the
// message is one of them (an action for a proxy that is gone, or that belongs
// to another window, is dropped with its record).
BOOL QvsHandlePxyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
