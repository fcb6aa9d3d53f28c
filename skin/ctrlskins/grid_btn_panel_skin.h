// The grid button panel: a window whose buttons are made at run time from a
// template group. Its info names that group; it has no element and no names
// of its own, and inherits nothing of its own along "derive".
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"

class CQVSDrawElementGroup;

constexpr UINT kQvsTypeGridBtnPanelRoot = 62;
constexpr UINT kQvsTypeGridBtnPanel = 63;

class CQVSGridBtnPanel : public CQVSCtrl {
 public:
  CQVSGridBtnPanel(UINT type, DWORD objId, CQVSSet* set);
  CQVSGridBtnPanel(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L""; }

  // The group every new button is made from (resolved once), or null.
  CQVSDrawElementGroup* GetItemGroup();

  ULONGLONG m_ullPanelBits = 0;  // never set by the reader
  DWORD m_dwBtnTemplateId = 0;   // 0 = not resolved
  CQVString m_strNewBtnTemp;
};

class CQVSGridBtnPanelRoot : public CQVSGridBtnPanel {
 public:
  CQVSGridBtnPanelRoot(DWORD objId, CQVSSet* set);
};
