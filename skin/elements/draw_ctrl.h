// Control elements: a draw element that carries control data
// (CQVSDrawElementCtrlBase) and the control element proper ("ctrl" and the
// control kinds' elements), which names the control, how to find or create it
// and which control info skins it.
#pragma once

#include <utility>
#include <vector>

#include "skin/ctrlskins/ctrl_data.h"
#include "skin/elements/draw_element.h"
#include "skin/toolkit/qv_list.h"

class CQVSDrawElementCtrlBase : public CQVSDrawElement, public CQVSCtrlInfoData {
 public:
  CQVSDrawElementCtrlBase(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  QVS_DECLARE_PROP_OVERRIDES()
  int IsCtrl() override { return 1; }

 protected:
  CQVSDrawElementCtrlBase(UINT type, DWORD objId, CQVSSet* set);

 private:
  int WriteData(const wchar_t* name, const wchar_t* text, const VARIANT* var, DWORD* flags);
};

class CQVSDrawElementCtrl : public CQVSDrawElementCtrlBase {
 public:
  // tagName: "button", "edit", ... for the kinds' elements; empty for "ctrl".
  CQVSDrawElementCtrl(DWORD objId, CQVSSet* set, const CQVString& tagName = CQVString());
  ~CQVSDrawElementCtrl() override;

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int HasProp(const wchar_t* name) override;
  int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) override;
  QVS_DECLARE_PROP_OVERRIDES()
  int GetFixedWidth(int* width) override;
  int GetFixedHeight(int* height) override;

  // Applies a control-element record of the skin API and tells the listeners once.
  int SetElmCtlInfo(const QVSELMCTLINFO* info, const wchar_t* origin);
  const CQVString& GetTagName() const { return m_strTagName; }
  // "window" when it is not empty, else the kind's default: the tag name here.
  virtual CQVString GetWindowName() const;
  // The control info named by GetWindowName: its object id (cached), or 0.
  DWORD GetWindowObjId();
  // The window skin's own "width" or "height" when it writes one: 1 and the size.
  int GetWindowSkinSize(bool height, int* size);

  // The property map: a repeated name replaces the value and keeps its place.
  void SetMapProp(const wchar_t* name, const wchar_t* value);
  // The same keeping the given texts (shared, not copied).
  void SetMapProp(const CQVString& name, const CQVString& value);
  const wchar_t* GetMapProp(const wchar_t* name) const;  // null when absent

  ULONGLONG m_ullCtrlBits = 0;  // 0x2 wndid, 0x4 wndless, 0x8 window, 0x10 create, 0x20 pxyid, 0x40 skin
  int m_nWndId = 0;
  int m_bWndless = 0;
  CQVString m_strWindow;
  int m_bCreate = 0;
  CQVString m_strPxyId;
  int m_bSkin = 0;
  CQVString m_strTagName;
  std::vector<std::pair<CQVString, CQVString>> m_propMap;  // document order
  CQVOwnedList2 m_overrides;                               // CQVSGroupElement entries
  DWORD m_dwWindowId = 0;

 protected:
  // For the control kinds' elements, which carry their own type id.
  // The tag name is shared, not copied.
  CQVSDrawElementCtrl(UINT type, DWORD objId, CQVSSet* set, const CQVString& tagName);
  static const QvsPropTable& CtrlTable();

 private:
  int WriteCtrl(const wchar_t* name, const wchar_t* text, const VARIANT* var, DWORD* flags);
};
