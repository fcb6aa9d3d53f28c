// The skin engine's lists: CQVList, a circular list of plain pointers through
// a sentinel node, and CQVList2, an intrusive list of CQVListNode objects.
// Neither owns what it links; CQVOwnedList2 is the CQVList2 that does.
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

struct QVLISTNODE {
  void* data;
  QVLISTNODE* prev;
  QVLISTNODE* next;
};

class CQVList {
 public:
  CQVList();
  virtual ~CQVList();
  CQVList(const CQVList&) = delete;
  CQVList& operator=(const CQVList&) = delete;

  // Appends unless a node already holds the pointer; false only when memory ran out.
  bool AddTailUnique(void* data);
  // Frees the first node holding the pointer; whether there was one.
  bool RemoveData(void* data);
  // Unlinks and frees a node, returning its data.
  static void* FreeNode(QVLISTNODE* node);

  // Iteration: from First() while the node is not End().
  QVLISTNODE* First() { return m_sentinel.next; }
  QVLISTNODE* End() { return &m_sentinel; }
  bool IsEmpty() const { return m_sentinel.next == &m_sentinel; }

 private:
  QVLISTNODE m_sentinel;
};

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

// A CQVList2 that owns its nodes: those still linked when it goes are deleted,
// head first. A node taken out with Remove is the caller's.
class CQVOwnedList2 : public CQVList2 {
 public:
  CQVOwnedList2() = default;
  ~CQVOwnedList2() override { DeleteAll(); }

  using CQVList2::AddTail;
  void AddTail(std::unique_ptr<CQVListNode> item) { CQVList2::AddTail(item.release()); }
  void DeleteAll();
};
