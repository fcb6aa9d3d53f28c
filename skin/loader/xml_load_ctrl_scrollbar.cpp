// Reading a "scrollbar" window's "scrollinfo" child.
#include "skin/ctrlskins/scrollbar_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSXml::_LoadScrollBarInfo(CMarkup* reader, CQVSScrollBar* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only: the search goes on after the "property" child.
  if (!reader->FindChildElem(L"scrollinfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &info->m_ullScrollBits;
  attrs.Size(L"width", &info->m_width, false, bits, 0x1);
  attrs.Size(L"height", &info->m_height, true, bits, 0x2);
  attrs.Size(L"interval", &info->m_interval, false, bits, 0x4);
  attrs.Size(L"splitwidth", &info->m_splitWidth, false, bits, 0x8);
  return QVS_OK;
}
