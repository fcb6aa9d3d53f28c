// The live side of element definitions, as far as the skin model builds it: one
// instance per element definition in a skinned window, listening to its
// definition; group instances with their children and overrides; the root of a
// window's instance tree; and the type-to-class table through which the
// instance classes of each definition type are made.
#pragma once

#include <vector>

#include "skin/model/skin_object.h"

class CQVSDrawElement;
class CQVSCtrlInst;
class CQVList2;

class CQVSDrawElementInst : public CQVSPropertyChangeListener {
 public:
  CQVSDrawElementInst(CQVSDrawElement* definition, CQVSDrawElementInst* owner, CQVSCtrlInst* ctrl);
  virtual ~CQVSDrawElementInst();
  CQVSDrawElementInst(const CQVSDrawElementInst&) = delete;
  CQVSDrawElementInst& operator=(const CQVSDrawElementInst&) = delete;

  void OnPropertyChanged(const QVS_PROPCHANGE& change) override;
  void OnPropertyDeleted(const QVS_PROPCHANGE& change) override;
  // 0x02 lays the element out again, 0x01 makes the window recompute its
  // layout, 0x08 repaints even when hidden; a visible element always repaints.
  virtual void ApplyChange(const QVS_PROPCHANGE& change);
  virtual int IsGroup() { return 0; }
  // Sets a property of this instance's element (an override of its group).
  virtual int SetProp(const wchar_t* name, const wchar_t* value);

  // Links a child at a list position (QVS_POS_FIRST, QVS_POS_LAST) or after the
  // given sibling; the instance owns its children.
  int AddChildInstance(CQVSDrawElementInst* child, CQVSDrawElementInst* after, DWORD flags);
  const std::vector<CQVSDrawElementInst*>& GetChildren() const { return m_children; }
  void DeleteChildren();

  CQVSDrawElement* GetDefinition() const { return m_pDef; }
  CQVSDrawElementInst* GetOwner() const { return m_pOwner; }
  CQVSCtrlInst* GetCtrlInst() const { return m_pCtrl; }
  bool NeedsLayout() const { return m_bNeedLayout; }
  bool NeedsPaint() const { return m_bNeedPaint; }
  void ClearPending() { m_bNeedLayout = m_bNeedPaint = false; }

 protected:
  CQVSDrawElement* m_pDef;
  CQVSDrawElementInst* m_pOwner;
  CQVSCtrlInst* m_pCtrl;
  std::vector<CQVSDrawElementInst*> m_children;
  bool m_bNeedLayout = false;
  bool m_bNeedPaint = false;
};

class CQVSDrawElementGroupInst : public CQVSDrawElementInst {
 public:
  // ref: the window or control info the group's definition refers to, or null.
  CQVSDrawElementGroupInst(CQVSDrawElement* definition, CQVSDrawElementInst* owner, CQVSCtrlInst* ctrl,
                           CQVSObject* ref);
  int IsGroup() override { return 1; }
  // The child instance whose element has that name, or null.
  CQVSDrawElementInst* LookupInfoEntry(const wchar_t* name) const;
  // Applies the overrides (CQVSGroupElement entries) in list order, skipping
  // entries without a name.
  void ApplyOverrides(const CQVList2& overrides);
  CQVSObject* GetRef() const { return m_pRef; }

 private:
  CQVSObject* m_pRef;
};

// Deletes every element instance of a tree.
class CQVSDrawElementInstContainer {
 public:
  virtual ~CQVSDrawElementInstContainer() = default;
  virtual void DeleteAllInstances() = 0;
};

// The root of one skinned window's instance tree.
class CQVSCtrlInst : public CQVSDrawElementInstContainer {
 public:
  CQVSCtrlInst(void* proxy, CQVSObject* info, DWORD flags);
  ~CQVSCtrlInst() override;
  CQVSCtrlInst(const CQVSCtrlInst&) = delete;
  CQVSCtrlInst& operator=(const CQVSCtrlInst&) = delete;

  int AddChildInstance(CQVSDrawElementInst* child, CQVSDrawElementInst* after, DWORD flags);
  void DeleteAllInstances() override;
  // Collects the instance's pending layout and paint for the window proxy.
  void RequestUpdate(CQVSDrawElementInst* instance);
  void RequestWindowLayout() { m_bWindowLayout = true; }

  void* GetProxy() const { return m_pProxy; }
  CQVSObject* GetInfo() const { return m_pInfo; }
  const std::vector<CQVSDrawElementInst*>& GetChildren() const { return m_children; }
  bool NeedsWindowLayout() const { return m_bWindowLayout; }
  int GetUpdateCount() const { return m_nUpdates; }

 private:
  void* m_pProxy;
  CQVSObject* m_pInfo;
  std::vector<CQVSDrawElementInst*> m_children;
  bool m_bWindowLayout = false;
  int m_nUpdates = 0;
};

// The instance class of a definition type: made from (definition, owner,
// control instance, referenced info for groups and layouts).
typedef CQVSDrawElementInst* (*QvsInstanceFactory)(CQVSDrawElement* definition, CQVSDrawElementInst* owner,
                                                   CQVSCtrlInst* ctrl, CQVSObject* ref);
// Replaces the class of a type (the element-instance subsystem fills the table).
void QvsSetInstanceClass(UINT type, QvsInstanceFactory factory);
// An instance of the definition's type; null for a type without a class.
CQVSDrawElementInst* QvsCreateInstance(CQVSDrawElement* definition, CQVSDrawElementInst* owner,
                                       CQVSCtrlInst* ctrl, CQVSObject* ref);
// Whether the type's instances are groups (39 group and the layouts 41 to 43).
bool QvsIsGroupType(UINT type);
