// CQVSDrawElementInstContainer: the eight intrusive lists in which a window's
// top-level instances, or a group's children, sit at once: children (by
// "index"), x and y orders, hover, hover range, dirty, state and layout order.
// Membership costs no allocation: each instance carries one node per list.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"
#include "skin/toolkit/qv_list.h"

class CQVSDrawElementInst;
class CQVSInstHost;
class CQVSStackPlan;

// Which of an instance's eight list nodes a list uses.
enum QVS_INSTLIST : int {
  QVS_LIST_CHILD = 0,
  QVS_LIST_X = 1,
  QVS_LIST_Y = 2,
  QVS_LIST_HOVER = 3,
  QVS_LIST_HOVERRANGE = 4,
  QVS_LIST_DIRTY = 5,
  QVS_LIST_STATE = 6,
  QVS_LIST_LAYOUT = 7,
  QVS_LIST_COUNT = 8,
};

// A run of children that their host shows only in part (the rows of a
// list): the walks that serve the display pass over the run in one step and
// visit only the children it shows, so their cost follows what is shown.
class CQVSShownRun {
 public:
  // The run's first and last children in child order, every child between
  // them belonging to it; both null when there is no run.
  virtual void RunBounds(CQVSDrawElementInst** first, CQVSDrawElementInst** last) = 0;
  // The first and last children of the run the host shows, in child order;
  // both null when it shows none.
  virtual void ShownBounds(CQVSDrawElementInst** first, CQVSDrawElementInst** last) = 0;

 protected:
  ~CQVSShownRun() = default;
};

// The child list reaches an instance through its child node and back.
struct QvsChildLink {
  static CQVListNode* NodeOf(CQVSDrawElementInst* instance);
  static CQVSDrawElementInst* Of(CQVListNode* node);
};
using QvsChildInstList = CQVOwningList<CQVSDrawElementInst, QvsChildLink>;

// The eight lists by QVS_INSTLIST: the child list owns the instances, the
// others only link them.
struct QvsInstLists {
  QvsChildInstList child;
  CQVList2 linked[QVS_LIST_COUNT - 1];
  CQVList2& operator[](int which) { return which == QVS_LIST_CHILD ? child : linked[which - 1]; }
  const CQVList2& operator[](int which) const { return which == QVS_LIST_CHILD ? child : linked[which - 1]; }
};

class CQVSDrawElementInstContainer {
 public:
  CQVSDrawElementInstContainer();
  ~CQVSDrawElementInstContainer();
  CQVSDrawElementInstContainer(const CQVSDrawElementInstContainer&) = delete;
  CQVSDrawElementInstContainer& operator=(const CQVSDrawElementInstContainer&) = delete;

  // Element names separated by '\' or '/'; the first compared without case,
  // from the last child to the first; the rest through the found one's FindChild.
  CQVSDrawElementInst* FindInstance(const wchar_t* path);
  CQVSDrawElementInst* FindInstanceByPart(const wchar_t* part);
  // position: QVLIST_HEAD, QVLIST_TAIL (or null) or an existing child. The
  // child list owns the instance from then on; the instance placed.
  CQVSDrawElementInst* InsertInstance(std::unique_ptr<CQVSDrawElementInst> instance,
                                      CQVSDrawElementInst* position);
  // Unlinks a child from every list and frees it; QVS_E_NOTFOUND (and
  // nothing freed) for an instance that is no child here.
  int RemoveInstance(CQVSDrawElementInst* instance);
  // Frees every child, the last first.
  int DeleteAllInstances();
  void AddDirtyInstance(CQVSDrawElementInst* instance);
  void ExcludeSiblingsClip(HDC dc, CQVSDrawElementInst* instance);
  // Draws one child with its later siblings clipped away when it asks for
  // that, saving or restoring the background under it first when told.
  void DrawChild(CQVSDrawElementInst* child, CQVSInstHost* proxy, HDC dc, const RECT* rect,
                 bool saveBackground, bool restoreBackground, DWORD stamp, const RECT* clip);
  // One drawing pass over the children in index order: each visible child
  // with an area (in the display area of the mask, any with mask 0) not yet
  // drawn with this stamp (0: always); every child's needs-drawing flag is cleared.
  void DrawChildren(CQVSInstHost* proxy, HDC dc, const RECT* rect, int displayMask, DWORD stamp,
                    const RECT* clip);
  CQVSDrawElementInst* FindInstanceAtPoint(int x, int y);
  // The run whose hidden children the display walks skip (null: none).
  void SetShownRun(CQVSShownRun* run) { m_pShownRun = run; }
  CQVSShownRun* ShownRun() const { return m_pShownRun; }
  // Fills the layout-order list: every anchor before what it anchors, among
  // the rest more dependents first, then "index" order. A cycle of anchors is
  // logged (for logOwner) and its members come in "index" order.
  void BuildLayoutOrder(const void* logOwner);
  // The layout-order list as a pass finds it: built again when it is empty
  // or misses children (a child inserted, a block of them moved, an anchor
  // changed), else kept, so a pass does not order the children anew.
  void KeepLayoutOrder(const void* logOwner) {
    if (m_lists[QVS_LIST_LAYOUT].GetCount() != m_lists[QVS_LIST_CHILD].GetCount()) BuildLayoutOrder(logOwner);
  }
  // A child's anchors may have changed: the next pass orders them again.
  void ForgetLayoutOrder() { m_lists[QVS_LIST_LAYOUT].RemoveAll(); }
  // The layout order (as KeepLayoutOrder keeps it) in an array, for a pass
  // that reads ahead of the child it places: walking the list, it waits on
  // each child's node before it can ask for the next child's lines. Between
  // builds the order can only lose children (one removed), so an array of
  // another length is read from the list again.
  const std::vector<CQVSDrawElementInst*>& LayoutWalk(const void* logOwner);
  // Notes whether the child's positions name an instance (any side, written
  // or not): until one does, no child depends on another by name and the
  // walks that look for dependents are spared, so inserting a thousand
  // items stays linear. Inserting notes it; so does a change of the child.
  void NoteAnchorNames(CQVSDrawElementInst* child);
  bool AnyAnchorNames() const { return m_bAnchorNames; }
  // Counts the children inserted and removed: a walk that reads ahead of
  // the child it visits stops reading ahead once a visit changed it.
  DWORD Changes() const { return m_dwChanges; }
  // Sorts the y list by top, then bottom; equal entries keep their order.
  void SortYList();
  // The same order after a pass in which only the moved instances took new
  // areas: when the list was sorted last, they are walked to their places
  // instead of sorting every entry again.
  void KeepYOrder(const std::vector<CQVSDrawElementInst*>& moved);
  // A pass placed the children without sorting the y list.
  void ForgetYOrder() { m_bYSorted = false; }

  // The plan of a stacking pass over the children (layout_plan.h), made on first use.
  CQVSStackPlan& StackPlan();

  // Children in "index" order.
  CQVSDrawElementInst* GetFirstChild() const;
  CQVSDrawElementInst* GetLastChild() const;
  int GetChildCount() const;
  CQVList2& List(QVS_INSTLIST which) { return m_lists[which]; }
  const CQVList2& List(QVS_INSTLIST which) const { return m_lists[which]; }

 protected:
  QvsInstLists m_lists;
  std::vector<CQVSDrawElementInst*> m_layoutWalk;  // see LayoutWalk; emptied by each build
  bool m_bYSorted = false;  // the y list was sorted and only moved entries changed since
  CQVSShownRun* m_pShownRun = nullptr;
  bool m_bAnchorNames = false;  // a child inserted or changed named an instance in a position
  DWORD m_dwChanges = 0;        // see Changes
  std::unique_ptr<CQVSStackPlan> m_stackPlan;
  // The y list as SortYList last saw it, in an array, and the list's change
  // count then: while it stands, the order is checked over the array.
  std::vector<CQVSDrawElementInst*> m_yWalk;
  unsigned m_yWalkChanges = 0;
};
