// The menu kind: the menu data with its entry definitions, and the info of a
// "menu" window with its document root. Menus have no element of their own.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/menu_skin_item.h"
#include "skin/model/skin_values.h"

constexpr UINT kQvsTypeMenuRoot = 70;
constexpr UINT kQvsTypeMenuInfo = 71;

class CQVSMenuInfoData {
 public:
  CQVSMenuInfoData() = default;
  virtual ~CQVSMenuInfoData();
  CQVSMenuInfoData(const CQVSMenuInfoData&) = delete;
  CQVSMenuInfoData& operator=(const CQVSMenuInfoData&) = delete;

  // Every member; the target's entries are replaced by a deep copy of these.
  void CopyTo(CQVSMenuInfoData* target) const;

  ULONGLONG m_ullMenuBits = 0;
  CQVSSizeValue m_itemWidth;         // 0x1
  CQVSSizeValue m_itemHeight;        // 0x2
  DWORD m_dwItemTemplateId = 0;      // cache of "itemtemplate"; 0 = not resolved
  CQVString m_strItemTemplate;       // 0x4
  DWORD m_dwSecondTemplateId = 0;    // carried by copies
  CQVString m_strSubmenuTemplate;    // 0x8
  DWORD m_dwThirdTemplateId = 0;     // carried by copies
  CQVString m_strSeparatorTemplate;  // 0x10
  CQVOwnedList2 m_items;             // top-level CQVSMenuItemInfo
};

// No property table of its own: the menu data is read from the document and
// copied, never written by name nor inherited.
class CQVSMenuInfo : public CQVSCtrl, public CQVSMenuInfoData {
 public:
  CQVSMenuInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSMenuInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"#32768"; }
};

class CQVSMenuRoot : public CQVSMenuInfo {
 public:
  CQVSMenuRoot(DWORD objId, CQVSSet* set);
};
