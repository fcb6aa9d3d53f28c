// The panel: a window that lays out its content by a named layout element.
// Its one property is shared by the control info of a "panel" window and the
// panel element of an element tree; it is not inherited along "derive".
#pragma once

#include "skin/ctrlskins/kind_props.h"
#include "skin/model/prop_list.h"

// The panel data's property (skin/model/prop_list.h).
#define QVS_PANEL_PROPS(PROP) PROP(L"layoutelement", 0, m_strLayoutElement, VT_BSTR, 0)

QVS_PROP_BITS(QvsPanelProp, QVS_PANEL_PROPS)

constexpr UINT kQvsTypePanelRoot = 92;
constexpr UINT kQvsTypePanelInfo = 93;
constexpr UINT kQvsTypePanelElm = 32;

class CQVSPanelInfoData {
 public:
  CQVSPanelInfoData() = default;
  virtual ~CQVSPanelInfoData() = default;
  CQVSPanelInfoData(const CQVSPanelInfoData&) = delete;
  CQVSPanelInfoData& operator=(const CQVSPanelInfoData&) = delete;

  void CopyTo(CQVSPanelInfoData* target) const;
  // The fields whose bits are given, marked in the target.
  void ApplySetProps(CQVSPanelInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullPanelBits = 0;  // QvsPanelProp
  CQVString m_strLayoutElement;
};

class CQVSPanelInfo : public CQVSKindInfo, public CQVSPanelInfoData {
 public:
  CQVSPanelInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSPanelInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"QVS_PANEL"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

 protected:
  const QvsPropTable& KindTable() const override;
};

class CQVSPanelInfoRoot : public CQVSPanelInfo {
 public:
  CQVSPanelInfoRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementPanel : public CQVSKindElement, public CQVSPanelInfoData {
 public:
  CQVSDrawElementPanel(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

 protected:
  const QvsPropTable& KindTable() const override;
};
