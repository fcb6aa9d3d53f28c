// CQVSDrawElementInstContainer: the eight intrusive lists in which a window's
// top-level instances, or a group's children, sit at once: children (by
// "index"), x and y orders, hover, hover range, dirty, state and layout order.
// Membership costs no allocation: each instance carries one node per list.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"
#include "skin/toolkit/qv_list.h"

class CQVSDrawElementInst;
class CQVSInstHost;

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
  // position: QVLIST_HEAD, QVLIST_TAIL (or null) or an existing child.
  void InsertInstance(CQVSDrawElementInst* instance, CQVSDrawElementInst* position);
  int RemoveInstance(CQVSDrawElementInst* instance);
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
  // Fills the layout-order list: every anchor before what it anchors, among
  // the rest more dependents first, then "index" order. A cycle of anchors is
  // logged (for logOwner) and its members come in "index" order.
  void BuildLayoutOrder(const void* logOwner);
  // Sorts the y list by top, then bottom; equal entries keep their order.
  void SortYList();

  // Children in "index" order.
  CQVSDrawElementInst* GetFirstChild() const;
  CQVSDrawElementInst* GetLastChild() const;
  int GetChildCount() const;
  CQVList2& List(QVS_INSTLIST which) { return m_lists[which]; }
  const CQVList2& List(QVS_INSTLIST which) const { return m_lists[which]; }

 protected:
  CQVList2 m_lists[QVS_LIST_COUNT];
};
