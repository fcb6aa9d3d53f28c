// The calendar colours, their rows, the calendar control info and its root.
#include "skin/ctrlskins/calendar_skin.h"
#include "skin/ctrlskins/shared_text.h"

#include <memory>

namespace {

// Keeps the four calendar colours with their marks and offers them by name through property
// tables. CopyTo and ApplySetProps both go through CopyColor, which puts the target's set pointer
// back after the assignment, so a colour copied between sets stays tied to its own set. The info
// and the element share the colour data but each has its own table.
void CopyColor(CQVSColorValue& to, const CQVSColorValue& from) {
  CQVSSet* set = to.m_pSet;
  to = from;
  to.m_pSet = set;
}

// Change indexes: only the month background repaints.
const DWORD kFlags[] = {0, 0x10};

// The colour data does not derive from CQVSObject, so a static cast has to go through the concrete
// class. That is why there is one instance per class, and the object passed must really be a C.
template <class C>
ULONGLONG* CalendarBits(CQVSObject* o) {
  return &static_cast<C*>(o)->m_ullCalendarBits;
}

QVS_PROP_ROWS(kCalendarRows, QVS_CALENDAR_PROPS)

}  // namespace

CQVSCalendarInfoData::CQVSCalendarInfoData(CQVSSet* set) {
  // Copies keep the target's pointer, so it has to be in place from construction on.
  m_monthBkColor.m_pSet = m_titleBkColor.m_pSet = m_titleTxtColor.m_pSet = m_trailingTxtColor.m_pSet = set;
}

void CQVSCalendarInfoData::CopyTo(CQVSCalendarInfoData* target) const {
  if (target == nullptr || target == this) return;
  target->m_ullCalendarBits = m_ullCalendarBits;
  CopyColor(target->m_monthBkColor, m_monthBkColor);
  CopyColor(target->m_titleBkColor, m_titleBkColor);
  CopyColor(target->m_titleTxtColor, m_titleTxtColor);
  CopyColor(target->m_trailingTxtColor, m_trailingTxtColor);
}

void CQVSCalendarInfoData::ApplySetProps(CQVSCalendarInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  // Marks are added to those the target has: with bits 0x5 the month background and title text are
  // copied, and a target mask of 0x2 becomes 0x7.
  auto apply = [&](ULONGLONG bit, CQVSColorValue& to, const CQVSColorValue& from) {
    if (!(bits & bit)) return;
    CopyColor(to, from);
    target->m_ullCalendarBits |= bit;
  };
  apply(0x1, target->m_monthBkColor, m_monthBkColor);
  apply(0x2, target->m_titleBkColor, m_titleBkColor);
  apply(0x4, target->m_titleTxtColor, m_titleTxtColor);
  apply(0x8, target->m_trailingTxtColor, m_trailingTxtColor);
}

const QvsPropTable& CQVSCalendarInfo::KindTable() const {
  static const QvsPropTable table{kCalendarRows<CQVSCalendarInfo>, CalendarBits<CQVSCalendarInfo>, kFlags};
  return table;
}

const QvsPropTable& CQVSDrawElementCalendar::KindTable() const {
  static const QvsPropTable table{kCalendarRows<CQVSDrawElementCalendar>,
                                  CalendarBits<CQVSDrawElementCalendar>, kFlags};
  return table;
}

CQVSCalendarInfo::CQVSCalendarInfo(DWORD objId, CQVSSet* set)
    : CQVSCalendarInfo(kQvsTypeCalendarInfo, objId, set) {}

CQVSCalendarInfo::CQVSCalendarInfo(UINT type, DWORD objId, CQVSSet* set)
    : CQVSKindInfo(type, objId, set, QvsSharedText<L"calendar">()), CQVSCalendarInfoData(set) {}

void CQVSCalendarInfo::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSCalendarInfo*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  CQVSCalendarInfoData::CopyTo(info);
}

std::unique_ptr<CQVSObject> CQVSCalendarInfo::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSCalendarInfo>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSCalendarInfo::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  // Values flow from the element to this info: the colours marked in the element win over the
  // info's.
  if (auto* calendar = dynamic_cast<CQVSDrawElementCalendar*>(element))
    calendar->ApplySetProps(this, calendar->m_ullCalendarBits);
}

CQVSCalendarRoot::CQVSCalendarRoot(DWORD objId, CQVSSet* set)
    : CQVSCalendarInfo(kQvsTypeCalendarRoot, objId, set) {
  static const CQVString kId(L"Calendars");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
