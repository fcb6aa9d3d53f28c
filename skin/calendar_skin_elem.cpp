// The calendar control element: a month calendar placed in an element tree.
#include <new>

#include "skin/calendar_skin.h"

// Implements the calendar as an element by joining the general control element with the block of
// calendar colours, both built on the same set. Each property call tries CalendarTable first and
// goes to CQVSDrawElementCtrl only when the answer is kQvsNoRow. Any other code, an error
// included, is final, so a calendar name is not tried a second time in the base.
CQVSDrawElementCalendar::CQVSDrawElementCalendar(DWORD objId, CQVSSet* set)
    : CQVSDrawElementCtrl(kQvsTypeCalendarElm, objId, set, L"calendar"), CQVSCalendarInfoData(set) {}

void CQVSDrawElementCalendar::CopyTo(CQVSObject* target) {
  auto* calendar = dynamic_cast<CQVSDrawElementCalendar*>(target);
  // The cast gives null for a null target or one of another kind, and the copy is then silently
  // skipped, as it is for the object itself.
  if (calendar == nullptr || calendar == this) return;
  CQVSDrawElementCtrl::CopyTo(calendar);
  // The colours sit in the second base, which the first copy knows nothing about; without this
  // call a clone would keep its initial colours.
  CQVSCalendarInfoData::CopyTo(calendar);
}

CQVSObject* CQVSDrawElementCalendar::Clone(DWORD newObjId) {
  // The clone stays in the same set under the new id. When memory runs out the answer is null
  // rather than an exception, so callers must test it.
  auto* clone = new (std::nothrow) CQVSDrawElementCalendar(newObjId, m_pSet);
  if (clone != nullptr) CopyTo(clone);
  return clone;
}

// Differs from MarkPropSet only in the false passed to QvsTableMark.
int CQVSDrawElementCalendar::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, CalendarTable(), name, false);
  if (code == kQvsNoRow) return CQVSDrawElementCtrl::RemoveProp(name, origin, flags);
  // Flags are cleared here only for a name found in the table; for other names they are left to
  // the base. The caller may pass null.
  if (flags) *flags = 0;
  return code;
}

int CQVSDrawElementCalendar::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, CalendarTable(), name, true);
  if (code == kQvsNoRow) return CQVSDrawElementCtrl::MarkPropSet(name, origin, flags);
  if (flags) *flags = 0;
  return code;
}

int CQVSDrawElementCalendar::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits,
                                         ULONGLONG* mask) {
  const int code = QvsTableGetText(this, CalendarTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::GetPropText(name, out, bits, mask) : code;
}

int CQVSDrawElementCalendar::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits,
                                        ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, CalendarTable(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::GetPropVar(name, out, bits, mask) : code;
}

int CQVSDrawElementCalendar::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                                         DWORD* flags) {
  const int code = QvsTablePutText(this, CalendarTable(), name, text, flags);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::PutPropText(name, text, origin, flags) : code;
}

int CQVSDrawElementCalendar::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                                        DWORD* flags) {
  // A null value skips the table even for a calendar name, so QvsTablePutVar is not handed a null
  // and the base decides the answer.
  if (value == nullptr) return CQVSDrawElementCtrl::PutPropVar(name, value, origin, flags);
  const int code = QvsTablePutVar(this, CalendarTable(), name, value, flags);
  return code == kQvsNoRow ? CQVSDrawElementCtrl::PutPropVar(name, value, origin, flags) : code;
}
