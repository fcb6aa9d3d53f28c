// Reading the calendar colours: a "calendar" window's "calendarinfo" child, and
// the attributes of a calendar element of an element tree.
#include "skin/ctrlskins/calendar_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

namespace {

using Data = CQVSCalendarInfoData;
// Rows mark the properties they read in this mask of the data object, through a member pointer, so
// one constant table serves a calendar window and a calendar element alike.
constexpr ULONGLONG Data::*kBits = &Data::m_ullCalendarBits;
constexpr QvsAttrRow<Data> kCalendarRows[] = {QVS_CALENDAR_PROPS(QVS_ATTR_PROP)};

}  // namespace

int CQVSBasicKindReader::_LoadCalendarInfo(CMarkup* reader, CQVSCalendarInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  if (!reader->FindChildElem(L"calendarinfo")) return QVS_E_NOTFOUND;
  // The position is that of the child just found, which is also the current child the data reader
  // takes its attributes from; a search in between would move both.
  info->m_dwInfoPos = reader->GetChildPos();
  _ReadCalendarInfoData(reader, info);
  return QVS_OK;
}

int CQVSBasicKindReader::_ReadCalendarInfoData(CMarkup* reader, CQVSCalendarInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  QvsReadRows<Data>(QvsChildAttrs(reader), data, kCalendarRows);
  return QVS_OK;
}

int CQVSBasicKindReader::LoadCalendarElement(CMarkup* reader, CQVSDrawElementCalendar* element,
                                             CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadCalendarInfoData(reader, element);
  // The result is the control read's code alone: the colours are read whatever that code is.
  return code;
}
