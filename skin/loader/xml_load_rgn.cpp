// Loading region elements ("rgn") and region sets ("region" with its "shape" nodes).
#include "skin/elements/draw_rgn.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_values.h"

using qvsattr::Pos;
using qvsattr::Size;
using qvsxml::ReadEnum;

namespace {

// A shape name, else "rectangle"; a combine name, else "and". Recognised names mark.
void ReadShapeAndCombine(const QvsAttribs& attribs, QvsAttrName shapeName, int* shape, int* combine,
                         ULONGLONG* bits, ULONGLONG shapeBit, ULONGLONG combineBit) {
  const int shapeIndex = ReadEnum(attribs, shapeName, QVS_PT_RGNSHAPE);
  *shape = shapeIndex >= 0 ? shapeIndex : QVS_RGN_RECTANGLE;
  if (shapeIndex >= 0) *bits |= shapeBit;
  const int combineIndex = ReadEnum(attribs, L"combine", QVS_PT_RGNCOMBINE);
  *combine = combineIndex >= 0 ? combineIndex : QVS_RGN_AND;
  if (combineIndex >= 0) *bits |= combineBit;
}

// The region type: an empty or unknown name keeps the value; never marked.
void ReadRgnType(const QvsAttribs& attribs, int* type) {
  const int index = ReadEnum(attribs, L"type", QVS_PT_RGNTYPE);
  if (index >= 0) *type = index;
}

}  // namespace

int CQVSXml::LoadRgnElement(CMarkup* reader, CQVSDrawElementRgn* element, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  ReadElementAttributes(attribs, element, owner);
  ReadRgnType(attribs, &element->m_nRgnType);
  ReadShapeAndCombine(attribs, L"shape", &element->m_nShape, &element->m_nCombine, &element->m_ullRgnBits,
                      QvsRgnProp::m_nShape, QvsRgnProp::m_nCombine);
  Size(attribs, L"widthellipse", &element->m_widthEllipse, false, &element->m_ullRgnBits,
       QvsRgnProp::m_widthEllipse);
  Size(attribs, L"heightellipse", &element->m_heightEllipse, true, &element->m_ullRgnBits,
       QvsRgnProp::m_heightEllipse);
  return QVS_OK;
}

int CQVSXml::LoadRegionElement(CMarkup* reader, CQVSDrawElementRgns* region) {
  // A region set has no id, name or geometry of its own in the document.
  ReadRgnType(QvsAttribs(reader), &region->m_nRgnType);
  if (!reader->IntoElem()) return QVS_OK;
  while (reader->FindElem(L"shape")) {
    CQVSRgnShape shape;
    shape.m_dwNode = reader->GetElemPos();
    const QvsAttribs attribs(reader);
    ULONGLONG bits = 0;
    ReadShapeAndCombine(attribs, L"type", &shape.m_nType, &shape.m_nCombine, &bits, 0x1, 0x2);
    Pos(attribs, L"left", &shape.m_left, false, &bits, 0x4);
    Pos(attribs, L"top", &shape.m_top, true, &bits, 0x8);
    Pos(attribs, L"right", &shape.m_right, false, &bits, 0x10);
    Pos(attribs, L"bottom", &shape.m_bottom, true, &bits, 0x20);
    Size(attribs, L"width", &shape.m_width, false, &bits, 0x40);
    Size(attribs, L"height", &shape.m_height, true, &bits, 0x80);
    Size(attribs, L"widthellipse", &shape.m_widthEllipse, false, &bits, 0x100);
    Size(attribs, L"heightellipse", &shape.m_heightEllipse, true, &bits, 0x200);
    shape.m_dwBits[0] = static_cast<DWORD>(bits);
    region->m_shapes.push_back(shape);
  }
  reader->OutOfElem();
  return QVS_OK;
}
