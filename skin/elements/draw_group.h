// CQVSDrawElementGroup: the inner node of an element tree. It owns its child
// definitions and its override entries, may stand for a whole window
// definition ("window"), and finds children by path. The layouts and the
// toolbar item element derive from it.
#pragma once

#include "skin/elements/draw_element.h"
#include "skin/toolkit/qv_list.h"

// One override: the child element named by the id gets the property set to the value.
class CQVSGroupElement : public CQVListNode {
 public:
  CQVSGroupElement() = default;
  CQVSGroupElement(const wchar_t* id, const wchar_t* prop, const wchar_t* value, DWORD node = 0);

  DWORD m_dwNode = 0;  // document position it was read from; 0 for copies
  CQVString m_strId;
  CQVString m_strProp;
  CQVString m_strValue;
};

// Element lists: CQVList2 of draw elements linked through their sibling link.
inline CQVSDrawElement* QvsElementOf(CQVListNode* node) { return static_cast<CQVSDrawElement*>(node); }
// Unlinks and deletes every element of a list that owns its elements, taking
// each out of its set's object map when the map holds that very object. Nested
// groups are emptied into one work list first, so the depth of a tree costs no
// stack.
void QvsDeleteElementList(CQVList2* list);
// Appends a fresh copy of every override entry of one list to another.
void QvsCopyOverrides(const CQVList2& from, CQVOwnedList2* to);

class CQVSDrawElementGroup : public CQVSDrawElement {
 public:
  CQVSDrawElementGroup(DWORD objId, CQVSSet* set);
  ~CQVSDrawElementGroup() override;

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) override;
  QVS_DECLARE_PROP_OVERRIDES()
  int TogglePropValue(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;
  int IsGroup() override { return 1; }
  int GetFixedWidth(int* width) override;
  int GetFixedHeight(int* height) override;

  // The window definition named by "window": its object id (cached), or 0.
  DWORD GetWindowId();
  CQVSObject* GetWindowDef();
  // A descendant by a path of names separated by '\' or '/'; type 0 accepts any
  // type, another type only logs a mismatch. Null when nothing matches.
  CQVSDrawElement* FindChild(const wchar_t* path, UINT type);
  // Clones every child with a fresh object id into the target's child list.
  void CloneChildren(CQVSDrawElementGroup* target);
  // A copy of the group's own properties and overrides without its children:
  // an element instance's private copy, whose child instances are made from
  // the definition itself. Copying the children there made every level of a
  // nested tree copy everything below it again.
  std::unique_ptr<CQVSDrawElementGroup> CloneWithoutChildren();
  void DeleteChildren();
  // Stores the window name and resolves its id at once (0 for an empty name).
  void SetWindowName(const wchar_t* name);
  // The same keeping the given text (shared, not copied).
  void SetWindowName(const CQVString& name);

  ULONGLONG m_ullGroupBits = 0;  // 0x1 type, 0x2 window, 0x4 enable, 0x8 check, ...
  int m_nGroupType = 0;          // "normal", "minimisebtn", "maximisebtn", "closebtn"
  CQVString m_strWindow;
  int m_bCheck = 0;
  int m_bSelect = 0;
  int m_bExpand = 0;
  CQVString m_strText;
  CQVString m_strGroup;  // the group of mutually exclusive items it belongs to
  DWORD m_dwWindowId = 0;
  CQVOwnedList2 m_overrides;  // CQVSGroupElement entries
  CQVOwnedList2 m_children;   // child definitions in document order

 protected:
  // For the kinds that derive from the group.
  CQVSDrawElementGroup(UINT type, DWORD objId, CQVSSet* set);

 private:
  int Write(const wchar_t* name, const wchar_t* text, const VARIANT* var, DWORD* flags);
};
