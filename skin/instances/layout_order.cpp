// The order in which free layout places the children of one container: a
// topological order of the anchor graph (an element whose "left", "top",
// "right" or "bottom" is relative to a sibling comes after that sibling).
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/instance_container.h"
#include "skin/toolkit/skin_log.h"

using qvs_inst::Of;

namespace {

struct Entry {
  CQVSDrawElementInst* instance;
  std::vector<int> anchors;     // distinct siblings it is relative to
  std::vector<int> dependents;  // distinct siblings relative to it
  int waiting = 0;              // anchors not placed yet
  unsigned reach = 0;           // how many siblings depend on it, each counted once
  bool placed = false;
};

bool IsReference(const CQVString& name) {
  return !name.IsEmpty() && wcscasecmp(name.GetString(), L"default") != 0;
}

// A name as the case-blind comparisons see it.
std::wstring FoldedName(const wchar_t* name) {
  std::wstring folded(name);
  for (wchar_t& c : folded) c = static_cast<wchar_t>(towlower(static_cast<wint_t>(c)));
  return folded;
}

}  // namespace

void CQVSDrawElementInstContainer::BuildLayoutOrder(const void* logOwner) {
  CQVList2& order = m_lists[QVS_LIST_LAYOUT];
  order.RemoveAll();
  m_layoutWalk.clear();
  std::vector<Entry> entries;
  entries.reserve(m_lists[QVS_LIST_CHILD].GetCount());
  for (CQVListNode* node = m_lists[QVS_LIST_CHILD].GetHead(); node; node = node->GetNext())
    entries.push_back(Entry{Of(node), {}, {}});
  // Siblings by position and by name, without case (the last of a name
  // wins, as FindInstance searches from the last child): each anchor is
  // found in one step instead of a walk over the siblings.
  std::unordered_map<const CQVSDrawElementInst*, int> indexOf;
  std::unordered_map<std::wstring, int> byName;
  indexOf.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    indexOf.emplace(entries[i].instance, static_cast<int>(i));
    std::wstring key = FoldedName(entries[i].instance->GetName());
    if (!key.empty()) byName[std::move(key)] = static_cast<int>(i);
  }

  // Anchors among the siblings; an anchor outside this container does not order it.
  for (size_t i = 0; i < entries.size(); ++i) {
    CQVSDrawElementInst* instance = entries[i].instance;
    CQVSDrawElement* definition = instance->GetDefinition();
    instance->m_nDependents = 0;
    for (int side = 0; side < 4; ++side) instance->m_pRelative[side] = nullptr;
    if (definition == nullptr) continue;
    const CQVSPosValue* sides[] = {&definition->m_left, &definition->m_top, &definition->m_right,
                                   &definition->m_bottom};
    for (int side = 0; side < 4; ++side) {
      if (!IsReference(sides[side]->m_strRef)) continue;
      const wchar_t* ref = sides[side]->m_strRef.GetString();
      CQVSDrawElementInst* anchor = nullptr;
      if (wcspbrk(ref, L"\\/") != nullptr) {
        anchor = FindInstance(ref);  // a path reaches into a child's own children
      } else {
        const auto found = byName.find(FoldedName(ref));
        if (found != byName.end()) anchor = entries[found->second].instance;
      }
      instance->m_pRelative[side] = anchor;
      const auto at = anchor ? indexOf.find(anchor) : indexOf.end();
      const int a = at != indexOf.end() ? at->second : -1;
      if (a < 0 || a == static_cast<int>(i)) continue;
      std::vector<int>& anchors = entries[i].anchors;
      if (std::find(anchors.begin(), anchors.end(), a) != anchors.end()) continue;
      anchors.push_back(a);
      entries[a].dependents.push_back(static_cast<int>(i));
    }
    entries[i].waiting = static_cast<int>(entries[i].anchors.size());
  }

  // Dependents: every sibling reached through the anchor edges, counted once.
  std::vector<unsigned> seen(entries.size(), 0);
  std::vector<int> stack;
  for (size_t i = 0; i < entries.size(); ++i) {
    const unsigned mark = static_cast<unsigned>(i) + 1;
    seen[i] = mark;
    stack.assign(entries[i].anchors.begin(), entries[i].anchors.end());
    while (!stack.empty()) {
      const int a = stack.back();
      stack.pop_back();
      if (seen[a] == mark) continue;
      seen[a] = mark;
      ++entries[a].reach;
      for (int next : entries[a].anchors) stack.push_back(next);
    }
  }
  for (Entry& entry : entries) entry.instance->m_nDependents = entry.reach;

  // Ready entries: more dependents first, then index order.
  auto later = [&](int a, int b) {
    return entries[a].reach != entries[b].reach ? entries[a].reach < entries[b].reach : a > b;
  };
  std::priority_queue<int, std::vector<int>, decltype(later)> ready(later);
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].waiting == 0) ready.push(static_cast<int>(i));
  bool cycleLogged = false;
  size_t placed = 0;
  while (placed < entries.size()) {
    if (ready.empty()) {
      // Every unplaced entry waits on another: walk the waiting anchors to a
      // cycle and release its first member in index order.
      int at = 0;
      while (entries[at].placed) ++at;
      std::vector<int> path;
      std::vector<int> onPath(entries.size(), -1);
      while (onPath[at] < 0) {
        onPath[at] = static_cast<int>(path.size());
        path.push_back(at);
        for (int a : entries[at].anchors)
          if (!entries[a].placed) {
            at = a;
            break;
          }
      }
      const int first = *std::min_element(path.begin() + onPath[at], path.end());
      if (!cycleLogged) {
        CQVMlog::Write(g_pQVMlog, L'E', logOwner, L"CQVSDrawElementInstContainer::BuildLayoutOrder", __LINE__,
                       L"relative position cycle:element=%s\n", entries[first].instance->GetName());
        cycleLogged = true;
      }
      entries[first].waiting = 0;
      ready.push(first);
    }
    const int next = ready.top();
    ready.pop();
    if (entries[next].placed) continue;
    entries[next].placed = true;
    ++placed;
    order.AddTail(&entries[next].instance->Node(QVS_LIST_LAYOUT));
    for (int d : entries[next].dependents)
      if (!entries[d].placed && --entries[d].waiting == 0) ready.push(d);
  }
}

const std::vector<CQVSDrawElementInst*>& CQVSDrawElementInstContainer::LayoutWalk(const void* logOwner) {
  KeepLayoutOrder(logOwner);
  const CQVList2& order = m_lists[QVS_LIST_LAYOUT];
  if (m_layoutWalk.size() != static_cast<size_t>(order.GetCount())) {
    m_layoutWalk.clear();
    m_layoutWalk.reserve(static_cast<size_t>(order.GetCount()));
    for (CQVListNode* node = order.GetHead(); node; node = node->GetNext()) m_layoutWalk.push_back(Of(node));
  }
  return m_layoutWalk;
}

namespace {

bool YBefore(CQVSDrawElementInst* a, CQVSDrawElementInst* b) {
  const RECT &ra = a->GetArea(), &rb = b->GetArea();
  return ra.top < rb.top || (ra.top == rb.top && ra.bottom < rb.bottom);
}

// Whether the node stands between its neighbours in the y order.
bool InYPlace(CQVListNode* node) {
  CQVSDrawElementInst* instance = Of(node);
  return (node->GetPrev() == nullptr || !YBefore(instance, Of(node->GetPrev()))) &&
         (node->GetNext() == nullptr || !YBefore(Of(node->GetNext()), instance));
}

}  // namespace

void CQVSDrawElementInstContainer::KeepYOrder(const std::vector<CQVSDrawElementInst*>& moved) {
  CQVList2& list = m_lists[QVS_LIST_Y];
  if (!m_bYSorted) {
    SortYList();
    return;
  }
  if (list.GetCount() < 2) return;
  // Each moved entry walks to its place past the entries strictly before or
  // after it, so entries of equal rank keep their order, as the full sort
  // keeps it. A walk too long for a few entries is left to the full sort.
  long budget = list.GetCount();
  for (CQVSDrawElementInst* instance : moved) {
    CQVListNode* node = &instance->Node(QVS_LIST_Y);
    if (node->GetOwner() != &list || InYPlace(node)) continue;
    // Out of place: before its previous entry (it walks back) or after its next.
    const bool back = node->GetPrev() != nullptr && YBefore(instance, Of(node->GetPrev()));
    auto step = [back](CQVListNode* at) { return back ? at->GetPrev() : at->GetNext(); };
    auto passes = [&](CQVListNode* at) {
      return back ? YBefore(instance, Of(at)) : YBefore(Of(at), instance);
    };
    CQVListNode* at = step(node);
    while (at != nullptr && passes(at) && --budget > 0) at = step(at);
    if (budget <= 0) break;
    list.Remove(node);
    if (at == nullptr)
      back ? list.AddHead(node) : list.AddTail(node);
    else
      back ? list.InsertAfter(node, at) : list.InsertBefore(node, at);
  }
  // The rest held their areas and their order: when every moved entry now
  // stands between its neighbours, the whole list is in order.
  bool ordered = budget > 0;
  for (size_t i = 0; ordered && i < moved.size(); ++i) {
    CQVListNode* node = &moved[i]->Node(QVS_LIST_Y);
    ordered = node->GetOwner() != &list || InYPlace(node);
  }
  if (!ordered) SortYList();
}

void CQVSDrawElementInstContainer::SortYList() {
  CQVList2& list = m_lists[QVS_LIST_Y];
  m_bYSorted = true;
  if (list.GetCount() < 2) return;
  const auto before = YBefore;
  // The entries in an array, read from the list only when it changed since:
  // a relayout checks the order over the array, reading ahead, instead of
  // waiting on each node for the next.
  if (m_yWalkChanges != list.GetChanges() || m_yWalk.size() != static_cast<size_t>(list.GetCount())) {
    m_yWalk.clear();
    m_yWalk.reserve(static_cast<size_t>(list.GetCount()));
    for (CQVListNode* node = list.GetHead(); node; node = node->GetNext()) m_yWalk.push_back(Of(node));
    m_yWalkChanges = list.GetChanges();
  }
  // A relayout mostly moves everything alike (a resize): the order then
  // holds and is kept as it is.
  constexpr size_t kAhead = 8;
  const size_t count = m_yWalk.size();
  bool sorted = true;
  for (size_t i = 1; sorted && i < count; ++i) {
    if (i + kAhead < count) __builtin_prefetch(&m_yWalk[i + kAhead]->GetArea());
    sorted = !before(m_yWalk[i], m_yWalk[i - 1]);
  }
  if (sorted) return;
  std::stable_sort(m_yWalk.begin(), m_yWalk.end(), before);
  list.RemoveAll();
  for (CQVSDrawElementInst* item : m_yWalk) list.AddTail(&item->Node(QVS_LIST_Y));
  m_yWalkChanges = list.GetChanges();
}
