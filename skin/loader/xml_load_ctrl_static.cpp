// Reading a "static" window's "staticinfo" child.
#include "skin/ctrlskins/static_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

// Stores the position of the reader's current child before reading its "textelement" attribute; a
// null reader or info returns QVS_OK with nothing read.
int CQVSXml::_ReadStaticInfoData(CMarkup* reader, CQVSStatic* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  info->m_dwInfoPos = reader->GetChildPos();
  const QvsChildAttrs attrs(reader);
  attrs.Text(L"textelement", &info->m_strTextElement, &info->m_ullStaticBits, 0x1);
  return QVS_OK;
}
