// The calendar kind: four colours of a month calendar (month background,
// title background, title text, the days of the neighbouring months), shared
// by the calendar control info, its document root and the calendar element.
#pragma once

#include "skin/ctrlskins/kind_props.h"
#include "skin/model/prop_list.h"

// The calendar colours (skin/model/prop_list.h); only the month background repaints.
#define QVS_CALENDAR_PROPS(PROP)                              \
  PROP(L"monthbkcolor", 0, m_monthBkColor, QVS_PT_COLOR, 1)   \
  PROP(L"titlebkcolor", 1, m_titleBkColor, QVS_PT_COLOR, 0)   \
  PROP(L"titletxtcolor", 2, m_titleTxtColor, QVS_PT_COLOR, 0) \
  PROP(L"trailingtxtcolor", 3, m_trailingTxtColor, QVS_PT_COLOR, 0)

QVS_PROP_BITS(QvsCalendarProp, QVS_CALENDAR_PROPS)
#include "skin/model/skin_values.h"

constexpr UINT kQvsTypeCalendarRoot = 94;
constexpr UINT kQvsTypeCalendarInfo = 95;
constexpr UINT kQvsTypeCalendarElm = 31;

class CQVSCalendarInfoData {
 public:
  // Colours name colour resources of this set.
  explicit CQVSCalendarInfoData(CQVSSet* set);
  virtual ~CQVSCalendarInfoData() = default;
  CQVSCalendarInfoData(const CQVSCalendarInfoData&) = delete;
  CQVSCalendarInfoData& operator=(const CQVSCalendarInfoData&) = delete;

  // Colours are copied with their text and resolution; each keeps its own set.
  void CopyTo(CQVSCalendarInfoData* target) const;
  void ApplySetProps(CQVSCalendarInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullCalendarBits = 0;
  CQVSColorValue m_monthBkColor;      // 0x1
  CQVSColorValue m_titleBkColor;      // 0x2
  CQVSColorValue m_titleTxtColor;     // 0x4
  CQVSColorValue m_trailingTxtColor;  // 0x8
};

class CQVSCalendarInfo : public CQVSKindInfo, public CQVSCalendarInfoData {
 public:
  CQVSCalendarInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSCalendarInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"SysMonthCal32"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

 protected:
  const QvsPropTable& KindTable() const override;
};

class CQVSCalendarRoot : public CQVSCalendarInfo {
 public:
  CQVSCalendarRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementCalendar : public CQVSKindElement, public CQVSCalendarInfoData {
 public:
  CQVSDrawElementCalendar(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

 protected:
  const QvsPropTable& KindTable() const override;
};
