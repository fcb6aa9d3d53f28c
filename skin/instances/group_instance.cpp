// The group instance: an element instance whose children sit in its own
// container. It lays them out in its area, passes the mouse state, hit tests,
// commands, tooltips, cursors and clicks down to them (the topmost child under
// the point first) and draws them over its own background.
#include <algorithm>
#include <cwchar>
#include <memory>
#include <new>
#include <vector>

#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/window/pxy_records.h"
#include "skin/window/wnd_pxy.h"

namespace {

constexpr ULONGLONG kAutoSizeSet = 0x400 | 0x800;  // "autowidth", "autoheight"

CQVSDrawElementGroup* GroupDef(CQVSDrawElementInst* instance) {
  return dynamic_cast<CQVSDrawElementGroup*>(instance->GetDefinition());
}

// Links a node into a list unless it is already there.
void LinkOnce(CQVList2& list, CQVListNode& node) {
  if (node.GetOwner() == &list) return;
  node.Detach();
  list.AddTail(&node);
}

// Takes every instance off a list, in list order.
std::vector<CQVSDrawElementInst*> TakeAll(CQVList2& list) {
  std::vector<CQVSDrawElementInst*> taken;
  taken.reserve(static_cast<size_t>(list.GetCount()));
  while (CQVListNode* node = list.GetHead()) {
    list.Remove(node);
    taken.push_back(CQVSDrawElementInstPos::FromNode(node));
  }
  return taken;
}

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

}  // namespace

CQVSDrawElementGroupInst::CQVSDrawElementGroupInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                                   CQVSCtrlInst* ctrl, CQVSObject* ref)
    : CQVSDrawElementInst(definition, controlDefinition, ctrl), m_pRef(ref) {}

CQVSDrawElementGroupInst::~CQVSDrawElementGroupInst() { m_children.DeleteAllInstances(); }

CQVSDrawElementInst* CQVSDrawElementGroupInst::FindChild(const wchar_t* name) {
  return m_children.FindInstance(name);
}

void CQVSDrawElementGroupInst::ApplyOverrides(const CQVList2& overrides) {
  for (CQVListNode* node = overrides.GetHead(); node != nullptr; node = node->GetNext()) {
    const auto* item = static_cast<const CQVSGroupElement*>(node);
    if (item->m_strId.IsEmpty()) continue;
    CQVSDrawElementInst* child = FindChild(item->m_strId);
    if (child != nullptr && child->GetDefinition() != nullptr)
      child->GetDefinition()->SetProp(item->m_strProp, item->m_strValue, L"SourceObject", nullptr);
  }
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

int CQVSDrawElementGroupInst::RealizeArea(CQVSWndPxy* proxy, HDC dc, RECT* update, const RECT* reference,
                                          const wchar_t* part, int hintX, int hintY, DWORD placement,
                                          int extra) {
  const int code =
      CQVSDrawElementInst::RealizeArea(proxy, dc, update, reference, part, hintX, hintY, placement, extra);
  if (code != QVS_OK) return code;
  m_children.List(QVS_LIST_DIRTY).RemoveAll();
  m_nPendingRelayouts = 0;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    child->RealizeArea(proxy, dc, update, &m_rcArea, nullptr, 0, 0, 0, extra);
    child->m_bRelayout = 0;
  }
  return QVS_OK;
}

int CQVSDrawElementGroupInst::RealizeChangedArea(CQVSWndPxy* proxy, HDC dc, RECT* update,
                                                 const RECT* /*reference*/, int extra) {
  for (CQVSDrawElementInst* child : TakeAll(m_children.List(QVS_LIST_DIRTY))) {
    if (child->m_bRelayout || child->m_bNeedRealize)
      child->RealizeArea(proxy, dc, update, &m_rcArea, nullptr, 0, 0, 0, extra);
    else
      child->RealizeChangedArea(proxy, dc, update, nullptr, extra);
    child->m_bRelayout = 0;
  }
  m_nPendingRelayouts = 0;
  return QVS_OK;
}

DWORD CQVSDrawElementGroupInst::ChildMouseState(DWORD mouseState) {
  const CQVSDrawElementGroup* def = GroupDef(this);
  if (def == nullptr) return mouseState;
  if (!def->m_bEnable) mouseState |= QVS_MS_DISABLED;
  if (def->m_bCheck) mouseState |= QVS_MS_CHECKED;
  if (def->m_bSelect) mouseState |= QVS_MS_SELECTED;
  if (!(mouseState & (QVS_MS_EXPANDED | QVS_MS_COLLAPSED)))
    mouseState |= def->m_bExpand ? QVS_MS_EXPANDED : QVS_MS_COLLAPSED;
  return mouseState;
}

BOOL CQVSDrawElementGroupInst::SetMouseState(CQVSWndPxy* proxy, DWORD mouseState, int x, int y, RECT* update,
                                             const RECT* within) {
  // The group decides its own visibility first: its children ask for it.
  BOOL changed = CQVSDrawElementInst::SetMouseState(proxy, mouseState, x, y, update, within);
  const DWORD childState = ChildMouseState(mouseState);
  m_dwFlags |= childState & (QVS_INST_DISABLED | QVS_INST_CHECKED | QVS_INST_SELECTED);
  CQVList2& pending = m_children.List(QVS_LIST_STATE);
  if (within == nullptr) TakeAll(pending);
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    if (within != nullptr) {
      const RECT& a = child->GetArea();
      if (a.left > within->right || a.right < within->left || a.top > within->bottom ||
          a.bottom < within->top)
        continue;
      if (child->Node(QVS_LIST_STATE).GetOwner() == &pending) pending.Remove(&child->Node(QVS_LIST_STATE));
    }
    if (child->SetMouseState(proxy, childState, x, y, update, within)) changed = TRUE;
  }
  return changed;
}

int CQVSDrawElementGroupInst::SetChangedMouseState(CQVSWndPxy* proxy, DWORD mouseState, POINT point,
                                                   RECT* update) {
  CQVList2& pending = m_children.List(QVS_LIST_STATE);
  if (!IsVisible() || pending.GetCount() == 0) return FALSE;
  const DWORD childState = ChildMouseState(mouseState);
  BOOL changed = FALSE;
  for (CQVSDrawElementInst* child : TakeAll(pending)) {
    const DWORD bits = child->m_dwPendingState;
    child->m_dwPendingState = 0;
    const BOOL result = bits ? child->SetMouseState(proxy, childState, point.x, point.y, update, nullptr)
                             : child->SetChangedMouseState(proxy, childState, point, update);
    if (result) changed = TRUE;
  }
  return changed;
}

int CQVSDrawElementGroupInst::Draw(CQVSWndPxy* proxy, HDC dc, const RECT* rect, DWORD stamp,
                                   const RECT* clip) {
  DrawBackground(dc, &m_rcArea);
  m_children.DrawChildren(proxy, dc, rect, 0, stamp, clip);
  return 1;
}

CQVSDrawElementInst* CQVSDrawElementGroupInst::ChildFromPoint(int x, int y, int displayMask) {
  const POINT point{x, y};
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = FromNode(node);
    if (child->IsVisible() && (child->GetDispArea() & displayMask) && PtInRect(&child->GetArea(), point))
      return child;
  }
  return nullptr;
}

BOOL CQVSDrawElementGroupInst::HitTest(int x, int y, int* code) {
  const POINT point{x, y};
  if (!PtInRect(&m_rcArea, point)) return FALSE;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = FromNode(node);
    int childCode = -1;
    if (PtInRect(&child->GetArea(), point) && child->HitTest(x, y, &childCode) && childCode != -1) {
      if (code) *code = childCode;
      return TRUE;
    }
  }
  // The caption buttons answer their Windows hit-test codes.
  static const int kTypeCodes[] = {0, 8, 9, 20};  // normal, minimisebtn, maximisebtn, closebtn
  const CQVSDrawElementGroup* def = GroupDef(this);
  if (def != nullptr && def->m_nGroupType > 0 && def->m_nGroupType < 4) {
    if (code) *code = kTypeCodes[def->m_nGroupType];
    return TRUE;
  }
  return CQVSDrawElementInst::HitTest(x, y, code);
}

BOOL CQVSDrawElementGroupInst::GetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                        CQVSDrawElementInst** instance) {
  const POINT point{x, y};
  if (!IsVisible() || m_pDef == nullptr || !m_pDef->m_bEnable || !PtInRect(&m_rcArea, point)) return FALSE;
  CQVSDrawElementInst* child = ChildFromPoint(x, y, displayMask);
  if (child != nullptr && child->GetCmdId(x, y, displayMask, cmd, cmdObject, instance)) return TRUE;
  return CQVSDrawElementInst::GetCmdId(x, y, displayMask, cmd, cmdObject, instance);
}

BOOL CQVSDrawElementGroupInst::OnClick(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                       CQVSDrawElementInst** instance) {
  const POINT point{x, y};
  if (!IsVisible() || !PtInRect(&m_rcArea, point)) return FALSE;
  CQVSDrawElementInst* child = ChildFromPoint(x, y, displayMask);
  if (child != nullptr && child->OnClick(x, y, displayMask, cmd, cmdObject, instance)) return TRUE;
  return CQVSDrawElementInst::OnClick(x, y, displayMask, cmd, cmdObject, instance);
}

BOOL CQVSDrawElementGroupInst::GetTooltip(int x, int y, int ignored, CQVSDrawElementInst** instance,
                                          CQVString* text) {
  CQVSDrawElementInst* child = ChildFromPoint(x, y, QVS_DISP_CLIENT | QVS_DISP_NONCLIENT);
  if (child != nullptr && child->GetTooltip(x, y, ignored, instance, text)) return TRUE;
  return CQVSDrawElementInst::GetTooltip(x, y, ignored, instance, text);
}

HCURSOR CQVSDrawElementGroupInst::GetCursor(int x, int y) {
  const POINT point{x, y};
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = FromNode(node);
    if (!child->IsVisible() || !PtInRect(&child->GetArea(), point)) continue;
    if (HCURSOR cursor = child->GetCursor(x, y)) return cursor;
  }
  return CQVSDrawElementInst::GetCursor(x, y);
}

const wchar_t* CQVSDrawElementGroupInst::GetText(CQVString* out, const wchar_t* /*path*/) {
  if (out == nullptr) return nullptr;
  if (const CQVSDrawElementGroup* def = GroupDef(this)) *out = def->m_strText;
  return out->GetString();
}

int CQVSDrawElementGroupInst::SetText(const wchar_t* text, const wchar_t* /*path*/, int /*hint*/) {
  return SetProp(L"text", text, 0, 1);
}

int CQVSDrawElementGroupInst::UpdateCmdUI(CQVSWndPxy* proxy, BOOL disableIfNoHandler) {
  auto record = std::unique_ptr<tagQVSCMDUI>(new (std::nothrow) tagQVSCMDUI);
  if (record == nullptr) return 0;
  BOOL changed = FALSE;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    if (QvsUpdateElementCmdUI(proxy, FromNode(node), disableIfNoHandler, record.get())) changed = TRUE;
  }
  return changed;
}

void CQVSDrawElementGroupInst::ClearRadioGroup(const wchar_t* group, CQVSDrawElementInst* selected) {
  if (group == nullptr || *group == L'\0') return;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    const CQVSDrawElementGroup* def = GroupDef(child);
    if (def == nullptr || child == selected) continue;
    if (def->m_strGroup.IsEmpty()) {
      if (auto* inner = dynamic_cast<CQVSDrawElementGroupInst*>(child))
        inner->ClearRadioGroup(group, selected);
    } else if (wcscasecmp(def->m_strGroup.GetString(), group) == 0) {
      child->SetProp(L"check", L"false", 0, 0);
    }
  }
}

BOOL QvsUpdateElementCmdUI(CQVSWndPxy* proxy, CQVSDrawElementInst* element, BOOL disableIfNoHandler,
                           tagQVSCMDUI* record) {
  CQVSDrawElementGroup* def = element ? GroupDef(element) : nullptr;
  if (def == nullptr || !element->IsVisible()) return FALSE;
  BOOL changed = FALSE;
  const int id = def->GetCmdId(nullptr);
  if (id != 0 && proxy != nullptr && record != nullptr) {
    *record = tagQVSCMDUI{};
    record->nID = static_cast<UINT>(id);
    record->dwFlags = disableIfNoHandler ? 1 : 0;
    record->pWndless = proxy->IsWindowless() ? proxy : nullptr;
    record->pCtrlInst = proxy->GetInstance();
    record->pElement = element;
    record->pszName = element->GetName();
    record->pszText = record->szText;
    proxy->OnPxyUpdateCmdUI(record);
    const int enable = (record->dwFlags & 1) ? 0 : 1, check = (record->dwFlags & 2) ? 1 : 0;
    if (def->m_bEnable != enable) {
      def->m_bEnable = enable;
      changed = TRUE;
    }
    if (def->m_bCheck != check) {
      def->m_bCheck = check;
      changed = TRUE;
    }
    record->szText[QVS_CMDUI_TEXT_LEN - 1] = L'\0';
    if (record->szText[0] != L'\0') {
      def->SetProp(L"text", record->szText, L"API", nullptr);
      changed = TRUE;
    }
  }
  if (def->m_bEnable) {
    if (auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(element))
      if (group->UpdateCmdUI(proxy, disableIfNoHandler)) changed = TRUE;
  }
  return changed;
}
