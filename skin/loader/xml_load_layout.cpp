// Loading the three layout definitions: the group's attributes, then the layout's own.
#include "skin/elements/layout_elements.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_values.h"

using qvsattr::Bool;
using qvsattr::Int;
using qvsattr::Size;
using qvsattr::Text;
using qvsxml::ReadEnum;

int CQVSXml::LoadLineLearLayout(CMarkup* reader, CQVSDrawElementLineLearLayout* layout, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  LoadGroupElement(reader, attribs, layout, owner);
  const int direction = ReadEnum(attribs, L"layout", QVS_PT_DIRECTION);
  if (direction >= 0) {
    layout->m_nLayout = direction;
    layout->m_ullLayoutBits |= 0x1;
  }
  if (!Int(attribs, L"space", &layout->m_nSpace, &layout->m_ullLayoutBits, 0x2)) layout->m_nSpace = 0;
  Bool(attribs, L"multiline", &layout->m_bMultiline, &layout->m_ullLayoutBits, 0x4);
  return QVS_OK;
}

int CQVSXml::LoadMutexLayout(CMarkup* reader, CQVSDrawElementMutexLayout* layout, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  LoadGroupElement(reader, attribs, layout, owner);
  Text(attribs, L"defaultelement", &layout->m_strDefaultElement, &layout->m_ullLayoutBits, 0x1);
  Text(attribs, L"selectelement", &layout->m_strSelectElement, &layout->m_ullLayoutBits, 0x2);
  return QVS_OK;
}

int CQVSXml::LoadGridLayout(CMarkup* reader, CQVSDrawElementGridLayout* layout, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  LoadGroupElement(reader, attribs, layout, owner);
  ULONGLONG* bits = &layout->m_ullLayoutBits;
  // The sizes are screen-scaled as "width" and "height" are: the grid
  // advances by the device-pixel member of each.
  Int(attribs, L"columns", &layout->m_nColumns, bits, 0x4);
  Int(attribs, L"rows", &layout->m_nRows, bits, 0x8);
  Size(attribs, L"itemwidth", &layout->m_itemWidth, false, bits, 0x1);
  Size(attribs, L"itemheight", &layout->m_itemHeight, true, bits, 0x2);
  Size(attribs, L"columnSpace", &layout->m_columnSpace, false, bits, 0x10);
  Size(attribs, L"rowSpace", &layout->m_rowSpace, true, bits, 0x20);
  return QVS_OK;
}
