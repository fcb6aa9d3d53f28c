// The skin engine's lists: CQVList2, an intrusive list of CQVListNode
// objects that links what it is given; CQVOwningList, the CQVList2 that owns
// the objects it links (the one place where linked objects are freed);
// CQVOwnedList2, the owning list of plain nodes; and CQVList, a list of
// plain pointers in nodes of its own.
#pragma once

#include <cstdint>
#include <memory>

class CQVListNode;

// Reserved position values: no node can have them (list items are at least
// pointer-aligned, and the tree never keeps a node at the root value).
#define QV_POS_ROOT_VALUE 0xFFFF0000u
#define QV_POS_FIRST_VALUE 0xFFFF0001u
#define QV_POS_LAST_VALUE 0xFFFF0002u

template <class T>
inline T* QvPosCode(uintptr_t value) {
  return reinterpret_cast<T*>(value);
}
#define QVLIST_HEAD QvPosCode<CQVListNode>(QV_POS_FIRST_VALUE)
#define QVLIST_TAIL QvPosCode<CQVListNode>(QV_POS_LAST_VALUE)

class CQVList2;

class CQVListNode {
 public:
  CQVListNode() = default;
  // Does not unlink: the owner removes the object first.
  virtual ~CQVListNode() = default;
  CQVListNode(const CQVListNode&) = delete;
  CQVListNode& operator=(const CQVListNode&) = delete;

  void Detach();
  CQVListNode* GetPrev() const { return m_pPrev; }
  CQVListNode* GetNext() const { return m_pNext; }
  CQVList2* GetOwner() const { return m_pOwner; }

 private:
  friend class CQVList2;
  CQVListNode* m_pPrev = nullptr;
  CQVListNode* m_pNext = nullptr;
  CQVList2* m_pOwner = nullptr;
};

class CQVList2 : public CQVListNode {
 public:
  CQVList2() = default;
  ~CQVList2() override;

  void AddHead(CQVListNode* item);
  void AddTail(CQVListNode* item);
  void InsertBefore(CQVListNode* item, CQVListNode* pos);
  void InsertAfter(CQVListNode* item, CQVListNode* pos);
  CQVListNode* Remove(CQVListNode* item);
  void RemoveAll();
  static CQVListNode* GetNodeAt(CQVListNode* item, int steps);
  int MoveBefore(CQVListNode* item, CQVListNode* pos);
  int MoveAfter(CQVListNode* item, CQVListNode* pos);
  int MoveRangeBefore(CQVListNode* first, CQVListNode* last, CQVListNode* pos);
  int MoveRangeAfter(CQVListNode* first, CQVListNode* last, CQVListNode* pos);
  // -1 when a comes first (equal items included), 1 when it comes after b.
  static int CompareOrder(CQVListNode* a, CQVListNode* b);

  CQVListNode* GetHead() const { return m_pHead; }
  CQVListNode* GetTail() const { return m_pTail; }
  int GetCount() const { return m_nCount; }
  // Moves with every link and unlink, so that an order kept outside the list
  // (a layout plan) can tell at once whether the list is still the one seen.
  unsigned GetChanges() const { return m_nChanges; }

 private:
  void LinkBefore(CQVListNode* item, CQVListNode* next);
  void LinkAfter(CQVListNode* item, CQVListNode* prev);
  void UnlinkRun(CQVListNode* first, CQVListNode* last);
  void LinkRunBefore(CQVListNode* first, CQVListNode* last, CQVListNode* next);
  void LinkRunAfter(CQVListNode* first, CQVListNode* last, CQVListNode* prev);

  CQVListNode* m_pHead = nullptr;
  CQVListNode* m_pTail = nullptr;
  int m_nCount = 0;
  unsigned m_nChanges = 0;
};

// How an owning list finds an object's node and a node's object. By default
// the object is the node (a CQVListNode base of it).
template <class T>
struct QvSelfNode {
  static CQVListNode* NodeOf(T* item) { return item; }
  static T* Of(CQVListNode* node) { return static_cast<T*>(node); }
};

// A CQVList2 that owns the objects it links: they come in as unique_ptr, Take
// unlinks one and hands it back, Delete and DeleteAll free; those still
// linked when the list goes are freed with it, head first. Walks are the
// plain list's (it is one), so iteration costs nothing more. Moving an object
// within the list keeps it owned; one unlinked through CQVList2::Remove is
// the caller's. Link (see QvSelfNode) maps between objects and nodes.
template <class T, class Link = QvSelfNode<T>>
class CQVOwningList : public CQVList2 {
 public:
  CQVOwningList() = default;
  ~CQVOwningList() override { DeleteAll(); }

  T* AddHead(std::unique_ptr<T> item) {
    CQVList2::AddHead(Link::NodeOf(item.get()));
    return item.release();
  }
  T* AddTail(std::unique_ptr<T> item) {
    CQVList2::AddTail(Link::NodeOf(item.get()));
    return item.release();
  }
  T* InsertBefore(std::unique_ptr<T> item, CQVListNode* pos) {
    CQVList2::InsertBefore(Link::NodeOf(item.get()), pos);
    return item.release();
  }
  T* InsertAfter(std::unique_ptr<T> item, CQVListNode* pos) {
    CQVList2::InsertAfter(Link::NodeOf(item.get()), pos);
    return item.release();
  }
  // The object must be linked in this list.
  std::unique_ptr<T> Take(T* item) {
    CQVList2::Remove(Link::NodeOf(item));
    return std::unique_ptr<T>(item);
  }
  void Delete(T* item) { Take(item).reset(); }
  // Head first; a destructor that unlinks or frees another object of the
  // list is followed, as each step starts again from what is linked.
  void DeleteAll() {
    while (CQVListNode* node = GetHead()) Delete(Link::Of(node));
  }
  // The same from the tail.
  void DeleteAllFromTail() {
    while (CQVListNode* node = GetTail()) Delete(Link::Of(node));
  }
};

// The owning list of plain nodes (definitions, items of control skins). The
// loaders link nodes they made as they read them: AddTail of a plain node
// hands it to the list too.
class CQVOwnedList2 : public CQVOwningList<CQVListNode> {
 public:
  using CQVList2::AddTail;
  using CQVOwningList::AddTail;
};

// A node of a CQVList: the pointer it holds.
struct QVLISTNODE : CQVListNode {
  explicit QVLISTNODE(void* d) : data(d) {}
  QVLISTNODE* Next() const { return static_cast<QVLISTNODE*>(GetNext()); }
  void* data;
};

// A list of plain pointers, each once, in nodes of its own. Users walk it
// from First() while the node is not End(), taking the next node before a
// step that may free the current one.
class CQVList {
 public:
  CQVList() = default;
  CQVList(const CQVList&) = delete;
  CQVList& operator=(const CQVList&) = delete;

  // Appends unless a node already holds the pointer.
  void AddTailUnique(void* data);
  // Frees the first node holding the pointer; whether there was one.
  bool RemoveData(void* data);
  // Unlinks and frees a node of a list, returning its data.
  static void* FreeNode(QVLISTNODE* node);

  QVLISTNODE* First() const { return static_cast<QVLISTNODE*>(m_nodes.GetHead()); }
  QVLISTNODE* End() const { return nullptr; }
  bool IsEmpty() const { return m_nodes.GetCount() == 0; }

 private:
  using Nodes = CQVOwningList<QVLISTNODE>;
  Nodes m_nodes;
};
