// Reading the progress data: a progress window's "progressinfo" child and a progress element.
#include "skin/ctrlskins/progress_skin.h"
#include "skin/loader/pane_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSPaneKindReader::_LoadProgressInfo(CMarkup* reader, CQVSProgress* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only, after "property"; the progress keeps no position of its info child.
  if (!reader->FindChildElem(L"progressinfo")) return QVS_E_NOTFOUND;
  _ReadProgressInfoData(reader, info);
  return QVS_OK;
}

namespace {

using Data = CQVSProgressInfoData;
constexpr ULONGLONG Data::*kBits = &Data::m_ullProgressBits;
constexpr QvsAttrRow<Data> kProgressRows[] = {QVS_PROGRESS_PROPS(QVS_ATTR_PROP)};

}  // namespace

int CQVSPaneKindReader::_ReadProgressInfoData(CMarkup* reader, CQVSProgressInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  QvsReadRows<Data>(QvsChildAttrs(reader), data, kProgressRows);
  return QVS_OK;
}

int CQVSPaneKindReader::LoadProgressElement(CMarkup* reader, CQVSDrawElementProgress* element,
                                            CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = m_doc.LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadProgressInfoData(reader, element);
  return code;
}
