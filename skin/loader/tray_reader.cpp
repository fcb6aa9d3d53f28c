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

int CQVSPaneKindReader::_ReadTrayInfoData(CMarkup* reader, CQVSTrayInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  const QvsChildAttrs attrs(reader);
  // Not empty: mark and keep the leading number as written.
  const wchar_t* id = attrs.Get(L"trayid");
  if (*id != L'\0') {
    data->m_nTrayId = QvsLeadingInt(id);
    data->m_ullTrayBits |= 0x1;
  }
  return QVS_OK;
}

int CQVSPaneKindReader::LoadTrayElement(CMarkup* reader, CQVSDrawElementTray* element, CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadTrayInfoData(reader, element);
  return code;
}
