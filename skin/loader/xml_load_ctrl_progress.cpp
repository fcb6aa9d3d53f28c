// Reading the progress data: a progress window's "progressinfo" child and a progress element.
#include "skin/ctrlskins/progress_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSXml::_LoadProgressInfo(CMarkup* reader, CQVSProgress* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only, after "property"; the progress keeps no position of its info child.
  if (!reader->FindChildElem(L"progressinfo")) return QVS_E_NOTFOUND;
  _ReadProgressInfoData(reader, info);
  return QVS_OK;
}

int CQVSXml::_ReadProgressInfoData(CMarkup* reader, CQVSProgressInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &data->m_ullProgressBits;
  // Only the top inset is vertical: the range, position and step scale like the left inset.
  attrs.Size(L"leftpad", &data->m_leftPad, false, bits, 0x1);
  attrs.Size(L"toppad", &data->m_topPad, true, bits, 0x2);
  attrs.Size(L"rangelower", &data->m_rangeLower, false, bits, 0x4);
  attrs.Size(L"rangeupper", &data->m_rangeUpper, false, bits, 0x8);
  attrs.Size(L"pos", &data->m_pos, false, bits, 0x10);
  attrs.Size(L"step", &data->m_step, false, bits, 0x20);
  return QVS_OK;
}

int CQVSXml::LoadProgressElement(CMarkup* reader, CQVSDrawElementProgress* element, CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = LoadCtrlElement(reader, element, owner);
  const QvsFromFirstChild children(reader);
  _ReadProgressInfoData(reader, element);
  return code;
}
