// Reading the header data: a "headerctrl" window's "headerinfo" and "column"
// children, and a header element of an element tree.
#include "skin/ctrlskins/header_skin.h"
#include "skin/loader/list_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

// Fills the header data of a window or of a tree element, both through the same two steps: the row
// table reads the attributes, then the columns go into the data's own column list. A window
// without a "headerinfo" child still gets its columns and reports success, its info position left
// as it was. For an element the control read comes first, and its code is the one returned,
// whatever the two header steps give.
int CQVSListKindReader::_LoadHeaderInfo(CMarkup* reader, CQVSHeaderInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  if (reader->FindChildElem(L"headerinfo")) {
    info->m_dwInfoPos = reader->GetChildPos();
    _ReadHeaderInfoData(reader, info);
  }
  _ReadHeaderColumns(reader, info);
  return QVS_OK;
}

namespace {

using Data = CQVSHeaderInfoData;
constexpr ULONGLONG Data::*kBits = &Data::m_ullHeaderBits;
constexpr QvsAttrRow<Data> kHeaderRows[] = {QVS_HEADER_PROPS(QVS_ATTR_PROP)};

}  // namespace

int CQVSListKindReader::_ReadHeaderInfoData(CMarkup* reader, CQVSHeaderInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  QvsReadRows<Data>(QvsChildAttrs(reader), data, kHeaderRows);
  return QVS_OK;
}

// The columns read as a list view's.
int CQVSListKindReader::_ReadHeaderColumns(CMarkup* reader, CQVSHeaderInfoData* data) {
  if (data == nullptr) return QVS_OK;
  // The column reader gets only the list, so nothing of the header's attributes or mark bits takes
  // part in reading columns.
  return _ReadListViewColumns(reader, &data->m_columns);
}

int CQVSListKindReader::LoadHeaderElement(CMarkup* reader, CQVSDrawElementHeader* element,
                                          CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadHeaderInfoData(reader, element);
  _ReadHeaderColumns(reader, element);
  return code;
}
