// Reading a "dialog" window's "dialoginfo" child.
#include "skin/ctrlskins/dialog_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

// Fills the dialog's size limits and caption measures, marking in m_ullDialogBits each one given.
int CQVSXml::_ReadDialogInfoData(CMarkup* reader, CQVSDialog* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Must precede attrs, which moves the cursor into the child until it is destroyed.
  info->m_dwInfoPos = reader->GetChildPos();
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &info->m_ullDialogBits;
  attrs.Size(L"captionheight", &info->m_captionHeight, true, bits, 0x1);
  attrs.Size(L"minwidth", &info->m_minWidth, false, bits, 0x10);
  attrs.Size(L"maxwidth", &info->m_maxWidth, false, bits, 0x20);
  attrs.Size(L"minheight", &info->m_minHeight, true, bits, 0x40);
  attrs.Size(L"maxheight", &info->m_maxHeight, true, bits, 0x80);
  // Bits do not follow reading order: this one is 0x2, next to the caption's 0x1.
  attrs.Size(L"clientstarty", &info->m_clientStartY, true, bits, 0x2);
  return QVS_OK;
}
