// CQVTree: a general tree of data pointers under a root node without data.
// Node arguments are nodes, QVTREE_ROOT (the root) or null; the first and last
// position codes of qv_list.h place a node among its siblings.
#pragma once

#include <memory>

#include "skin/toolkit/qv_list.h"

struct QVTREENODE {
  QVTREENODE* parent;
  QVTREENODE* prev;
  QVTREENODE* next;
  QVTREENODE* firstChild;
  QVTREENODE* lastChild;
  int depth;
  int childCount;
  void* data;
};

#define QVTREE_ROOT QvPosCode<QVTREENODE>(QV_POS_ROOT_VALUE)
#define QVTREE_FIRST QvPosCode<QVTREENODE>(QV_POS_FIRST_VALUE)
#define QVTREE_LAST QvPosCode<QVTREENODE>(QV_POS_LAST_VALUE)

class CQVTree {
 public:
  CQVTree();
  virtual ~CQVTree();
  CQVTree(const CQVTree&) = delete;
  CQVTree& operator=(const CQVTree&) = delete;

  QVTREENODE* InsertItem(void* data, QVTREENODE* parent, QVTREENODE* after);
  void DeleteItem(QVTREENODE* node);
  static void DeleteChildren(QVTREENODE* node);
  QVTREENODE* GetNext(QVTREENODE* node) const;
  QVTREENODE* GetParent(QVTREENODE* node) const;
  QVTREENODE* GetParentNode(QVTREENODE* node) const;
  QVTREENODE* GetLastDescendant(QVTREENODE* node) const;
  QVTREENODE* GetChildAt(QVTREENODE* parent, int index) const;
  QVTREENODE* GetRelative(QVTREENODE* node, int code) const;
  int MoveItemBefore(QVTREENODE* node, QVTREENODE* pos);
  int MoveItemAfter(QVTREENODE* node, QVTREENODE* pos);
  int CompareNodeOrder(QVTREENODE* a, QVTREENODE* b) const;

  QVTREENODE* GetRootNode() const { return m_root.get(); }

 private:
  QVTREENODE* Resolve(QVTREENODE* node) const { return !node || node == QVTREE_ROOT ? m_root.get() : node; }
  static void Unlink(QVTREENODE* node);
  static void LinkBefore(QVTREENODE* parent, QVTREENODE* node, QVTREENODE* next);

  std::unique_ptr<QVTREENODE> m_root;  // holds no data; the tree's nodes hang below it
};
