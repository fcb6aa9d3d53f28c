// The calendar control element: a month calendar placed in an element tree.
#include <memory>

#include "skin/ctrlskins/calendar_skin.h"
#include "skin/ctrlskins/shared_text.h"

// Creates, copies and clones calendar elements, with Clone making an element in the same set and
// filling it through CopyTo.
CQVSDrawElementCalendar::CQVSDrawElementCalendar(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeCalendarElm, objId, set, QvsSharedText<L"calendar">()),
      CQVSCalendarInfoData(set) {}

void CQVSDrawElementCalendar::CopyTo(CQVSObject* target) {
  auto* calendar = dynamic_cast<CQVSDrawElementCalendar*>(target);
  // Only another calendar element is filled; null and the element itself are skipped.
  if (calendar == nullptr || calendar == this) return;
  CQVSDrawElementCtrl::CopyTo(calendar);
  CQVSCalendarInfoData::CopyTo(calendar);
}

std::unique_ptr<CQVSObject> CQVSDrawElementCalendar::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementCalendar>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
