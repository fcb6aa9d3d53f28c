// The MFC collections whose order callers see: arrays (index order), lists
// (insertion order, with positions that stay valid until their element is
// removed) and maps.
//
// CMap iterates in ascending key order. MFC iterates in hash-bucket
// order, which no caller may rely on; a fixed order keeps results
// reproducible. Code that only stores and looks up should use the standard
// library instead.
//
// A bad index or an empty list is a caller's error: mutators ignore it and
// value getters return a default value, while element references abort
// (there is no element to refer to).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

struct __POSITION {};
typedef __POSITION* POSITION;

namespace afx_detail {
[[noreturn]] inline void BadIndex(const char* what) {
  std::fprintf(stderr, "collection: %s out of range\n", what);
  std::abort();
}
}  // namespace afx_detail

// MFC's growth parameters are accepted and ignored.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_items.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  void SetSize(INT_PTR nNewSize, INT_PTR /*nGrowBy*/ = -1) {
    if (nNewSize >= 0) m_items.resize(static_cast<size_t>(nNewSize));
  }
  void FreeExtra() { m_items.shrink_to_fit(); }
  void RemoveAll() { m_items.clear(); }

  const TYPE& GetAt(INT_PTR nIndex) const { return Ref(nIndex); }
  TYPE& GetAt(INT_PTR nIndex) { return Ref(nIndex); }
  TYPE& ElementAt(INT_PTR nIndex) { return Ref(nIndex); }
  const TYPE& operator[](INT_PTR nIndex) const { return Ref(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return Ref(nIndex); }
  const TYPE* GetData() const { return m_items.data(); }
  TYPE* GetData() { return m_items.data(); }

  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) {
    if (Valid(nIndex)) m_items[static_cast<size_t>(nIndex)] = newElement;
  }
  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) return;
    if (nIndex >= GetSize()) m_items.resize(static_cast<size_t>(nIndex) + 1);
    m_items[static_cast<size_t>(nIndex)] = newElement;
  }
  INT_PTR Add(ARG_TYPE newElement) {
    m_items.push_back(newElement);
    return GetSize() - 1;
  }
  INT_PTR Append(const CArray& src) {
    INT_PTR first = GetSize();
    m_items.insert(m_items.end(), src.m_items.begin(), src.m_items.end());
    return first;
  }
  void Copy(const CArray& src) {
    if (&src != this) m_items = src.m_items;
  }
  // Inserting beyond the end grows the array to the index first.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount <= 0) return;
    if (nIndex > GetSize()) m_items.resize(static_cast<size_t>(nIndex));
    m_items.insert(m_items.begin() + nIndex, static_cast<size_t>(nCount), newElement);
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) return;
    m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
  }

 private:
  bool Valid(INT_PTR nIndex) const { return nIndex >= 0 && nIndex < GetSize(); }
  TYPE& Ref(INT_PTR nIndex) {
    if (!Valid(nIndex)) afx_detail::BadIndex("array index");
    return m_items[static_cast<size_t>(nIndex)];
  }
  const TYPE& Ref(INT_PTR nIndex) const {
    if (!Valid(nIndex)) afx_detail::BadIndex("array index");
    return m_items[static_cast<size_t>(nIndex)];
  }

  std::vector<TYPE> m_items;
};

class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
};
class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_DYNAMIC(CDWordArray)
};
class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
};
class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_DYNAMIC(CByteArray)
};

// Doubly linked list; a POSITION is the node of its element.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 public:
  explicit CList(INT_PTR /*nBlockSize*/ = 10) {}
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return Must(m_pHead.get())->data; }
  const TYPE& GetHead() const { return Must(m_pHead.get())->data; }
  TYPE& GetTail() { return Must(m_pTail)->data; }
  const TYPE& GetTail() const { return Must(m_pTail)->data; }

  // An empty list gives a default value.
  TYPE RemoveHead() {
    if (!m_pHead) return TYPE();
    TYPE value = std::move(m_pHead->data);
    Unlink(m_pHead.get());
    return value;
  }
  TYPE RemoveTail() {
    if (!m_pTail) return TYPE();
    TYPE value = std::move(m_pTail->data);
    Unlink(m_pTail);
    return value;
  }

  POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(Pos(m_pHead.get()), newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(Pos(m_pTail), newElement); }
  void AddHead(const CList* pNewList) {
    if (!pNewList || pNewList == this) return;
    for (Node* n = pNewList->m_pTail; n; n = n->prev) AddHead(n->data);
  }
  void AddTail(const CList* pNewList) {
    if (!pNewList || pNewList == this) return;
    for (Node* n = pNewList->m_pHead.get(); n; n = n->next.get()) AddTail(n->data);
  }
  void RemoveAll() {
    while (m_pHead) Unlink(m_pHead.get());  // one at a time: no recursion through the chain
  }

  POSITION GetHeadPosition() const { return Pos(m_pHead.get()); }
  POSITION GetTailPosition() const { return Pos(m_pTail); }
  // Returns the element at rPosition and moves rPosition to the next one
  // (null after the last).
  TYPE& GetNext(POSITION& rPosition) {
    Node* n = Must(At(rPosition));
    rPosition = Pos(n->next.get());
    return n->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    Node* n = Must(At(rPosition));
    rPosition = Pos(n->next.get());
    return n->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    Node* n = Must(At(rPosition));
    rPosition = Pos(n->prev);
    return n->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    Node* n = Must(At(rPosition));
    rPosition = Pos(n->prev);
    return n->data;
  }
  TYPE& GetAt(POSITION position) { return Must(At(position))->data; }
  const TYPE& GetAt(POSITION position) const { return Must(At(position))->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) {
    if (pos) At(pos)->data = newElement;
  }
  void RemoveAt(POSITION position) {
    if (position) Unlink(At(position));
  }
  // A null position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    Node* next = position ? At(position) : m_pHead.get();
    return Pos(Link(next ? next->prev : nullptr, std::make_unique<Node>(newElement)));
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    return Pos(Link(position ? At(position) : m_pTail, std::make_unique<Node>(newElement)));
  }
  // The first match after startAfter (from the head when null), or null.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    Node* n = startAfter ? At(startAfter)->next.get() : m_pHead.get();
    for (; n; n = n->next.get())
      if (n->data == searchValue) return Pos(n);
    return nullptr;
  }
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    Node* n = m_pHead.get();
    while (nIndex-- > 0) n = n->next.get();
    return Pos(n);
  }

 private:
  // Each node is owned by the one before it (the head by the list); prev and
  // the tail are borrowed.
  struct Node {
    explicit Node(ARG_TYPE value) : data(value) {}
    TYPE data;
    Node* prev = nullptr;
    std::unique_ptr<Node> next;
  };
  static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
  static Node* At(POSITION p) { return reinterpret_cast<Node*>(p); }
  static Node* Must(Node* n) {
    if (!n) afx_detail::BadIndex("list position");
    return n;
  }
  // Puts n after prev (at the head when prev is null); returns it.
  Node* Link(Node* prev, std::unique_ptr<Node> n) {
    std::unique_ptr<Node>& owner = prev ? prev->next : m_pHead;
    n->prev = prev;
    n->next = std::move(owner);
    (n->next ? n->next->prev : m_pTail) = n.get();
    owner = std::move(n);
    ++m_nCount;
    return owner.get();
  }
  void Unlink(Node* n) {
    std::unique_ptr<Node>& owner = n->prev ? n->prev->next : m_pHead;
    const std::unique_ptr<Node> gone = std::move(owner);  // n itself, freed on return
    (n->next ? n->next->prev : m_pTail) = n->prev;
    owner = std::move(n->next);
    --m_nCount;
  }

  std::unique_ptr<Node> m_pHead;
  Node* m_pTail = nullptr;
  INT_PTR m_nCount = 0;
};

class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
 public:
  explicit CPtrList(INT_PTR nBlockSize = 10) : CList<void*, void*>(nBlockSize) {}
};

// Map over std::map (keys need operator<). A POSITION is the entry that
// GetNextAssoc returns next, so removing the entry just returned is safe.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}
  CMap(const CMap&) = delete;
  CMap& operator=(const CMap&) = delete;

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_map.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_map.empty(); }
  void InitHashTable(UINT /*hashSize*/, BOOL /*bAllocNow*/ = TRUE) {}

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    auto it = m_map.find(key);
    if (it == m_map.end()) return FALSE;
    rValue = it->second;
    return TRUE;
  }
  // Null when absent.
  VALUE* PLookup(ARG_KEY key) {
    auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : &it->second;
  }
  VALUE& operator[](ARG_KEY key) { return m_map[key]; }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { m_map[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key) { return m_map.erase(key) ? TRUE : FALSE; }
  void RemoveAll() { m_map.clear(); }

  POSITION GetStartPosition() const { return m_map.empty() ? nullptr : Pos(*m_map.begin()); }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    if (!rNextPosition) afx_detail::BadIndex("map position");
    const Entry& entry = *reinterpret_cast<const Entry*>(rNextPosition);
    auto it = m_map.find(entry.first);
    rKey = it->first;
    rValue = it->second;
    ++it;
    rNextPosition = it == m_map.end() ? nullptr : Pos(*it);
  }

 private:
  using Entry = std::pair<const KEY, VALUE>;
  static POSITION Pos(const Entry& e) { return reinterpret_cast<POSITION>(const_cast<Entry*>(&e)); }

  std::map<KEY, VALUE> m_map;
};
