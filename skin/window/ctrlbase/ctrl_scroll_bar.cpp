// Scroll-bar arithmetic shared by the engine's control windows and windowless controls.
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "skin/ctrlskins/scrollbar_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/window/wnd_pxy.h"

void QvsInitCtrlBar(QVSCTRLBAR* bar) {
  *bar = QVSCTRLBAR{};
  // The vertical bar's system width serves as the thickness of either bar until QvsReadCtrlBarSkin
  // finds a skin value; nMinThumb stays 0 until then.
  bar->nThickness = g_nQvsVScrollWidth;
  bar->nLineStep = 1;
}

int QvsCtrlBarNewPos(const QVSCTRLBAR& bar, int code, int value) {
  const SCROLLINFO& si = bar.si;
  const int page = static_cast<int>(si.nPage);
  switch (code) {
    case SB_LINEUP: return std::max(si.nMin, si.nPos - bar.nLineStep);
    // The limit is nMax itself, with no page taken off: nPos 98 with nMax 100 and a line step of 5
    // gives 100.
    case SB_LINEDOWN: return std::min(si.nMax, si.nPos + bar.nLineStep);
    case SB_PAGEUP: return std::max(si.nMin, si.nPos - page);
    case SB_PAGEDOWN: return std::min(si.nMax, si.nPos + page);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return si.nTrackPos;
    case SB_TOP: return si.nMin;
    case SB_BOTTOM: return si.nMax;
    case QVS_SB_WHEEL: {
      // The division drops part notches towards zero, so a delta of -150 counts as one notch and,
      // with a line step of 3, moves nPos 10 to 13. The 64-bit sum can't overflow before the
      // clamp.
      const long long moved =
          static_cast<long long>(si.nPos) - static_cast<long long>(value / 120) * bar.nLineStep;
      // std::clamp needs a lower bound no higher than the upper one, so a range with nMax below
      // nMin collapses to nMin.
      return static_cast<int>(std::clamp<long long>(moved, si.nMin, std::max(si.nMin, si.nMax)));
    }
    case QVS_SB_SET: return std::clamp(value, si.nMin, std::max(si.nMin, si.nMax));
    default: return si.nPos;
  }
}

// Reads nThickness, so a skin's value must be in the bar first. A vertical area from 0 to 100 with
// thickness 16 gets arrows at 0..16 and 84..100, which leaves a track of 68.
void QvsLayoutCtrlBar(QVSCTRLBAR* bar, const RECT& area, BOOL vertical) {
  bar->rcBar = area;
  const int t = bar->nThickness;
  if (vertical) {
    bar->rcArrow1 = RECT{area.left, area.top, area.right, area.top + t};
    bar->rcArrow2 = RECT{area.left, area.bottom - t, area.right, area.bottom};
  } else {
    bar->rcArrow1 = RECT{area.left, area.top, area.left + t, area.bottom};
    bar->rcArrow2 = RECT{area.right - t, area.top, area.right, area.bottom};
  }
}

void QvsOffsetCtrlBar(QVSCTRLBAR* bar, int dx, int dy) {
  for (RECT* r : {&bar->rcBar, &bar->rcArrow1, &bar->rcArrow2, &bar->rcThumb}) OffsetRect(r, dx, dy);
}

int QvsCtrlBarTrackStart(const QVSCTRLBAR& bar, BOOL vertical) {
  return vertical ? bar.rcArrow1.bottom : bar.rcArrow1.right;
}

int QvsCtrlBarTrackLength(const QVSCTRLBAR& bar, BOOL vertical) {
  const int end = vertical ? bar.rcArrow2.top : bar.rcArrow2.left;
  // In an area shorter than two arrows the arrows overlap: height 20 with thickness 16 gives 4 -
  // 16, and the track counts as 0.
  return std::max(0, end - QvsCtrlBarTrackStart(bar, vertical));
}

int QvsHitTestCtrlBar(const QVSCTRLBAR& bar, BOOL vertical, int x, int y) {
  const POINT point{x, y};
  if (!PtInRect(&bar.rcBar, point)) return 0;
  int code = 0;
  // The order settles overlaps: the first arrow wins over the second, and both win over the thumb.
  if (PtInRect(&bar.rcArrow1, point))
    code = QVS_CBHIT_ARROW1;
  else if (PtInRect(&bar.rcArrow2, point))
    code = QVS_CBHIT_ARROW2;
  else if (PtInRect(&bar.rcThumb, point))
    code = QVS_CBHIT_THUMB;
  else if ((vertical ? y < bar.rcThumb.top : x < bar.rcThumb.left))
    code = QVS_CBHIT_PAGE1;
  else
    code = QVS_CBHIT_PAGE2;
  return vertical ? code | QVS_CBHIT_VERTICAL : code;
}

BOOL QvsReadCtrlBarSkin(CQVSCtrlInst* tree, BOOL vertical, QVSCTRLBAR* bar) {
  CQVSDrawElementInst* part = tree ? tree->FindInstanceByPart(vertical ? L"vscroll" : L"hscroll") : nullptr;
  auto* group = part ? dynamic_cast<CQVSDrawElementGroup*>(part->GetDefinition()) : nullptr;
  CQVSObject* def = group ? group->GetWindowDef() : nullptr;
  auto* info = def && def->GetType() == kQvsTypeScrollBar ? dynamic_cast<CQVSScrollBar*>(def) : nullptr;
  if (info == nullptr) return FALSE;
  const int thickness = vertical ? info->m_width.m_scaled : info->m_height.m_scaled;
  // A skin that gives no size keeps the thickness the bar already had, but still sets the minimum
  // thumb.
  if (thickness > 0) bar->nThickness = thickness;
  bar->nMinThumb = QVS_SKIN_MIN_THUMB;
  return TRUE;
}

int QvsCtrlBarOfPart(int index) {
  if (index == QVS_PART_HSCROLL || (index >= QVS_PART_HSCBACK && index <= QVS_PART_HSCTHUMB)) return 0;
  if (index == QVS_PART_VSCROLL || (index >= QVS_PART_VSCBACK && index <= QVS_PART_VSCTHUMB)) return 1;
  return -1;
}

RECT QvsCtrlBarPartRect(const QVSCTRLBAR& bar, int index, const RECT* draggedThumb) {
  switch (index) {
    case QVS_PART_HSCARROWLEFT:
    case QVS_PART_VSCARROWUP: return bar.rcArrow1;
    case QVS_PART_HSCARROWRIGHT:
    case QVS_PART_VSCARROWDOWN: return bar.rcArrow2;
    case QVS_PART_HSCTHUMB:
    case QVS_PART_VSCTHUMB: return draggedThumb != nullptr ? *draggedThumb : bar.rcThumb;
    default: return bar.rcBar;
  }
}

// Expects the part without the vertical flag: 0x41, the up arrow, has to be masked with
// QVS_CBHIT_PARTS first, or it falls to the default and pages down.
int QvsCtrlBarScrollCode(int part) {
  switch (part) {
    case QVS_CBHIT_ARROW1: return SB_LINEUP;
    case QVS_CBHIT_ARROW2: return SB_LINEDOWN;
    case QVS_CBHIT_PAGE1: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
  }
}

void QvsStartCtrlBarRepeat(CQVSWndPxy* proxy) {
  proxy->SetPxyTimer(proxy->GetTimerBase() + QVS_TIMER_ARROW1, QVS_SCROLL_DELAY_MS);
}

void QvsStopCtrlBarRepeat(CQVSWndPxy* proxy) {
  // Either timer may be the one running, depending on how long the press has lasted, so both are
  // stopped.
  proxy->KillPxyTimer(proxy->GetTimerBase() + QVS_TIMER_ARROW2);
  proxy->KillPxyTimer(proxy->GetTimerBase() + QVS_TIMER_ARROW1);
}

int QvsCtrlBarRepeatTimer(CQVSWndPxy* proxy, UINT offset, DWORD press) {
  const UINT base = proxy->GetTimerBase();
  switch (offset) {
    case QVS_TIMER_ARROW1:
      // The first delay only starts the repeat: its first step comes one period later.
      proxy->KillPxyTimer(base + QVS_TIMER_ARROW1);
      // With 500 and 100 ms, the step after the one at the press comes at about 600 ms, the next
      // at 700.
      proxy->SetPxyTimer(base + QVS_TIMER_ARROW2, QVS_SCROLL_REPEAT_MS);
      return 0;
    case QVS_TIMER_ARROW2:
      // The mask drops the vertical flag and the scroll code in the high word, so 0x50 counts as a
      // thumb too.
      if (press == 0 || (press & QVS_CBHIT_PARTS) == QVS_CBHIT_THUMB) {
        proxy->KillPxyTimer(base + QVS_TIMER_ARROW2);
        return 0;
      }
      return 1;
    default: return -1;
  }
}
