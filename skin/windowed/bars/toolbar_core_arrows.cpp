// The tool bar's scroll arrows: which arrows the content needs and the
// scroll range, where the arrows lie, and scrolling by arrow steps, scroll
// requests and the wheel.
#include <algorithm>

#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/bars/toolbar_core_item.h"

namespace {

// Mask of the two arrow bits, used to clear, compare and restore them while leaving the other mode
// bits alone.
constexpr DWORD kShown = QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN;

}  // namespace

// Adds the room taken by the arrows flagged in m_dwMode to the margins already given, so the
// result changes with the flags. With a length of 16, both arrows shown, start mode and a
// horizontal bar, left grows by 32 and right by 0.
template <class Base>
void CQVSToolbarCore<Base>::AddArrowMargins(QVSMARGINS* margins) {
  if (margins == nullptr) return;
  const int length = GetArrowLength();
  const int first = (m_dwMode & QVS_TBM_FIRSTSHOWN) ? length : 0;
  const int second = (m_dwMode & QVS_TBM_SECONDSHOWN) ? length : 0;
  int atStart = 0, atEnd = 0;
  // Split mode puts one arrow at each end; otherwise both share one end, and their lengths add up
  // there.
  if (m_dwMode & QVS_TBM_SPLIT) {
    atStart = first;
    atEnd = second;
  } else if (m_dwMode & QVS_TBM_START) {
    atStart = first + second;
  } else {
    atEnd = first + second;
  }
  if (IsVert()) {
    margins->top += atStart;
    margins->bottom += atEnd;
  } else {
    margins->left += atStart;
    margins->right += atEnd;
  }
}

// Reduces an item's area to its extent along the scroll axis. A node without an item gives 0 to 0.
template <class Base>
void CQVSToolbarCore<Base>::ItemSpan(QVTREENODE* node, int* start, int* end) {
  const CQVSTBCtrlItem* item = ItemOfNode(node);
  const RECT area = item != nullptr ? item->GetArea() : RECT{};
  *start = IsVert() ? area.top : area.left;
  *end = IsVert() ? area.bottom : area.right;
}

template <class Base>
void CQVSToolbarCore<Base>::CalcScrollBarOnContent() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::CalcScrollBarOnContent", __LINE__,
                 L"IN: content size=(%d,%d)\n", static_cast<int>(GetContainerSize().cx),
                 static_cast<int>(GetContainerSize().cy));
  DecideArrows();
}

// Works out the arrows from lengths alone and changes no state. The view must be measured without
// arrows, because their lengths are subtracted here. With auto-hide, content 300, view 200, length
// 16 and position 50, the first arrow leaves 184, the remaining 250 does not fit, so the second
// follows and the page is 168. In a very short view the page can go below 0; DecideArrows raises
// it to 0.
template <class Base>
DWORD CQVSToolbarCore<Base>::NeededArrows(int content, int view, int position, int* page) const {
  const int length = GetArrowLength();
  DWORD shown = 0;
  if (content <= view) {
    *page = view;
    return 0;
  }
  // Menu mode wins over auto-hide and ignores the position: overflowing content gets the second
  // arrow alone.
  if (m_dwMode & QVS_TBM_MENU) {
    *page = view - length;
    return QVS_TBM_SECONDSHOWN;
  }
  if (!(m_dwMode & QVS_TBM_AUTOHIDE)) {
    *page = view - 2 * length;
    return QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN;
  }
  // The container stands at the view's start less the position: it starts
  // before the view while the position is above 0, and ends after it while
  // the rest of the content is longer than the view.
  if (position > 0) {
    shown |= QVS_TBM_FIRSTSHOWN;
    view -= length;
  }
  // The view here is already shortened by the first arrow, which can itself make the second one
  // necessary: 190 of remaining content fits a view of 200 but not one of 184.
  if (content - position > view) {
    shown |= QVS_TBM_SECONDSHOWN;
    view -= length;
    // At the start the second arrow pushes the view's start past the container's.
    if ((m_dwMode & QVS_TBM_START) && !(shown & QVS_TBM_FIRSTSHOWN)) {
      shown |= QVS_TBM_FIRSTSHOWN;
      view -= length;
    }
  }
  *page = view;
  return shown;
}

// Settles the arrow bits, then the scroll range, then the arrow rectangles and position, each step
// using the one before. The bits are cleared first so that GetView measures the view without
// arrows; if there is no content or no view, they stay cleared.
template <class Base>
void CQVSToolbarCore<Base>::DecideArrows() {
  const DWORD before = m_dwMode & kShown;
  m_dwMode &= ~kShown;
  RECT view{};
  if (m_pContentInst == nullptr || !GetView(&view)) return;
  const BOOL vert = IsVert();
  const int bar = vert ? 1 : 0;
  const int content = vert ? GetContainerSize().cy : GetContainerSize().cx;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::CalcScrollBarOnContent", __LINE__,
                 L"content size=(%d,%d),view size=(%d,%d)\n", static_cast<int>(GetContainerSize().cx),
                 static_cast<int>(GetContainerSize().cy), static_cast<int>(view.right - view.left),
                 static_cast<int>(view.bottom - view.top));
  QVSCTRLBAR& b = Bar(bar);
  int page = 0;
  const DWORD shown = NeededArrows(content, ViewEnd(view) - ViewStart(view), b.si.nPos, &page);
  m_dwMode |= shown;
  // Shown arrows move the margins: every top-level instance is placed again,
  // and the visible range follows the view.
  if (shown != before) {
    QueueUpdate(nullptr, TRUE, TRUE);
    // The old bits are put back briefly so that GetView yields the former view, then the new bits
    // for the present one. The new bits must be the ones left in place, since the layout below
    // reads them.
    m_dwMode = (m_dwMode & ~kShown) | before;
    RECT oldView{};
    GetView(&oldView);
    m_dwMode = (m_dwMode & ~kShown) | shown;
    RECT newView{};
    GetView(&newView);
    NoteViewChange(oldView, newView);
  }
  page = std::max(0, page);
  b.si.nMin = 0;
  // Content 300 with a page of 168 gives a range of 0 to 133; without arrows the range collapses
  // to 0.
  b.si.nMax = shown != 0 ? content - page + 1 : 0;
  b.si.nPage = static_cast<UINT>(page);
  // Content that fits needs no offset, so a leftover position returns to 0 and the arrow layout is
  // skipped.
  if (shown == 0) {
    PostRedraw();
    if (b.si.nPos != 0) {
      MarkRangeUnknown();
      SetScrollPos(bar, 0);
    }
    return;
  }
  LayoutArrows();
  PostRedraw();
  // A shorter content or longer page can leave the old position beyond the new maximum, so it is
  // pulled back into range.
  const int clamped = std::clamp(b.si.nPos, 0, std::max(0, b.si.nMax));
  if (clamped != b.si.nPos) SetScrollPos(bar, clamped);
}

// Answers whether DecideArrows would pick other arrows, without laying anything out. It measures
// the bare view by clearing the arrow bits for a moment.
template <class Base>
BOOL CQVSToolbarCore<Base>::ArrowsNeedChange() {
  RECT view{};
  if (m_pContentInst == nullptr || !GetView(&view)) return FALSE;
  const DWORD shown = m_dwMode & kShown;
  m_dwMode &= ~kShown;
  RECT bare{};
  const BOOL ok = GetView(&bare);
  // Restored before the result is tested, so a failed measurement also leaves the mode as it was.
  m_dwMode |= shown;
  if (!ok) return FALSE;
  const BOOL vert = IsVert();
  int page = 0;
  const DWORD needed = NeededArrows(vert ? GetContainerSize().cy : GetContainerSize().cx,
                                    ViewEnd(bare) - ViewStart(bare), BarRecord().si.nPos, &page);
  return needed != shown;
}

// Forgets the visible range after a scroll. ScrollOneItem does nothing while these pointers are
// null, so they must be found again before the next step by item.
template <class Base>
void CQVSToolbarCore<Base>::MarkRangeUnknown() {
  m_pFirstVisible = m_pLastVisible = nullptr;
  m_dwRangeFlags |= QVS_TBR_FIRSTUNKNOWN | QVS_TBR_LASTUNKNOWN;
}

// Changes nothing and returns 1 whatever is asked; the arrows follow the mode bits set by
// DecideArrows.
template <class Base>
int CQVSToolbarCore<Base>::ShowScrollBar(int /*bar*/, BOOL /*show*/) {
  return 1;
}

// The arrows lie in skin coordinates, which do not change when the control only moves.
template <class Base>
void CQVSToolbarCore<Base>::OffsetScrollBars(int /*dx*/, int /*dy*/) {}

// Places the arrows inside the content rectangle taken without arrow margins. Outside split and
// start mode, with a horizontal extent of 0 to 200 and length 16, the second lies at 184 to 200
// and the first at 168 to 184; a lone arrow takes the outermost place.
template <class Base>
void CQVSToolbarCore<Base>::LayoutArrows() {
  const DWORD shown = m_dwMode & kShown;
  // With no arrow shown the old rectangles remain, but GetArrowPartRect checks the bits and does
  // not report them.
  if (shown == 0) return;
  RECT c{};
  GetContentRectNoArrows(&c);
  const BOOL vert = IsVert();
  const int length = GetArrowLength();
  const auto along = [&](int start) {
    return vert ? RECT{c.left, start, c.right, start + length} : RECT{start, c.top, start + length, c.bottom};
  };
  const int start = vert ? c.top : c.left;
  const int end = vert ? c.bottom : c.right;
  const bool first = (shown & QVS_TBM_FIRSTSHOWN) != 0;
  const bool second = (shown & QVS_TBM_SECONDSHOWN) != 0;
  if (m_dwMode & QVS_TBM_SPLIT) {
    m_rcFirstArrow = along(start);
    m_rcSecondArrow = along(end - length);
  } else if (m_dwMode & QVS_TBM_START) {
    m_rcFirstArrow = first ? along(start) : RECT{};
    m_rcSecondArrow = second ? along(start + (first ? length : 0)) : RECT{};
  } else {
    m_rcSecondArrow = second ? along(end - length) : RECT{};
    m_rcFirstArrow = first ? along(end - length - (second ? length : 0)) : RECT{};
  }
  QueueUpdate(nullptr, TRUE, TRUE);
}

// TRUE means the name is an arrow of this orientation, even when the arrow is hidden and the
// rectangle comes back empty. A vertical bar does not recognise "leftarrow".
template <class Base>
BOOL CQVSToolbarCore<Base>::GetArrowPartRect(const wchar_t* name, RECT* rect) {
  if (name != nullptr && rect != nullptr) {
    const BOOL vert = IsVert();
    const bool isFirst = wcscasecmp(name, vert ? L"uparrow" : L"leftarrow") == 0;
    const bool isSecond = wcscasecmp(name, vert ? L"downarrow" : L"rightarrow") == 0;
    if (isFirst || isSecond) {
      const DWORD flag = isFirst ? QVS_TBM_FIRSTSHOWN : QVS_TBM_SECONDSHOWN;
      // Floating arrows have an area only while the mouse is over the bar.
      const bool floating = (m_dwMode & QVS_TBM_FLOAT) != 0 && !m_bMouseOver;
      if ((m_dwMode & flag) && !floating)
        *rect = isFirst ? m_rcFirstArrow : m_rcSecondArrow;
      else
        SetRectEmpty(rect);
      return TRUE;
    }
  }
  return FALSE;
}

// Turns each kind of request into a target position, limits it to the range and hands it to
// SetScrollPos. An unknown kind keeps the target at the current position and so ends without
// effect.
template <class Base>
void CQVSToolbarCore<Base>::ScrollByKind(int bar, int kind, int value) {
  QVSCTRLBAR& b = Bar(bar);
  const int pos = b.si.nPos;
  long long target = pos;
  switch (kind) {
    case SB_LINEUP: target = pos - b.nLineStep; break;
    case SB_LINEDOWN: target = pos + b.nLineStep; break;
    case SB_PAGEUP: target = pos - static_cast<long long>(b.si.nPage); break;
    case SB_PAGEDOWN: target = pos + static_cast<long long>(b.si.nPage); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: target = value; break;
    case SB_TOP: target = b.si.nMin; break;
    case SB_BOTTOM: target = b.si.nMax; break;
    // Only whole steps of 120 count, each worth 10, and positive values scroll back: 240 at
    // position 50 gives 30.
    case QVS_SB_WHEEL: target = pos - static_cast<long long>(value / 120) * 10; break;
    case QVS_SB_SET: target = value; break;
    default: break;
  }
  target = std::clamp<long long>(target, b.si.nMin, std::max(b.si.nMin, b.si.nMax));
  if (target == pos) return;
  SetScrollPos(bar, static_cast<int>(target));
}

// Stores the position and moves the content by writing its negative as the layout offset. The
// limit is nMax, so a caller changing the range must set that first, as DecideArrows does.
template <class Base>
void CQVSToolbarCore<Base>::SetScrollPos(int bar, int position) {
  QVSCTRLBAR& b = Bar(bar);
  b.si.nPos = std::max(0, std::min(position, b.si.nMax));
  // Without a content instance the position is only stored and a layout pass is posted.
  if (m_pContentInst != nullptr) {
    // The container stands at the view's start less the position.
    CQVSDrawElement* def = m_pContentInst->GetDefinition();
    if (def != nullptr) {
      if (bar == 0) {
        def->SetLayoutField(&def->m_left.m_offset, -b.si.nPos);
        def->SetLayoutField(&def->m_left.m_scaled, -b.si.nPos);
        def->SetLayoutBits(QVS_ELMBIT_LEFT, 0);
      } else {
        def->SetLayoutField(&def->m_top.m_offset, -b.si.nPos);
        def->SetLayoutField(&def->m_top.m_scaled, -b.si.nPos);
        def->SetLayoutBits(QVS_ELMBIT_TOP, 0);
      }
    }
    if (m_pInstance != nullptr) m_pInstance->RequestRealize(m_pContentInst, TRUE);
    RealizeChanged(FALSE);
    PostRedraw();
  } else {
    PostLayoutPass(2);
  }
  MarkRangeUnknown();
}

// Brings the item at the edge fully into view. Going forward with the view ending at 200, a last
// item ending at 230 adds 30 to the position; if it ended at 200 already, the next item's end is
// used instead.
template <class Base>
void CQVSToolbarCore<Base>::ScrollOneItem(bool forward) {
  QVTREENODE* target = forward ? m_pLastVisible : m_pFirstVisible;
  RECT view{};
  if (target == nullptr || !GetView(&view)) return;
  // The edge item, or the one beyond it when the edge item is wholly in view.
  const auto edge = [&](QVTREENODE* node) {
    int start = 0, end = 0;
    ItemSpan(node, &start, &end);
    return forward ? end - ViewEnd(view) : start - ViewStart(view);
  };
  const auto beyond = [&](QVTREENODE* node) { return forward ? NextVisible(node) : PrevVisible(node); };
  if (forward ? edge(target) <= 0 : edge(target) >= 0) {
    target = beyond(target);
    if (target == nullptr) return;
  }
  const int bar = IsVert() ? 1 : 0;
  ScrollByKind(bar, QVS_SB_SET, Bar(bar).si.nPos + edge(target));
  const DWORD arrow = forward ? QVS_TBM_SECONDSHOWN : QVS_TBM_FIRSTSHOWN;
  // The target is the outermost item in this direction, so with auto-hide the arrow pointing there
  // may no longer be needed.
  if (IsVert() && beyond(target) == nullptr && (m_dwMode & QVS_TBM_AUTOHIDE) && (m_dwMode & arrow))
    PostArrowRecalc();
}

QVS_TOOLBAR_CORE_INSTANCES
