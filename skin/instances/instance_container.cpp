// The eight lists of a window's top level or a group's children: finding,
// inserting in "index" order, removing and the point lookup over the y order.
#include "skin/instances/instance_container.h"

#include <cwchar>

#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/layout_plan.h"

namespace {

using Inst = CQVSDrawElementInst;
using qvs_inst::Contains;
using qvs_inst::Of;

// An instance without a definition counts as index 0 and is placed among the children of that
// index.
int IndexOf(Inst* instance) {
  CQVSDrawElement* definition = instance->GetDefinition();
  return definition ? definition->m_nIndex : 0;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

CQVListNode* QvsChildLink::NodeOf(CQVSDrawElementInst* instance) { return &instance->Node(QVS_LIST_CHILD); }
CQVSDrawElementInst* QvsChildLink::Of(CQVListNode* node) { return qvs_inst::Of(node); }

CQVSDrawElementInstContainer::CQVSDrawElementInstContainer() = default;

CQVSDrawElementInstContainer::~CQVSDrawElementInstContainer() {
  // The derived owners free the children first (a control instance's go
  // before its control definition): the child list finds none left.
  for (int which = QVS_LIST_CHILD + 1; which < QVS_LIST_COUNT; ++which) m_lists[which].RemoveAll();
}

// Resolves one path step here and hands the rest on: for "\a/b\c" the leading separator is
// skipped, "a" is looked up among the children, and "b\c" goes to that child's FindChild. A null
// path, or one of separators alone, finds nothing.
CQVSDrawElementInst* CQVSDrawElementInstContainer::FindInstance(const wchar_t* path) {
  if (path == nullptr) return nullptr;
  while (IsSeparator(*path)) ++path;
  const wchar_t* end = path;
  while (*end != 0 && !IsSeparator(*end)) ++end;
  const size_t length = static_cast<size_t>(end - path);
  if (length == 0) return nullptr;
  // Of several children with the same name the last one decides. When its FindChild fails, the
  // earlier namesakes are not tried.
  for (CQVListNode* node = m_lists[QVS_LIST_CHILD].GetTail(); node != nullptr; node = node->GetPrev()) {
    Inst* child = Of(node);
    const wchar_t* name = child->GetName();
    // The step is not null-terminated inside the path, so the length is compared as well;
    // otherwise the step "ab" would match a child named "abc".
    if (wcslen(name) != length || wcsncasecmp(name, path, length) != 0) continue;
    while (IsSeparator(*end)) ++end;
    // Separators at the end are ignored: "a/" names the child itself.
    return *end == 0 ? child : child->FindChild(end);
  }
  return nullptr;
}

CQVSDrawElementInst* CQVSDrawElementInstContainer::FindInstanceByPart(const wchar_t* part) {
  if (part == nullptr) return nullptr;
  for (CQVListNode* node = m_lists[QVS_LIST_CHILD].GetTail(); node != nullptr; node = node->GetPrev()) {
    CQVSDrawElement* definition = Of(node)->GetDefinition();
    if (definition != nullptr && wcscasecmp(definition->m_strCtlPart.GetString(), part) == 0) return Of(node);
  }
  return nullptr;
}

// Where equal indexes meet, the position chooses the side. With children of index 1, 3, 3, 5, a
// new 3 goes before both existing ones for the first-position code, and after both for null or the
// last-position code.
CQVSDrawElementInst* CQVSDrawElementInstContainer::InsertInstance(std::unique_ptr<CQVSDrawElementInst> owned,
                                                                  CQVSDrawElementInst* position) {
  QvsChildInstList& children = m_lists.child;
  CQVSDrawElementInst* instance = owned.get();
  // The position is either a real child or one of the two codes carried in a pointer, so it is
  // compared as a number before anything reads through it.
  const auto code = reinterpret_cast<uintptr_t>(position);
  const int index = IndexOf(instance);
  if (code == QV_POS_FIRST_VALUE) {
    // Before the first child of an equal or greater index.
    CQVListNode* at = children.GetHead();
    while (at != nullptr && IndexOf(Of(at)) < index) at = at->GetNext();
    // No child was found when the list is empty or every index is smaller; the new one then
    // becomes the tail.
    if (at != nullptr)
      children.InsertBefore(std::move(owned), at);
    else
      children.AddTail(std::move(owned));
  } else if (position == nullptr || code == QV_POS_LAST_VALUE) {
    // After the last child of an equal or smaller index.
    CQVListNode* at = children.GetTail();
    while (at != nullptr && IndexOf(Of(at)) > index) at = at->GetPrev();
    if (at != nullptr)
      children.InsertAfter(std::move(owned), at);
    else
      children.AddHead(std::move(owned));
  } else {
    // The index is not consulted after an explicit child, which must be in this child list; the
    // caller answers for the order.
    children.InsertAfter(std::move(owned), &position->Node(QVS_LIST_CHILD));
  }
  // An empty layout list cannot match the count of a child list that now holds at least one, so
  // KeepLayoutOrder builds it again on the next pass.
  m_lists[QVS_LIST_LAYOUT].RemoveAll();
  ++m_dwChanges;
  NoteAnchorNames(instance);
  CQVSDrawElementInst::TreeChanged();
  return instance;
}

void CQVSDrawElementInstContainer::NoteAnchorNames(CQVSDrawElementInst* child) {
  const CQVSDrawElement* def = child ? child->GetDefinition() : nullptr;
  // The flag is only raised here, so once it is set, further children need no look at their four
  // positions.
  if (m_bAnchorNames || def == nullptr) return;
  for (const CQVSPosValue* pos : {&def->m_left, &def->m_top, &def->m_right, &def->m_bottom}) {
    const wchar_t* ref = pos->m_strRef.GetString();
    if (ref[0] != L'\0' && wcscasecmp(ref, L"default") != 0) m_bAnchorNames = true;
  }
}

int CQVSDrawElementInstContainer::RemoveInstance(CQVSDrawElementInst* instance) {
  if (instance == nullptr) return 0;
  // The child node's owner proves membership before anything is changed, so a foreign instance
  // stays linked where it is.
  if (instance->Node(QVS_LIST_CHILD).GetOwner() != &m_lists.child) return QVS_E_NOTFOUND;
  ++m_dwChanges;
  // Taking ownership first keeps the instance alive while its other nodes are unlinked and its
  // siblings' anchors cleared.
  std::unique_ptr<CQVSDrawElementInst> owned = m_lists.child.Take(instance);
  for (int which = QVS_LIST_CHILD + 1; which < QVS_LIST_COUNT; ++which) {
    CQVListNode* node = &instance->Node(static_cast<QVS_INSTLIST>(which));
    if (node->GetOwner() == &m_lists[which]) m_lists[which].Remove(node);
  }
  // The layout order noted its siblings' anchors; none may keep this one.
  // It counted the siblings relative to each: an instance none is relative
  // to spares the walk, so clearing a list of rows one by one stays linear.
  if (instance->m_nDependents != 0) {
    for (CQVListNode* node = m_lists[QVS_LIST_CHILD].GetHead(); node; node = node->GetNext()) {
      for (CQVSDrawElementInst*& anchor : Of(node)->m_pRelative)
        if (anchor == instance) anchor = nullptr;
    }
  }
  return 0;  // the instance goes with `owned`
}

int CQVSDrawElementInstContainer::DeleteAllInstances() {
  if (m_lists.child.GetCount() == 0) return 0;
  ++m_dwChanges;
  // The linking lists go first, since the instances carry their nodes: freeing a child still
  // linked would leave a list pointing into freed memory.
  for (int which = QVS_LIST_CHILD + 1; which < QVS_LIST_COUNT; ++which) m_lists[which].RemoveAll();
  m_lists.child.DeleteAllFromTail();
  return 0;
}

void CQVSDrawElementInstContainer::AddDirtyInstance(CQVSDrawElementInst* instance) {
  qvs_inst::AppendOnce(instance, m_lists[QVS_LIST_DIRTY], QVS_LIST_DIRTY);
}

// Later siblings draw over this one, so their overlap is cut from its clip. An area from x 0 to
// 100 with a sibling from 80 to 120 loses 80 to 100. The caller restores the DC.
void CQVSDrawElementInstContainer::ExcludeSiblingsClip(HDC dc, CQVSDrawElementInst* instance) {
  const RECT& area = instance->GetArea();
  for (CQVListNode* node = instance->Node(QVS_LIST_CHILD).GetNext(); node != nullptr;
       node = node->GetNext()) {
    Inst* sibling = Of(node);
    RECT overlap;
    if (sibling->IsVisible() && IntersectRect(&overlap, &area, &sibling->GetArea()))
      ExcludeClipRect(dc, overlap.left, overlap.top, overlap.right, overlap.bottom);
  }
}

void CQVSDrawElementInstContainer::DrawChild(CQVSDrawElementInst* child, CQVSInstHost* proxy, HDC dc,
                                             const RECT* rect, bool saveBackground, bool restoreBackground,
                                             DWORD stamp, const RECT* clip) {
  CQVSDrawElement* definition = child->GetDefinition();
  // Zero means either that no clipping is wanted or that SaveDC failed; in both cases the clip is
  // left alone, as it could not be put back.
  const int saved = definition && definition->m_bClipSiblings ? SaveDC(dc) : 0;
  if (saved != 0) ExcludeSiblingsClip(dc, child);
  // The background has to be saved before the child draws, or its own pixels would be stored as
  // what lies beneath it.
  if (saveBackground && child->NeedSaveBackground()) child->SaveBackground(proxy, dc, nullptr);
  if (restoreBackground && child->NeedSaveBackground()) child->RestoreBackground(proxy, dc, nullptr);
  child->Draw(proxy, dc, rect, stamp, clip);
  if (saved != 0) RestoreDC(dc, saved);
}

void CQVSDrawElementInstContainer::DrawChildren(CQVSInstHost* proxy, HDC dc, const RECT* rect,
                                                int displayMask, DWORD stamp, const RECT* clip) {
  qvs_inst::ForShownChildren(*this, [&](CQVSDrawElementInst* child) {
    if (child->IsVisible() && (displayMask == 0 || (child->GetDispArea() & displayMask) != 0) &&
        !qvs_inst::IsEmptyArea(child->GetArea()) && (stamp == 0 || stamp != child->m_dwDrawStamp)) {
      DrawChild(child, proxy, dc, rect, true, false, stamp, clip);
      // A child belonging to two display areas is drawn once when both passes carry the same
      // nonzero stamp.
      child->m_dwDrawStamp = stamp;
    }
    child->m_dwFlags &= ~QVS_INST_NEEDDRAW;
  });
}

// Where areas overlap, the child earlier in the y list wins, not the one drawn on top, and
// visibility is not tested. Inserting does not enter a child in that list.
CQVSDrawElementInst* CQVSDrawElementInstContainer::FindInstanceAtPoint(int x, int y) {
  for (CQVListNode* node = m_lists[QVS_LIST_Y].GetHead(); node != nullptr; node = node->GetNext())
    if (Contains(Of(node)->GetArea(), x, y)) return Of(node);
  return nullptr;
}

CQVSDrawElementInst* CQVSDrawElementInstContainer::GetFirstChild() const {
  return Of(m_lists[QVS_LIST_CHILD].GetHead());
}

CQVSDrawElementInst* CQVSDrawElementInstContainer::GetLastChild() const {
  return Of(m_lists[QVS_LIST_CHILD].GetTail());
}

int CQVSDrawElementInstContainer::GetChildCount() const { return m_lists[QVS_LIST_CHILD].GetCount(); }
