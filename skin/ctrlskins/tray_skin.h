// The notification-area icon control: the identifier its icon is added,
// changed and removed under. Shared by the control info of a "trayctrl" window
// and the tray element of an element tree.
#pragma once

#include "skin/ctrlskins/kind_props.h"
#include "skin/model/prop_list.h"

// The tray data's property (skin/model/prop_list.h).
#define QVS_TRAY_PROPS(PROP) PROP(L"trayid", 0, m_nTrayId, VT_I4, 0)

QVS_PROP_BITS(QvsTrayProp, QVS_TRAY_PROPS)

constexpr UINT kQvsTypeTrayRoot = 88;
constexpr UINT kQvsTypeTrayInfo = 89;
constexpr UINT kQvsTypeTrayElm = 36;

class CQVSTrayInfoData {
 public:
  CQVSTrayInfoData() = default;
  virtual ~CQVSTrayInfoData() = default;
  CQVSTrayInfoData(const CQVSTrayInfoData&) = delete;
  CQVSTrayInfoData& operator=(const CQVSTrayInfoData&) = delete;

  void CopyTo(CQVSTrayInfoData* target) const;
  // The fields whose bits are given, marked in the target.
  void ApplySetProps(CQVSTrayInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullTrayBits = 0;  // QvsTrayProp
  int m_nTrayId = 0;            // passed on as written
};

class CQVSTrayInfo : public CQVSKindInfo, public CQVSTrayInfoData {
 public:
  CQVSTrayInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSTrayInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  void InheritTo(CQVSObject* target) override;
  const wchar_t* GetWindowClassName() override { return L"QVS_TRAYCTRL"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

 protected:
  const QvsPropTable& KindTable() const override;
};

class CQVSTrayInfoRoot : public CQVSTrayInfo {
 public:
  CQVSTrayInfoRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementTray : public CQVSKindElement, public CQVSTrayInfoData {
 public:
  CQVSDrawElementTray(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

 protected:
  const QvsPropTable& KindTable() const override;
};
