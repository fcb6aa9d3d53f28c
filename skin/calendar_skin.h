// The calendar kind: four colours of a month calendar (month background,
// title background, title text, the days of the neighbouring months), shared
// by the calendar control info, its document root and the calendar element.
#pragma once

#include "skin/ctrl_skin.h"
#include "skin/draw_ctrl.h"
#include "skin/skin_values.h"

// Declares a calendar skin in two forms: a control info, with its root variant, and an element
// that can stand in an element tree. Both inherit the same block of four colours beside their own
// base class, so the colours and their bits are declared once. Each form overrides the property
// calls of its base and offers a static table of the calendar properties.
constexpr UINT kQvsTypeCalendarRoot = 94;
constexpr UINT kQvsTypeCalendarInfo = 95;
constexpr UINT kQvsTypeCalendarElm = 31;

// Plain copying is deleted because each colour stays tied to the set its object was built with.
// Values move between objects through CopyTo or ApplySetProps instead.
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

  // Holds one bit per colour, with the masks noted beside the fields: 0x5 is 0x1 + 0x4 and so
  // stands for m_monthBkColor and m_titleTxtColor. A new colour needs a bit of its own.
  ULONGLONG m_ullCalendarBits = 0;
  CQVSColorValue m_monthBkColor;      // 0x1
  CQVSColorValue m_titleBkColor;      // 0x2
  CQVSColorValue m_titleTxtColor;     // 0x4
  CQVSColorValue m_trailingTxtColor;  // 0x8
};

// Both bases have a CopyTo, and the override here hides them both, so code in this class must name
// the base it means.
class CQVSCalendarInfo : public CQVSCtrl, public CQVSCalendarInfoData {
 public:
  CQVSCalendarInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  CQVSObject* Clone(DWORD newObjId) override;
  int RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;
  int MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;
  int GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  // The window class of the month calendar in the Windows common controls.
  const wchar_t* GetWindowClassName() override { return L"SysMonthCal32"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

  static const QvsPropTable& CalendarTable();

 protected:
  // Takes the type number as an argument so that a derived class can pass its own in place of the
  // info's.
  CQVSCalendarInfo(UINT type, DWORD objId, CQVSSet* set);
};

// Adds nothing but a constructor, so its property handling and window class name are those of
// CQVSCalendarInfo.
class CQVSCalendarRoot : public CQVSCalendarInfo {
 public:
  CQVSCalendarRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementCalendar : public CQVSDrawElementCtrl, public CQVSCalendarInfoData {
 public:
  CQVSDrawElementCalendar(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  CQVSObject* Clone(DWORD newObjId) override;
  int RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;
  int MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) override;
  int GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;

  static const QvsPropTable& CalendarTable();
};
