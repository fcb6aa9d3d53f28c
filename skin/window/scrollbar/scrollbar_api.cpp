// The replaced scroll-bar functions on a window with skinned bars, and
// attaching and detaching the bars' state. A window without a state, SB_CTL
// and bar values the functions do not name go to the table's originals.
// Everything here runs on the window's thread (scrollbar_hooks.cpp sends
// calls from other threads there), so the state is never shared.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "skin/window/scrollbar/scrollbar_hooks.h"
#include "skin/window/scrollbar/skin_scrollbar.h"

namespace {

const ui::ScrollBarFunctions& Originals() { return QvsOriginalScrollBarFunctions(); }

// The bar of a state that SB_HORZ/SB_VERT names; null for any other value.
tagQVSSBBAR* BarOf(tagQVSSBSTATE* state, int bar) {
  if (state == nullptr) return nullptr;
  if (bar == SB_HORZ) return &state->sbarHorz;
  if (bar == SB_VERT) return &state->sbarVert;
  return nullptr;
}

tagQVSSBBAR* StateBar(HWND hwnd, int bar) { return BarOf(SBGetState(hwnd), bar); }

void RedrawFrame(HWND hwnd, BOOL frameChanged) {
  if (auto redraw = QvsGetScrollBarCallbacks().redrawFrame) redraw(hwnd, frameChanged);
}

// A position raised to nMin, then lowered to the last one a page can reach.
// A page of 0 ends at nMax, as a page of 1 does.
int ClampPos(const SCROLLINFO& si, int pos) {
  const int64_t page = std::max<int64_t>(static_cast<int64_t>(si.nPage) - 1, 0);
  const int64_t raised = std::max<int64_t>(pos, si.nMin);
  return static_cast<int>(std::min<int64_t>(raised, si.nMax - page));
}

// The page as stored: never above the range nMax - nMin + 1 (never below 0).
UINT ClampPage(const SCROLLINFO& si, UINT page) {
  const int64_t range = static_cast<int64_t>(si.nMax) - si.nMin + 1;
  return static_cast<UINT>(std::max<int64_t>(std::min<int64_t>(page, range), 0));
}

// Whether a bar with these numbers should be on the window.
bool WantsBar(const SCROLLINFO& si, UINT mask) {
  if (mask & SIF_DISABLENOSCROLL) return true;
  return static_cast<UINT>(si.nMax) >= si.nPage && !(si.nPage == 0 && si.nMax == 0) && si.nMin < si.nMax;
}

}  // namespace

BOOL AttachSkinScrollBars(HWND hwnd) {
  if (SBGetState(hwnd) != nullptr) return FALSE;
  auto made = std::make_unique<tagQVSSBSTATE>();
  tagQVSSBSTATE* state = made.get();  // kept by the window's data once handed over
  // The window has no state yet: the layer answers with the bars as they are.
  for (tagQVSSBBAR* bar : {&state->sbarHorz, &state->sbarVert}) {
    bar->scrollInfo.cbSize = sizeof(SCROLLINFO);
    bar->scrollInfo.fMask = SIF_ALL;
    if (Originals().getScrollInfo)
      Originals().getScrollInfo(hwnd, bar == &state->sbarHorz ? SB_HORZ : SB_VERT, &bar->scrollInfo);
    bar->scrollInfo.cbSize = sizeof(SCROLLINFO);
  }
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  state->fLeftScrollbar = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
  const auto setState = QvsGetScrollBarCallbacks().setState;
  if (setState == nullptr || !setState(hwnd, std::move(made))) return FALSE;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  state->sbarHorz.nBarType = 0;
  state->sbarVert.nBarType = 1;
  for (tagQVSSBBAR* bar : {&state->sbarHorz, &state->sbarVert}) {
    const DWORD bit = bar->nBarType == 0 ? WS_HSCROLL : WS_VSCROLL;
    if (style & bit) bar->fScrollFlags |= QVS_SB_ENABLED;
    bar->nArrowLength = -1;
    bar->nBarSize = -1;
    bar->nThumbStale = 1;
    bar->nRectStale = 1;
    bar->nMinThumbSize = 6;
  }
  RedrawFrame(hwnd, TRUE);
  return TRUE;
}

// The numbers go back to the layer, whose bars take over where the skinned
// ones were. Only bars the window shows, and without changing whether it
// shows them (SIF_DISABLENOSCROLL), so the frame stays as it is.
static void HandBackToLayer(HWND hwnd, const tagQVSSBSTATE& state) {
  if (Originals().setScrollInfo == nullptr) return;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  for (int which : {SB_HORZ, SB_VERT}) {
    if (!(style & (which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL))) continue;
    SCROLLINFO si = (which == SB_HORZ ? state.sbarHorz : state.sbarVert).scrollInfo;
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    Originals().setScrollInfo(hwnd, which, &si, FALSE);
  }
}

HRESULT DetachSkinScrollBars(HWND hwnd) {
  tagQVSSBSTATE* state = SBGetState(hwnd);
  if (state == nullptr) return E_FAIL;
  // A press held on the bars ends with them; left behind it would keep the
  // capture and the repeat timer, and hold off every other press.
  ScrollBarDropTracking(hwnd);
  HandBackToLayer(hwnd, *state);
  // The window's data frees the state.
  if (auto setState = QvsGetScrollBarCallbacks().setState) setState(hwnd, nullptr);
  RedrawFrame(hwnd, TRUE);
  return S_OK;
}

BOOL SkinEnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  tagQVSSBSTATE* state = SBGetState(hwnd);
  if (state == nullptr || (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)) {
    return Originals().enableScrollBar ? Originals().enableScrollBar(hwnd, bar, arrows) : FALSE;
  }
  auto store = [arrows](tagQVSSBBAR* b) {
    const UINT before = b->fScrollFlags;
    b->fScrollFlags = (before & ~QVS_SB_ARROWS_MASK) | (arrows & QVS_SB_ARROWS_MASK);
    return b->fScrollFlags != before;
  };
  if (bar == SB_BOTH) {
    const bool horz = store(&state->sbarHorz);
    const bool vert = store(&state->sbarVert);
    return horz && vert;
  }
  return store(BarOf(state, static_cast<int>(bar)));
}

BOOL SkinGetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  tagQVSSBBAR* b = StateBar(hwnd, bar);
  if (b == nullptr) return Originals().getScrollInfo ? Originals().getScrollInfo(hwnd, bar, info) : FALSE;
  if (info == nullptr) return FALSE;
  const SCROLLINFO& si = b->scrollInfo;
  BOOL filled = FALSE;
  if (info->fMask & SIF_PAGE) {
    info->nPage = si.nPage;
    filled = TRUE;
  }
  if (info->fMask & SIF_POS) {
    info->nPos = si.nPos;
    filled = TRUE;
  }
  if (info->fMask & SIF_TRACKPOS) {
    info->nTrackPos = si.nTrackPos;
    filled = TRUE;
  }
  if (info->fMask & SIF_RANGE) {
    info->nMin = si.nMin;
    info->nMax = si.nMax;
    filled = TRUE;
  }
  return filled;
}

int SkinGetScrollPos(HWND hwnd, int bar) {
  tagQVSSBBAR* b = StateBar(hwnd, bar);
  if (b == nullptr) return Originals().getScrollPos ? Originals().getScrollPos(hwnd, bar) : 0;
  return b->scrollInfo.nPos;
}

BOOL SkinGetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
  tagQVSSBBAR* b = StateBar(hwnd, bar);
  if (b == nullptr) {
    return Originals().getScrollRange ? Originals().getScrollRange(hwnd, bar, minPos, maxPos) : FALSE;
  }
  if (minPos == nullptr || maxPos == nullptr) return FALSE;
  *minPos = b->scrollInfo.nMin;
  *maxPos = b->scrollInfo.nMax;
  return TRUE;
}

int SkinSetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  tagQVSSBSTATE* state = SBGetState(hwnd);
  tagQVSSBBAR* b = BarOf(state, bar);
  if (b == nullptr) return Originals().setScrollInfo ? Originals().setScrollInfo(hwnd, bar, info, redraw) : 0;
  if (info == nullptr) return 0;
  SCROLLINFO& si = b->scrollInfo;
  if (info->fMask & SIF_RANGE) {
    si.nMin = info->nMin;
    si.nMax = info->nMax;
    b->nThumbStale = 1;
  }
  if (info->fMask & SIF_PAGE) {
    si.nPage = ClampPage(si, info->nPage);
    b->nThumbStale = 1;
  }
  if (info->fMask & SIF_POS) {
    si.nPos = ClampPos(si, info->nPos);
    b->nThumbStale = 1;
  }
  const bool wanted = WantsBar(si, info->fMask);
  BOOL frameChanged = FALSE;
  if (wanted != (b->fScrollVisible != FALSE)) {
    SkinShowScrollBar(hwnd, bar, wanted ? TRUE : FALSE);
    frameChanged = TRUE;
  }
  if (redraw && !state->fThumbTracking) RedrawFrame(hwnd, frameChanged);
  return si.nPos;
}

int SkinSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  tagQVSSBSTATE* state = SBGetState(hwnd);
  tagQVSSBBAR* b = BarOf(state, bar);
  if (b == nullptr) return Originals().setScrollPos ? Originals().setScrollPos(hwnd, bar, pos, redraw) : 0;
  const int previous = b->scrollInfo.nPos;
  b->scrollInfo.nPos = ClampPos(b->scrollInfo, pos);
  b->nThumbStale = 1;
  if (redraw && !state->fThumbTracking) RedrawFrame(hwnd, FALSE);
  return previous;
}

BOOL SkinSetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  tagQVSSBSTATE* state = SBGetState(hwnd);
  tagQVSSBBAR* b = BarOf(state, bar);
  if (b == nullptr) {
    return Originals().setScrollRange ? Originals().setScrollRange(hwnd, bar, minPos, maxPos, redraw) : FALSE;
  }
  // A dragged thumb keeps the range it started with.
  if (state->fThumbTracking) return b->scrollInfo.nPos;
  b->scrollInfo.nMin = minPos;
  b->scrollInfo.nMax = maxPos;
  b->nThumbStale = 1;
  if (redraw) RedrawFrame(hwnd, FALSE);
  return TRUE;
}

BOOL SkinShowScrollBar(HWND hwnd, int bar, BOOL show) {
  tagQVSSBSTATE* state = SBGetState(hwnd);
  if (state == nullptr || (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)) {
    return Originals().showScrollBar ? Originals().showScrollBar(hwnd, bar, show) : FALSE;
  }
  DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  for (int which : {SB_HORZ, SB_VERT}) {
    if (bar != which && bar != SB_BOTH) continue;
    tagQVSSBBAR* b = BarOf(state, which);
    const DWORD bit = which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    if (show) {
      b->fScrollFlags |= QVS_SB_ENABLED;
      style |= bit;
    } else {
      b->fScrollFlags &= ~QVS_SB_ENABLED;
      style &= ~bit;
    }
  }
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style));
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

BOOL SkinGetScrollBarInfo(HWND hwnd, LONG object, PSCROLLBARINFO info) {
  tagQVSSBSTATE* state = SBGetState(hwnd);
  if (state == nullptr || object == OBJID_CLIENT) {
    return Originals().getScrollBarInfo ? Originals().getScrollBarInfo(hwnd, object, info) : FALSE;
  }
  if (info == nullptr || (object != OBJID_HSCROLL && object != OBJID_VSCROLL)) return FALSE;
  const bool horizontal = object == OBJID_HSCROLL;
  tagQVSSBBAR* b = horizontal ? &state->sbarHorz : &state->sbarVert;
  RECT rect{};
  if (horizontal)
    GetHorzBarRect(hwnd, state, &rect);
  else
    GetVertBarRect(hwnd, state, &rect);
  CalcThumb(b, rect);
  const LONG start = horizontal ? rect.left : rect.top;
  info->rcScrollBar = rect;
  info->dxyLineButton = SBArrowLength(*b);
  info->xyThumbTop = b->nThumbPos - start;
  info->xyThumbBottom = b->nThumbPos + b->nThumbSize - start;
  return TRUE;
}
