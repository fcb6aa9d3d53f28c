// Reading the panel data: a panel window's "panelinfo" child and a panel element.
#include "skin/ctrlskins/panel_skin.h"
#include "skin/loader/pane_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSPaneKindReader::_LoadPanelInfo(CMarkup* reader, CQVSPanelInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only, after "property"; the panel keeps no position of its info child.
  if (!reader->FindChildElem(L"panelinfo")) return QVS_E_NOTFOUND;
  _ReadPanelInfoData(reader, info);
  return QVS_OK;
}

namespace {

using Data = CQVSPanelInfoData;
constexpr ULONGLONG Data::*kBits = &Data::m_ullPanelBits;
constexpr QvsAttrRow<Data> kPanelRows[] = {QVS_PANEL_PROPS(QVS_ATTR_PROP)};

}  // namespace

int CQVSPaneKindReader::_ReadPanelInfoData(CMarkup* reader, CQVSPanelInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  QvsReadRows<Data>(QvsChildAttrs(reader), data, kPanelRows);
  return QVS_OK;
}

int CQVSPaneKindReader::LoadPanelElement(CMarkup* reader, CQVSDrawElementPanel* element, CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  // The element's own node is the main element: read it, not a child left current.
  const QvsFromFirstChild children(reader);
  _ReadPanelInfoData(reader, element);
  return code;
}
