// Reading the button data: a button window's "buttoninfo" child, and the
// attributes of a button element of an element tree.
#include "skin/ctrlskins/button_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSXml::_LoadButtonInfo(CMarkup* reader, CQVSButtonInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only: the search goes on after the "property" child.
  if (!reader->FindChildElem(L"buttoninfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  _ReadButtonInfoData(reader, info);
  return QVS_OK;
}

int CQVSXml::_ReadButtonInfoData(CMarkup* reader, CQVSButtonInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  ReadButtonInfoData(QvsChildAttrs(reader), data);
  return QVS_OK;
}

void CQVSXml::ReadButtonInfoData(const QvsChildAttrs& attrs, CQVSButtonInfoData* data) {
  ULONGLONG* bits = &data->m_ullButtonBits;
  // A missing or unknown name gives the first one, unmarked.
  attrs.Enum(L"subtype", QVS_PT_BUTTONTYPE, &data->m_nSubtype, bits, 0x1, QVS_BTN_PUSHBUTTON);
  attrs.Enum(L"buttonstate", QVS_PT_CHECKSTATE, &data->m_nButtonState, bits, 0x2, 0);
  attrs.Text(L"group", &data->m_strGroup, bits, 0x4);
  attrs.Text(L"operation", &data->m_strOperation, bits, 0x10);
  attrs.Text(L"file", &data->m_strFile, bits, 0x20);
  attrs.Text(L"parameters", &data->m_strParameters, bits, 0x40);
  attrs.Text(L"directory", &data->m_strDirectory, bits, 0x80);
}

int CQVSXml::LoadButtonElement(CMarkup* reader, CQVSDrawElementButton* element, CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  QvsAttribs attribs(reader);
  const int code = LoadCtrlElement(reader, attribs, element, owner);
  // The element's own node is the main element: read it, not a child left current.
  const QvsFromFirstChild children(reader);
  ReadButtonInfoData(QvsChildAttrs(attribs), element);
  // Check boxes, radio buttons and links keep their kind whatever "subtype" says.
  element->RestorePresetSubtype();
  return code;
}
