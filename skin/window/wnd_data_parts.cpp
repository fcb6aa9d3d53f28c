// The window data's part rectangles (frame and standard scroll bars), its
// window region and the size limits it reports.
#include <algorithm>

#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"

namespace {

// GetPartRect returns this when the base class accepts the name but the part is neither the border
// nor a scroll bar part.
constexpr int kUnknownPart = 15;

// One part of a standard scroll bar, in screen coordinates, along its long
// axis: [lo, hi) replaces the bar's extent there.
bool BarPart(HWND hwnd, bool horizontal, int part, RECT* out) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(hwnd, horizontal ? OBJID_HSCROLL : OBJID_VSCROLL, &info)) return false;
  RECT bar = info.rcScrollBar;
  // lo and hi refer into bar, so the cases below change the rectangle itself and leave the extent
  // across the bar alone. start and end keep the original values.
  LONG& lo = horizontal ? bar.left : bar.top;
  LONG& hi = horizontal ? bar.right : bar.bottom;
  const LONG start = lo;
  const LONG end = hi;
  const int arrow = info.dxyLineButton > 0 ? info.dxyLineButton
                                           : GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
  switch (part) {
    case 0: break;  // the whole bar
    case 1:         // the back: less one standard arrow at each end
      lo = start + GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
      hi = end - GetSystemMetrics(horizontal ? SM_CXHSCROLL : SM_CYVSCROLL);
      break;
    case 2: hi = start + arrow; break;  // the first arrow
    case 3: lo = end - arrow; break;    // the second arrow
    case 4:                             // the thumb
      // The thumb offsets count from the start of the bar. For a bar from 100 to 300 with arrows
      // of 17 and a thumb from 40 to 70, the thumb is [140, 170) and the second arrow [283, 300).
      lo = start + info.xyThumbTop;
      hi = start + info.xyThumbBottom;
      break;
    default: return false;
  }
  *out = bar;
  return true;
}

// The same part of a skinned bar, from the bars' state: the back is the
// whole bar, the thumb comes from the cached thumb metrics.
bool SkinnedBarPart(HWND hwnd, tagQVSSBSTATE* state, bool horizontal, int part, RECT* out) {
  RECT bar{};
  if (horizontal)
    GetHorzBarRect(hwnd, state, &bar);
  else
    GetVertBarRect(hwnd, state, &bar);
  tagQVSSBBAR& b = horizontal ? state->sbarHorz : state->sbarVert;
  switch (part) {
    case 0:
    case 1: *out = bar; return true;
    case 2: GetArrowRects(b, bar, out, nullptr); return true;
    case 3: GetArrowRects(b, bar, nullptr, out); return true;
    case 4:
      // CalcThumb must run first: it refreshes the cached metrics that SBThumbRect reads.
      CalcThumb(&b, bar);
      *out = SBThumbRect(b, bar);
      return true;
    default: return false;
  }
}

}  // namespace

// The base class resolves the part first, and this method then fills in the rectangle for the
// border and the scroll bars. It works on a copy of the index so that part may be null. Without a
// name, the base class's answer is returned as it is.
int CQVSWndData::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  int index = part ? *part : 0;
  const int code = CQVSWin32Pxy::GetPartRect(&index, cookie, name, rect);
  if (part) *part = index;
  if (code != QVS_OK || !name) return code;

  RECT screen{};
  bool found = false;
  if (index == QVS_PART_BORDER) {
    found = GetWindowRect(m_hWnd, &screen) != FALSE;
  } else if (index >= QVS_PART_HSCROLL && index <= QVS_PART_VSCTHUMB) {
    // The rows must stay in the order of the part constants from QVS_PART_HSCROLL to
    // QVS_PART_VSCTHUMB: both whole bars, then back, arrows and thumb of the horizontal bar, then
    // the same for the vertical one. An offset of 5 gives {true, 4}, the horizontal thumb.
    static const struct {
      bool horizontal;
      int part;
    } kBars[] = {{true, 0}, {false, 0}, {true, 1},  {true, 2},  {true, 3},
                 {true, 4}, {false, 1}, {false, 2}, {false, 3}, {false, 4}};
    const auto& bar = kBars[index - QVS_PART_HSCROLL];
    if (!(bar.horizontal ? HasHScroll() : HasVScroll())) return QVS_OK;  // no such bar: empty
    auto* state = m_pScrollBarState.get();
    // Skinned bars are measured from their own state, but only in mode 2 and once that state
    // exists; otherwise the system's scroll bar is asked.
    found = m_nScrollBarMode == 2 && state ? SkinnedBarPart(m_hWnd, state, bar.horizontal, bar.part, &screen)
                                           : BarPart(m_hWnd, bar.horizontal, bar.part, &screen);
  } else {
    return kUnknownPart;
  }
  // A rectangle that can't be had is not an error: the caller gets QVS_OK, and rect keeps what the
  // base class left in it.
  if (!found) return QVS_OK;
  ScreenToSkin(reinterpret_cast<int*>(&screen.left), reinterpret_cast<int*>(&screen.top));
  ScreenToSkin(reinterpret_cast<int*>(&screen.right), reinterpret_cast<int*>(&screen.bottom));
  *rect = screen;
  return QVS_OK;
}

int CQVSWndData::UpdateWindowRegion(BOOL redraw) {
  if (!m_hWnd || !IsWindowVisible(m_hWnd)) return 0;
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  HRGN region = CreateRectRgn(0, 0, width, height);
  if (!region) return 0;
  // Without an instance, or when it combines no region, the window keeps whatever region it had.
  if (!m_pInstance || !m_pInstance->CombineWindowRegion(region, m_memDC, width, height)) {
    DeleteObject(region);
    return 0;
  }
  // Once SetWindowRgn succeeds the system owns the region, so it is deleted here only on failure.
  if (!SetWindowRgn(m_hWnd, region, redraw)) {
    DeleteObject(region);
    return 1;
  }
  SetPropW(m_hWnd, QVS_PROP_APPLYRGN, reinterpret_cast<HANDLE>(1));
  // Where a child's new region leaves out part of its rectangle, the parent shows through, so the
  // parent has to repaint that area.
  if (IsChildWindow()) {
    HWND parent = GetParent(m_hWnd);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&window), 2);
    InvalidateRect(parent, &window, FALSE);
  }
  return 1;
}

void CQVSWndData::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (!info || !m_pInstance) return;
  POINT& min = info->ptMinTrackSize;
  // The skin can raise the minimum but not lower it: with 136 already set, a skin minimum of 300
  // gives 300, and one of 100 leaves 136.
  min.x = std::max<LONG>(min.x, m_pInstance->GetMinWidth());
  min.y = std::max<LONG>(min.y, m_pInstance->GetMinHeight());
  // A maximum of 0 or less means the skin sets no limit; a positive one replaces the value already
  // there.
  if (m_pInstance->GetMaxWidth() > 0) info->ptMaxTrackSize.x = m_pInstance->GetMaxWidth();
  if (m_pInstance->GetMaxHeight() > 0) info->ptMaxTrackSize.y = m_pInstance->GetMaxHeight();
  // min refers into info, so capping it here changes what the window receives. The cap comes after
  // the skin's minimum is merged and so covers both sources.
  if (min.x > QVS_MAX_MIN_TRACK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndData::OnGetMinMaxInfo", __LINE__,
                   L"invalid min width:cx=%d,limit=%d\n", static_cast<int>(min.x), QVS_MAX_MIN_TRACK);
    min.x = QVS_MAX_MIN_TRACK;
  }
  if (min.y > QVS_MAX_MIN_TRACK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndData::OnGetMinMaxInfo", __LINE__,
                   L"invalid min height:cy=%d,limit=%d\n", static_cast<int>(min.y), QVS_MAX_MIN_TRACK);
    min.y = QVS_MAX_MIN_TRACK;
  }
}
