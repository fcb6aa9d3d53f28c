// Reading the splitter data: a splitter window's "splitterinfo" child and a splitter element.
#include "skin/ctrlskins/splitter_skin.h"
#include "skin/loader/pane_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

namespace {

using Data = CQVSSplitterInfoData;
constexpr ULONGLONG Data::*kBits = &Data::m_ullSplitterBits;
// Horizontal scale for both sides, whatever the orientation.
constexpr QvsAttrRow<Data> kSplitterRows[] = {QVS_SPLITTER_PROPS(QVS_ATTR_PROP)};

}  // namespace

int CQVSPaneKindReader::_LoadSplitterInfo(CMarkup* reader, CQVSSplitterInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only: the search goes on after the "property" child.
  if (!reader->FindChildElem(L"splitterinfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  _ReadSplitterInfoData(reader, info);
  return QVS_OK;
}

int CQVSPaneKindReader::_ReadSplitterInfoData(CMarkup* reader, CQVSSplitterInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  QvsReadRows<Data>(QvsChildAttrs(reader), data, kSplitterRows);
  return QVS_OK;
}

int CQVSPaneKindReader::LoadSplitterElement(CMarkup* reader, CQVSDrawElementSplitter* element,
                                            CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadSplitterInfoData(reader, element);
  return code;
}
