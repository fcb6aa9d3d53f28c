// Reading the tray data: a tray window's "trayinfo" child and a tray element.
#include "skin/ctrlskins/tray_skin.h"
#include "skin/loader/pane_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSPaneKindReader::_LoadTrayInfo(CMarkup* reader, CQVSTrayInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Forward only: the search goes on after the "property" child.
  if (reader->FindChildElem(L"trayinfo")) {
    info->m_dwInfoPos = reader->GetChildPos();
    _ReadTrayInfoData(reader, info);
  }
  return QVS_OK;
}

namespace {

// "trayid": not empty, marked, and the leading number kept as written.
using Data = CQVSTrayInfoData;
constexpr ULONGLONG Data::*kBits = &Data::m_ullTrayBits;
constexpr QvsAttrRow<Data> kTrayRows[] = {QVS_TRAY_PROPS(QVS_ATTR_PROP)};

}  // namespace

int CQVSPaneKindReader::_ReadTrayInfoData(CMarkup* reader, CQVSTrayInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  QvsReadRows<Data>(QvsChildAttrs(reader), data, kTrayRows);
  return QVS_OK;
}

int CQVSPaneKindReader::LoadTrayElement(CMarkup* reader, CQVSDrawElementTray* element, CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadTrayInfoData(reader, element);
  return code;
}
