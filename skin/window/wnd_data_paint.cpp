// The window data's painting from the proxy's memory image: frame, client,
// background, transparent children, the owner-drawn menu bar. Nothing here
// draws elements: the proxy's image is copied wherever the window shows.
#include "platform/ui/controls/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"

namespace {

// Kinds whose frame the engine paints itself, and whose client the panel draws.
bool PaintsFrame(int type) {
  switch (type) {
    case QVS_TYPE_OTHER:
    case QVS_TYPE_BUTTON:
    case QVS_TYPE_COMBOBOX:
    case QVS_TYPE_DIALOG:
    case QVS_TYPE_EDIT:
    case QVS_TYPE_STATIC: return true;
    default: return false;
  }
}

// Combo boxes and edits are in PaintsFrame but missing here: OnPaint returns FALSE for them
// instead of going to the panel, and OnEraseBkgnd copies the skin image under them.
bool PaintsClient(int type) {
  return type == QVS_TYPE_OTHER || type == QVS_TYPE_BUTTON || type == QVS_TYPE_DIALOG ||
         type == QVS_TYPE_STATIC;
}

// The window rectangle and the client rectangle, both in screen coordinates.
void ScreenRects(HWND hwnd, RECT* window, RECT* client) {
  GetWindowRect(hwnd, window);
  GetClientRect(hwnd, client);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(client), 2);
}

// The shared menu font selected, a transparent background; both undone on leaving.
class MenuTextScope {
 public:
  explicit MenuTextScope(HDC dc) : m_dc(dc) {
    m_mode = SetBkMode(dc, TRANSPARENT);
    HFONT font = QVSCreateDefaultFont();
    if (font) m_previous = SelectObject(dc, font);
  }
  // The font is deselected but not deleted, since it is shared with other callers. m_previous
  // stays null when no font was selected, and then there is nothing to put back.
  ~MenuTextScope() {
    if (m_previous) SelectObject(m_dc, m_previous);
    SetBkMode(m_dc, m_mode);
  }
  MenuTextScope(const MenuTextScope&) = delete;
  MenuTextScope& operator=(const MenuTextScope&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_previous = nullptr;
  int m_mode = 0;
};

// LineTo leaves out its end pixel and the next line starts on it, so the four lines meet without
// gaps or overlap. For a rectangle 0,0,10,5 the light pen covers (0,4) up to (0,0) and on to
// (8,0); the dark pen takes (9,0) down to (9,4) and back to (1,4).
void DrawFrame3D(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  HPEN light = CreatePen(PS_SOLID, 1, topLeft);
  HPEN dark = CreatePen(PS_SOLID, 1, bottomRight);
  HGDIOBJ previous = SelectObject(dc, light);
  MoveToEx(dc, r.left, r.bottom - 1, nullptr);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  SelectObject(dc, dark);
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  // The old pen goes back first, because a pen must not be deleted while it is selected into a DC.
  SelectObject(dc, previous);
  DeleteObject(light);
  DeleteObject(dark);
}

}  // namespace

// TRUE means the message is dealt with here; iconic windows and kinds outside PaintsFrame get
// FALSE. wParam is passed on as the update region, which RedrawFrame knows how to read.
BOOL CQVSWndData::OnNcPaint(WPARAM wParam, LPARAM, LRESULT* result) {
  if (IsIconic(m_hWnd)) return FALSE;
  const int type = GetCtrlType();
  if (type == QVS_TYPE_TOOLBAR) return TRUE;  // a tool bar draws no frame
  if (!PaintsFrame(type)) return FALSE;
  RedrawFrame(0, static_cast<LONG_PTR>(wParam));
  *result = 0;
  SetDialogResult(0);
  return TRUE;
}

// Works in one of two ways. With useRedrawWindow set it just invalidates the frame, so the
// painting comes later as a message; otherwise it paints at once, limited to the region in value.
// Returns 0 when the window has no frame or nothing was painted.
int CQVSWndData::RedrawFrame(int useRedrawWindow, LONG_PTR value) {
  RECT window{}, client{};
  ScreenRects(m_hWnd, &window, &client);
  if (EqualRect(&window, &client)) return 0;
  if (useRedrawWindow) {
    // The frame in client coordinates, as RedrawWindow takes its region.
    HRGN frame = CreateRectRgn(window.left - client.left, window.top - client.top, window.right - client.left,
                               window.bottom - client.top);
    // With the window at 100,100-500,400 and its client at 108,130-492,392, the frame region is
    // -8,-30,392,270 and the part cut out of it is 0,0,384,262.
    HRGN inner = CreateRectRgn(0, 0, client.right - client.left, client.bottom - client.top);
    CombineRgn(frame, frame, inner, RGN_DIFF);
    RedrawWindow(m_hWnd, nullptr, frame, RDW_FRAME | RDW_INVALIDATE);
    DeleteObject(inner);
    DeleteObject(frame);
    return 1;
  }
  HRGN update = CreateRectRgnIndirect(&window);
  if (!update) return 0;
  // As in WM_NCPAINT, 1 stands for the whole window, and 0 is read the same way, so the window
  // rectangle stays. Anything else is a region handle in screen coordinates; it is copied because
  // the caller keeps its own region.
  if (value != 0 && value != 1) CombineRgn(update, reinterpret_cast<HRGN>(value), nullptr, RGN_COPY);
  HRGN inner = CreateRectRgnIndirect(&client);
  const int kind = CombineRgn(update, update, inner, RGN_DIFF);
  DeleteObject(inner);
  int painted = 0;
  // An update that lies wholly inside the client leaves nothing once the client is cut out, and
  // then no DC is fetched.
  if (kind != ERROR && kind != NULLREGION) painted = PaintNonClient(update);
  DeleteObject(update);
  return painted;
}

int CQVSWndData::PaintNonClient(HRGN region) {
  // Nonzero draw bits mean the memory image is out of date. It is redrawn before any copying, and
  // nothing is painted if that fails.
  if (m_dwDrawBits && !DrawMemory()) return 0;
  // The DC takes the clip region it is given: it gets a copy.
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  if (!clip) return 0;
  CombineRgn(clip, region, nullptr, RGN_COPY);
  HDC dc = GetDCEx(m_hWnd, clip, DCX_WINDOW | DCX_INTERSECTRGN);
  if (!dc) {
    // The clip copy is still ours only when GetDCEx fails. After a success the system owns it, so
    // the path below must not delete it.
    DeleteObject(clip);
    return 0;
  }
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  POINT origin{0, 0};
  WindowToSkinPoint(&origin);
  const int cx = window.right - window.left, cy = window.bottom - window.top;
  // The whole window is copied, client included; the DC's clip region is what keeps the copy to
  // the frame.
  const int painted = BlitMemory(dc, 0, 0, cx, cy, origin.x, origin.y, cx, cy);
  // The captions come after the image, which would otherwise cover them.
  DrawMenuBarText(dc);
  ReleaseDC(m_hWnd, dc);
  return painted;
}

void CQVSWndData::DrawMenuBarText(HDC windowDC) {
  // For a child window GetMenu gives back the control id rather than a menu, so children are ruled
  // out first.
  if (IsChildWindow() || !GetMenu(m_hWnd)) return;
  MENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  if (!GetMenuBarInfo(m_hWnd, OBJID_MENU, 0, &bar) || !bar.hMenu) return;
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  MenuTextScope scope(windowDC);
  const int count = GetMenuItemCount(bar.hMenu);
  wchar_t text[1025];
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    if (!GetMenuItemInfoW(bar.hMenu, static_cast<UINT>(i), TRUE, &info) || (info.fType & MFT_SEPARATOR))
      continue;
    MENUBARINFO item{};
    item.cbSize = sizeof item;
    // GetMenuBarInfo counts items from 1 and uses 0 for the bar itself, while the menu functions
    // count positions from 0. The item at position 0 is therefore asked for as 1.
    if (!GetMenuBarInfo(m_hWnd, OBJID_MENU, i + 1, &item)) continue;
    const int length = GetMenuStringW(bar.hMenu, static_cast<UINT>(i), text, 1025, MF_BYPOSITION);
    if (length <= 0) continue;
    RECT r = item.rcBar;
    // rcBar is in screen coordinates, but a window DC has its origin at the window's top left
    // corner.
    OffsetRect(&r, -window.left, -window.top);
    DrawTextW(windowDC, text, length, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
}

void CQVSWndData::DrawMenuBarItem(const DRAWITEMSTRUCT* item) {
  if (!item || !item->hDC) return;
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE;
  // For menu items the system passes the menu handle in hwndItem, not a window.
  HMENU menu = reinterpret_cast<HMENU>(item->hwndItem);
  if (menu && GetMenuItemInfoW(menu, item->itemID, FALSE, &info) && (info.fType & MFT_SEPARATOR)) return;
  RECT r = item->rcItem;
  POINT origin{r.left, r.top};
  WindowToSkinPoint(&origin);
  // The skin under the item is copied again first, which wipes the caption and the 3D frame left
  // from the item's previous state.
  BlitMemory(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, origin.x, origin.y,
             r.right - r.left, r.bottom - r.top);
  wchar_t text[1024];
  const int length = menu ? GetMenuStringW(menu, item->itemID, text, 1024, MF_BYCOMMAND) : 0;
  if (length > 0) {
    MenuTextScope scope(item->hDC);
    RECT textRect = r;
    DrawTextW(item->hDC, text, length, &textRect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  // Selected is tested before hot, so an item with both states looks pressed: shadow at the top
  // left, light at the bottom right. The hot look swaps the two colours.
  if (item->itemState & ODS_SELECTED)
    DrawFrame3D(item->hDC, r, g_clrQvsMenu3DShadow, g_clrQvsMenu3DLight);
  else if (item->itemState & ODS_HOTLIGHT)
    DrawFrame3D(item->hDC, r, g_clrQvsMenu3DLight, g_clrQvsMenu3DShadow);
}

BOOL CQVSWndData::OnMeasureMenuItem(MEASUREITEMSTRUCT* item, LRESULT* result) {
  // The item data packs the bar item's size: height in bits 0-7, extra
  // width in bits 8-15 (only with a height), width in bits 16-31.
  const ULONG_PTR data = item->itemData;
  item->itemHeight = static_cast<UINT>(data & 0xFF);
  item->itemWidth = static_cast<UINT>((data >> 16) & 0xFFFF);
  // Data 0x00500A14 gives height 0x14 = 20 and width 0x50 = 80 plus 0x0A = 10, so 90. With
  // 0x00500A00 the height is 0 and the width stays 80.
  if (item->itemHeight) item->itemWidth += static_cast<UINT>((data >> 8) & 0xFF);
  *result = 1;
  SetDialogResult(1);
  return TRUE;
}

BOOL CQVSWndData::OnPaint(WPARAM, LPARAM, LRESULT* result) {
  if (IsIconic(m_hWnd)) return FALSE;
  const int type = GetCtrlType();
  if (PaintsClient(type)) return PaintByPanel(result);
  // Done only while the image is out of date, so repeated paints of an unchanged control don't
  // copy it into the parent again. FALSE is still returned afterwards.
  if (type == QVS_TYPE_RICHEDIT && (m_dwExStyle & WS_EX_TRANSPARENT) && m_dwDrawBits) CopyToParentImage();
  return FALSE;
}

BOOL CQVSWndData::PaintByPanel(LRESULT* result) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint are needed even when there is no panel: they validate the update
  // region, and without that WM_PAINT would keep coming back.
  HDC dc = BeginPaint(m_hWnd, &ps);
  // The skin image itself arrives through the proxy's deferred update.
  if (dc && m_pPanel) m_pPanel->DrawClient(dc);
  EndPaint(m_hWnd, &ps);
  *result = 0;
  SetDialogResult(0);
  return TRUE;
}

BOOL CQVSWndData::OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT*) {
  if (IsIconic(m_hWnd)) return FALSE;
  HDC dc = reinterpret_cast<HDC>(wParam);
  // Our own image asks for its background: nothing to draw under it.
  if (dc && dc == m_memDC.GetSafeHdc()) return TRUE;
  // DrawParentBackground puts the asking child's handle in lParam. Without one, the window is
  // looked up from the DC; a memory DC belongs to no window, so it takes the branch for other
  // windows.
  HWND window = lParam ? reinterpret_cast<HWND>(lParam) : WindowFromDC(dc);
  if (window == m_hWnd) {
    // Kinds drawn by the panel get nothing here, yet the message still counts as handled, so the
    // background isn't erased.
    if (!PaintsClient(GetCtrlType())) PaintClient(dc, 1);
  } else {
    // A transparent child asks for what lies under it.
    PaintClient(dc, 0);
  }
  SetDialogResult(1);
  return TRUE;
}

// A null dc means the window's own client DC, fetched and released here. With clip set, the
// painting is also held to the window region, and SaveDC and RestoreDC keep that clip from
// outliving the call.
int CQVSWndData::PaintClient(HDC dc, int clip) {
  if (!IsWindowVisible(m_hWnd)) return 0;
  HDC target = dc ? dc : GetDC(m_hWnd);
  if (!target) return 0;
  const int saved = clip ? SaveDC(target) : 0;
  if (clip) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (region && GetWindowRgn(m_hWnd, region) != ERROR) {
      POINT origin{0, 0};
      ClientToWindow(&origin);
      // The window region counts from the window's corner, the client DC from the client's. If the
      // client starts at 8,30 in the window, the region moves by -8,-30.
      OffsetRgn(region, -origin.x, -origin.y);
      SelectClipRgn(target, region);
    }
    // SelectClipRgn works on a copy, so the region remains ours to delete.
    if (region) DeleteObject(region);
  }
  const int painted = CQVSWin32Pxy::PaintClient(target, clip);
  if (saved) RestoreDC(target, saved);
  if (!dc) ReleaseDC(m_hWnd, target);
  return painted;
}

int CQVSWndData::PaintWindow(HDC dc, int flag) {
  if (dc) return CQVSWin32Pxy::PaintWindow(dc, flag);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  HRGN clip = nullptr;
  if (region && GetWindowRgn(m_hWnd, region) != ERROR) {
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    OffsetRgn(region, window.left, window.top);  // the DC takes it in screen coordinates
    // From here the region goes to GetDCEx, which owns it on success; it is deleted below only if
    // no DC comes back. A window without a region is painted unclipped.
    clip = region;
  } else if (region) {
    DeleteObject(region);
  }
  HDC windowDC = GetDCEx(m_hWnd, clip, DCX_WINDOW | (clip ? DCX_INTERSECTRGN : 0));
  if (!windowDC) {
    if (clip) DeleteObject(clip);
    return 0;
  }
  const int painted = CQVSWin32Pxy::PaintWindow(windowDC, flag);
  ReleaseDC(m_hWnd, windowDC);
  return painted;
}

int CQVSWndData::DrawMemory() {
  const int drawn = CQVSWin32Pxy::DrawMemory();
  // The pattern brush was made from the previous image. Dropping it here makes GetBackgroundBrush
  // build a new one on its next call.
  if (drawn && m_hBackgroundBrush) {
    DeleteObject(m_hBackgroundBrush);
    m_hBackgroundBrush = nullptr;
  }
  return drawn;
}

int CQVSWndData::DrawBackground() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (!ctrl) return 0;
  if (!ctrl->m_bTransparent) {
    HDC mdc = m_memDC.GetSafeHdc();
    if (!mdc) return 0;
    const COLORREF previous = SetBkColor(mdc, ctrl->m_ctlBkColor.GetColor());
    // With ETO_OPAQUE and no text, ExtTextOutW simply fills the rectangle with the background
    // colour, without a brush to create and delete.
    ExtTextOutW(mdc, 0, 0, ETO_OPAQUE, &m_rcMemory, nullptr, 0, nullptr);
    SetBkColor(mdc, previous);
    return 1;
  }
  if (IsChildWindow()) return DrawParentBackground();
  return 0;  // a transparent top-level window has no background
}

int CQVSWndData::DrawParentBackground() {
  HWND parent = GetParent(m_hWnd);
  HDC mdc = m_memDC.GetSafeHdc();
  if (!parent || !mdc) return 0;
  UINT message = 0;
  if (GetCtlColorMessage(&message)) {
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, message, reinterpret_cast<WPARAM>(mdc), reinterpret_cast<LPARAM>(m_hWnd)));
    if (!brush) return 0;
    // The brush belongs to the parent and is not deleted. A parent answering through OnCtlColorMsg
    // may already have painted into mdc and returned the null brush, in which case this fill
    // changes nothing.
    FillRect(mdc, &m_rcMemory, brush);
    return 1;
  }
  // The parent's client origin, as this image's pixels see it.
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  POINT parentOrigin{0, 0};
  ClientToScreen(parent, &parentOrigin);
  POINT previous{};
  GetViewportOrgEx(mdc, &previous);
  // With the window at 150,140, the parent's client origin at 100,100 and a memory rectangle
  // starting at 0,0, the origin becomes -50,-40. What the parent draws at its 50,40 then lands on
  // this image's first pixel.
  SetViewportOrgEx(mdc, parentOrigin.x - window.left - m_rcMemory.left,
                   parentOrigin.y - window.top - m_rcMemory.top, nullptr);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(mdc), reinterpret_cast<LPARAM>(m_hWnd));
  SetViewportOrgEx(mdc, previous.x, previous.y, nullptr);
  return 1;
}

BOOL CQVSWndData::OnCtlColorMsg(UINT message, HDC dc, HWND child, LRESULT* result) {
  if (!dc || !child) return FALSE;
  auto* data = dynamic_cast<CQVSWndData*>(g_qvsWndMang.FindPxy(child));
  if (!data) return FALSE;
  // The child's own answer comes first; the skin background below is used only when it declines.
  if (data->OnCtlColor(this, message, dc, child, result)) return TRUE;
  *result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  // A transparent child filling its own memory image needs what lies beneath it, so it gets this
  // window's picture. For any other DC the child's own client image is painted.
  if (data->IsTransparent() && dc == data->GetMemoryDC().GetSafeHdc())
    CopyParentImageTo(child, dc);
  else
    data->PaintClient(dc, 1);
  return TRUE;
}

void CQVSWndData::CopyParentImageTo(HWND child, HDC dc) {
  if (m_dwDrawBits && !DrawMemory()) return;
  RECT mine{}, theirs{};
  GetWindowRect(m_hWnd, &mine);
  GetWindowRect(child, &theirs);
  POINT at{theirs.left - mine.left, theirs.top - mine.top};
  WindowToSkinPoint(&at);
  const int cx = theirs.right - theirs.left, cy = theirs.bottom - theirs.top;
  BlitMemory(dc, 0, 0, cx, cy, at.x, at.y, cx, cy);
}

void CQVSWndData::CopyToParentImage() {
  HWND parentWnd = GetParent(m_hWnd);
  CQVSWndPxy* parent = parentWnd ? g_qvsWndMang.FindPxy(parentWnd) : nullptr;
  if (!parent) return;
  // The parent's image is brought up to date before the copy, since redrawing it afterwards would
  // paint over what was copied in.
  if (parent->GetDrawBits()) parent->DrawMemory();
  HDC parentDC = parent->GetMemoryDC().GetSafeHdc();
  if (!parentDC) return;
  if (m_dwDrawBits && !DrawMemory()) return;
  RECT mine{}, theirs{};
  GetWindowRect(m_hWnd, &mine);
  GetWindowRect(parentWnd, &theirs);
  POINT at{mine.left - theirs.left, mine.top - theirs.top};
  parent->WindowToSkinPoint(&at);
  const RECT& parentMemory = parent->GetMemoryRect();
  // Skin coordinates become image pixels by taking off the memory rectangle's corner: at.x 50 in a
  // parent image that starts at 20 is pixel 30.
  BlitMemory(parentDC, at.x - parentMemory.left, at.y - parentMemory.top, m_rcMemory.right - m_rcMemory.left,
             m_rcMemory.bottom - m_rcMemory.top, m_rcMemory.left, m_rcMemory.top,
             m_rcMemory.right - m_rcMemory.left, m_rcMemory.bottom - m_rcMemory.top);
}

// The brush stays owned by this object and is deleted when the image is redrawn or found out of
// date, so callers must neither delete it nor hold on to it.
HBRUSH CQVSWndData::GetBackgroundBrush(HDC reference) {
  if (m_hBackgroundBrush && m_dwDrawBits) {
    DeleteObject(m_hBackgroundBrush);
    m_hBackgroundBrush = nullptr;
  }
  if (m_hBackgroundBrush) return m_hBackgroundBrush;
  RECT client{};
  GetClientRect(m_hWnd, &client);
  CQVMemDC scratch;
  if (!scratch.Create(reference, client.right, client.bottom)) return nullptr;
  // The base class is called directly, which bypasses the visibility test and the window region
  // clip of this class's PaintClient.
  CQVSWin32Pxy::PaintClient(scratch.GetSafeHdc(), 0);
  m_hBackgroundBrush = CreatePatternBrush(scratch.GetBitmap());
  return m_hBackgroundBrush;
}

void CQVSWndData::OnPxyPresent() {
  if (m_nDraws) m_nDraws = 0;
  const bool whole = (m_dwFlags & QVS_PXYF_SHOWWHOLE) != 0;
  // Null stands for the whole window. Otherwise this points at the member itself, so m_rcPresented
  // may be emptied only after the children and the panel have used it.
  const RECT* pending = whole ? nullptr : &m_rcPresented;
  for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(child);
    if (proxy) {
      proxy->PresentToParent(this, pending);
      continue;
    }
    if (!whole) {
      RECT r{};
      GetWindowRect(child, &r);
      ConvertCorners(&r, &CQVSWndPxy::ScreenToWindow);
      WindowToSkin(&r);
      RECT meet{};
      if (!IntersectRect(&meet, &r, pending)) continue;
    }
    // Nothing moves or changes size; SWP_FRAMECHANGED makes the child work out its frame again.
    // Children without a proxy that lie outside the presented area are skipped above.
    SetWindowPos(child, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  if (m_pPanel) m_pPanel->PresentWndless(pending);
  SetRectEmpty(&m_rcPresented);
  m_dwFlags &= ~QVS_PXYF_SHOWWHOLE;
}

void CQVSWndData::PresentToParent(CQVSWndPxy* parent, const RECT* rect) {
  // An opaque window doesn't show its parent's image, so a change there doesn't concern it.
  if (!IsTransparent() || !parent) return;
  if (rect) {
    RECT mine{}, theirs{};
    GetWindowRect(m_hWnd, &mine);
    parent->GetPxyWindowRect(&theirs);
    RECT r{mine.left - theirs.left, mine.top - theirs.top, mine.right - theirs.left,
           mine.bottom - theirs.top};
    parent->WindowToSkin(&r);
    RECT meet{};
    if (!IntersectRect(&meet, &r, rect)) return;
  }
  // Reached when the parent presented everything or when the changed part overlaps this window,
  // both rectangles being in the parent's skin coordinates.
  RequestFullRelayout();
}
