// The group instance's layout: its children in its content rectangle, stacked
// from an edge by the item skin's "layout" or placed freely by their anchors;
// the re-layout marks that keep later passes to what changed; its size from
// its children when it sizes itself.
#include <algorithm>
#include <climits>
#include <cwchar>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/group_internal.h"
#include "skin/toolkit/skin_log.h"

using qvs_group::LinkOnce;
using qvs_group::TakeAll;

namespace {

constexpr ULONGLONG kAutoSizeSet = 0x400 | 0x800;  // "autowidth", "autoheight"
constexpr ULONGLONG kHorzAlignSet = 0x1000, kVertAlignSet = 0x2000;
constexpr ULONGLONG kLayoutSet = 0x10000000;
constexpr int kAlignNear = 1, kAlignFar = 3;  // left or top, right or bottom

// Whether one of the written sides of an instance names the element.
bool RefersTo(CQVSDrawElementInst* instance, const wchar_t* name) {
  const CQVSDrawElement* def = instance->GetDefinition();
  if (def == nullptr || name == nullptr || *name == L'\0') return false;
  const CQVSPosValue* sides[4] = {&def->m_left, &def->m_top, &def->m_right, &def->m_bottom};
  const ULONGLONG bits[4] = {0x10, 0x20, 0x40, 0x80};
  for (int i = 0; i < 4; ++i) {
    if ((def->m_ullBits & bits[i]) && wcscasecmp(sides[i]->m_strRef.GetString(), name) == 0) return true;
  }
  return false;
}

// One stacking run: children of one "index" follow each other from an edge
// of the content rectangle (mode 1 left, 2 right, 3 top, 4 bottom).
class StackRun {
 public:
  StackRun(int mode, const RECT& content) : m_mode(mode), m_content(content), m_running(content) {}

  // The rectangle a child is placed against: the running one when the child
  // is aligned to the stacking edge (written into its definition when it has
  // no alignment of its own), else the whole content rectangle.
  const RECT& Reference(CQVSDrawElement* def) {
    if (m_first || def->m_nIndex != m_index) {
      m_running = m_content;
      m_index = def->m_nIndex;
      m_first = false;
    }
    const bool horizontal = m_mode <= 2;
    const int edge = (m_mode == 1 || m_mode == 3) ? kAlignNear : kAlignFar;
    int& align = horizontal ? def->m_nHorzAlign : def->m_nVertAlign;
    const ULONGLONG bit = horizontal ? kHorzAlignSet : kVertAlignSet;
    if (!(def->m_ullBits & bit)) {
      align = edge;
      def->m_ullBits |= bit;
      def->MarkLayoutChanged();
    }
    m_aligned = align == edge;
    return m_aligned ? m_running : m_content;
  }
  // Moves the running edge past a placed child that shows.
  void Advance(CQVSDrawElement* def, const RECT& area) {
    if (!m_aligned || !def->m_bVisible) return;
    switch (m_mode) {
      case 1: m_running.left = area.right; break;
      case 2: m_running.right = area.left; break;
      case 3: m_running.top = area.bottom; break;
      default: m_running.bottom = area.top; break;
    }
  }

 private:
  int m_mode;
  RECT m_content;
  RECT m_running;
  int m_index = 0;
  bool m_first = true;
  bool m_aligned = false;
};

}  // namespace

int CQVSDrawElementGroupInst::StackMode() const {
  if (m_pItemSkin == nullptr || !(m_pItemSkin->m_ullInfoBits & kLayoutSet)) return 0;
  const int mode = m_pItemSkin->m_nLayout;
  return mode >= 1 && mode <= 4 ? mode : 0;
}

RECT CQVSDrawElementGroupInst::ContentRect() const {
  RECT content = m_rcArea;
  if (m_pDef == nullptr) return content;
  content.left += m_pDef->m_leftPadding.m_scaled;
  content.top += m_pDef->m_topPadding.m_scaled;
  content.right -= m_pDef->m_rightPadding.m_scaled;
  content.bottom -= m_pDef->m_bottomPadding.m_scaled;
  return content;
}

CQVSDrawElementInst* CQVSDrawElementGroupInst::AddChildInstance(std::unique_ptr<CQVSDrawElementInst> child,
                                                                CQVSDrawElementInst* after, BOOL updateNow) {
  if (child == nullptr) return nullptr;
  child->SetParent(this);
  // The tree inserts a group's child into the group's own lists (index,
  // sorted and hover-range lists), counts it and asks for the update.
  if (m_pCtrl != nullptr) return m_pCtrl->AddChildInstance(std::move(child), after, updateNow);
  CQVSDrawElementInst* placed = m_children.InsertInstance(std::move(child), after);
  RequestRealize(placed, TRUE);
  return placed;
}

int CQVSDrawElementGroupInst::RequestRealize(CQVSDrawElementInst* child, BOOL relayout) {
  if (child == nullptr) return QVS_OK;
  if (relayout) {
    child->m_bNeedRealize = 1;
    child->m_bRelayout = 1;
    ++m_nPendingRelayouts;
  }
  LinkOnce(m_children.List(QVS_LIST_DIRTY), child->Node(QVS_LIST_DIRTY));
  // The group re-lays itself out only when its size follows its children;
  // otherwise it only has to be visited by the next changed-area pass.
  const BOOL self = m_pDef != nullptr && (m_pDef->m_ullBits & kAutoSizeSet) != 0;
  if (m_pParent != nullptr) {
    m_pParent->RequestRealize(this, self);
  } else if (m_pCtrl != nullptr) {
    // The tree's own request links only with a re-layout: the group joins
    // the dirty list (once) for its changed-area pass.
    if (self)
      m_pCtrl->RequestRealize(this, TRUE);
    else
      m_pCtrl->AddDirtyInstance(this);
  }
  return QVS_OK;
}

int CQVSDrawElementGroupInst::RequestRealizeDependents(CQVSDrawElementInst* child) {
  if (child == nullptr) return QVS_OK;
  m_children.NoteAnchorNames(child);
  if (!m_children.AnyAnchorNames()) return QVS_OK;
  // Each child is marked once, so anchors that form a cycle end.
  std::vector<CQVSDrawElementInst*> marked{child};
  for (size_t next = 0; next < marked.size(); ++next) {
    const wchar_t* name = marked[next]->GetName();
    for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
      CQVSDrawElementInst* other = FromNode(node);
      if (std::find(marked.begin(), marked.end(), other) != marked.end() || !RefersTo(other, name)) continue;
      marked.push_back(other);
      RequestRealize(other, TRUE);
    }
  }
  return QVS_OK;
}

void CQVSDrawElementGroupInst::MarkStateUpdate(CQVSDrawElementInst* child, DWORD mask) {
  if (child == nullptr) return;
  child->m_dwPendingState |= mask;
  LinkOnce(m_children.List(QVS_LIST_STATE), child->Node(QVS_LIST_STATE));
  if (m_pParent != nullptr)
    m_pParent->MarkStateUpdate(this, 0);
  else if (m_pCtrl != nullptr)
    m_pCtrl->AddPendingState(this, 0);
}

int CQVSDrawElementGroupInst::RealizeArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* reference,
                                          const wchar_t* part, int hintX, int hintY, DWORD placement,
                                          int extra) {
  const int code =
      CQVSDrawElementInst::RealizeArea(proxy, dc, update, reference, part, hintX, hintY, placement, extra);
  if (code != QVS_OK) return code;
  const RECT content = ContentRect();
  return RealizeChildArea(proxy, dc, update, &content, extra);
}

int CQVSDrawElementGroupInst::RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content,
                                               int extra) {
  TakeAll(m_children.List(QVS_LIST_DIRTY));
  m_nPendingRelayouts = 0;
  const RECT box = content ? *content : m_rcArea;
  const int mode = StackMode();
  if (mode != 0) {
    StackRun run(mode, box);
    qvs_inst::ForEachNodeAhead(m_children, QVS_LIST_CHILD, [&](CQVSDrawElementInst* child) {
      child->m_bRelayout = 0;
      CQVSDrawElement* def = child->GetDefinition();
      if (def == nullptr) return;
      const RECT against = run.Reference(def);
      child->RealizeArea(proxy, dc, update, &against, nullptr, 0, 0, 0, extra);
      run.Advance(def, child->GetArea());
    });
    m_children.SortYList();
    return QVS_OK;
  }
  qvs_inst::ForEachAhead(m_children, m_children.LayoutWalk(this), [&](CQVSDrawElementInst* child) {
    child->RealizeArea(proxy, dc, update, &box, nullptr, 0, 0, 0, extra);
    child->m_bRelayout = 0;
  });
  return QVS_OK;
}

int CQVSDrawElementGroupInst::CheckChildArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int extra,
                                             RECT* bounds) {
  const RECT box = reference ? *reference : RECT{};
  RECT acc{};
  bool any = false;
  auto take = [&](CQVSDrawElement* def, const RECT& checked) {
    if (!def->m_bVisible) return;
    if (!any) {
      acc = checked;
      any = true;
      return;
    }
    acc.left = std::min(acc.left, checked.left);
    acc.top = std::min(acc.top, checked.top);
    acc.right = std::max(acc.right, checked.right);
    acc.bottom = std::max(acc.bottom, checked.bottom);
  };
  // The children in the order the layout takes them: a run from the edge,
  // or anchors before what they anchor.
  const int mode = StackMode();
  if (mode != 0) {
    StackRun run(mode, box);
    for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
      CQVSDrawElementInst* child = FromNode(node);
      CQVSDrawElement* def = child->GetDefinition();
      if (def == nullptr) continue;
      const RECT against = run.Reference(def);
      child->CheckArea(proxy, dc, &against, 0, 0, 0, 0, extra);
      run.Advance(def, child->GetCheckArea());
      take(def, child->GetCheckArea());
    }
  } else {
    m_children.KeepLayoutOrder(this);
    for (CQVListNode* node = m_children.List(QVS_LIST_LAYOUT).GetHead(); node; node = node->GetNext()) {
      CQVSDrawElementInst* child = FromNode(node);
      if (child->GetDefinition() == nullptr) continue;
      child->CheckArea(proxy, dc, &box, 0, 0, 0, 0, extra);
      take(child->GetDefinition(), child->GetCheckArea());
    }
  }
  if (bounds) *bounds = acc;
  return QVS_OK;
}

int CQVSDrawElementGroupInst::GetFixedSize(CQVSInstHost* proxy, HDC dc, const RECT* rect, BOOL autoWidth,
                                           BOOL* widthFixed, int* width, BOOL autoHeight, BOOL* heightFixed,
                                           int* height) {
  BOOL wFixed = FALSE, hFixed = FALSE;
  int w = 0, h = 0;
  const int code =
      CQVSDrawElementInst::GetFixedSize(proxy, dc, rect, autoWidth, &wFixed, &w, autoHeight, &hFixed, &h);
  if (code == QVS_OK && m_pDef != nullptr && !(wFixed && hFixed) && (autoWidth || autoHeight)) {
    // The missing size follows the children's extent plus the paddings.
    RECT reference = rect ? *rect : RECT{};
    RECT bounds{};
    CheckChildArea(proxy, dc, &reference, 0, &bounds);
    if (!wFixed && autoWidth) {
      w = m_pDef->m_leftPadding.m_scaled + m_pDef->m_rightPadding.m_scaled + (bounds.right - bounds.left);
      wFixed = TRUE;
    }
    if (!hFixed && autoHeight) {
      h = m_pDef->m_topPadding.m_scaled + m_pDef->m_bottomPadding.m_scaled + (bounds.bottom - bounds.top);
      hFixed = TRUE;
    }
  }
  if (widthFixed) *widthFixed = wFixed;
  if (heightFixed) *heightFixed = hFixed;
  if (width && wFixed) *width = w;
  if (height && hFixed) *height = h;
  return code;
}

int CQVSDrawElementGroupInst::CheckArea(CQVSInstHost* proxy, HDC dc, const RECT* reference, int ignored,
                                        int hintX, int hintY, DWORD placement, int extra) {
  const int code =
      CQVSDrawElementInst::CheckArea(proxy, dc, reference, ignored, hintX, hintY, placement, extra);
  if (code != QVS_OK)
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDrawElementGroupInst::CheckArea", __LINE__,
                   L"call super:::checkarea failed:ret=%d\n", code);
  return code;
}

int CQVSDrawElementGroupInst::RealizeChangedArea(CQVSInstHost* proxy, HDC dc, RECT* update,
                                                 const RECT* /*reference*/, int extra) {
  // A stacked run moves as a whole: a changed child shifts those after it.
  if (m_nPendingRelayouts > 0 && StackMode() != 0) {
    const RECT content = ContentRect();
    return RealizeChildArea(proxy, dc, update, &content, extra);
  }
  for (CQVSDrawElementInst* child : TakeAll(m_children.List(QVS_LIST_DIRTY))) {
    if (child->m_bRelayout || child->m_bNeedRealize) {
      const RECT against = child->m_rcReference;
      child->RealizeArea(proxy, dc, update, &against, nullptr, 0, 0, 0, extra);
    } else {
      child->RealizeChangedArea(proxy, dc, update, nullptr, extra);
    }
    child->m_bRelayout = 0;
  }
  m_children.SortYList();
  m_nPendingRelayouts = 0;
  return QVS_OK;
}

void QvsAdjustCtrlPositions(CQVSDrawElementInstContainer& children) {
  for (CQVListNode* node = children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext())
    CQVSDrawElementInstPos::FromNode(node)->AdjustCtrlPositions();
}

void CQVSDrawElementGroupInst::AdjustCtrlPositions() { QvsAdjustCtrlPositions(m_children); }
