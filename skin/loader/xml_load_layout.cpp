// Loading the three layout definitions: the group's attributes, then the layout's own.
#include "skin/elements/layout_elements.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_values.h"

using qvsattr::Bool;
using qvsattr::Int;
using qvsxml::ReadEnum;

namespace {

namespace mutex {
using Data = CQVSDrawElementMutexLayout;
// Each loader fills a layout in two steps from one QvsAttribs: LoadGroupElement reads the group
// part, then the layout's own values are read and marked in m_ullLayoutBits. The linear layout
// reads its values one by one, while the mutex and grid layouts run row tables through
// QvsReadRows.
constexpr ULONGLONG Data::*kBits = &Data::m_ullLayoutBits;
constexpr QvsAttrRow<Data> kRows[] = {QVS_MUTEX_LAYOUT_PROPS(QVS_ATTR_PROP)};
}  // namespace mutex

// The sizes are screen-scaled as "width" and "height" are: the grid advances
// by the device-pixel member of each.
namespace grid {
using Data = CQVSDrawElementGridLayout;
constexpr ULONGLONG Data::*kBits = &Data::m_ullLayoutBits;
// The rows come from the property list macro, so a change to that list changes what LoadGridLayout
// reads.
constexpr QvsAttrRow<Data> kRows[] = {QVS_GRID_LAYOUT_PROPS(QVS_ATTR_PROP)};
}  // namespace grid

}  // namespace

int CQVSXml::LoadLineLearLayout(CMarkup* reader, CQVSDrawElementLineLearLayout* layout, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  LoadGroupElement(reader, attribs, layout, owner);
  ULONGLONG* bits = &layout->m_ullLayoutBits;
  const int direction = ReadEnum(attribs, L"layout", QVS_PT_DIRECTION);
  // ReadEnum gives -1 for a missing, empty or unknown name, and the layout then keeps its
  // direction unmarked.
  if (direction >= 0) {
    layout->m_nLayout = direction;
    *bits |= QvsLinearLayoutProp::m_nLayout;
  }
  // When no number is read the spacing is forced to 0, unlike the direction, which keeps its
  // earlier value.
  if (!Int(attribs, L"space", &layout->m_nSpace, bits, QvsLinearLayoutProp::m_nSpace)) layout->m_nSpace = 0;
  Bool(attribs, L"multiline", &layout->m_bMultiline, bits, QvsLinearLayoutProp::m_bMultiline);
  return QVS_OK;
}

int CQVSXml::LoadMutexLayout(CMarkup* reader, CQVSDrawElementMutexLayout* layout, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  LoadGroupElement(reader, attribs, layout, owner);
  QvsReadRows<mutex::Data>(QvsChildAttrs(attribs), layout, mutex::kRows);
  return QVS_OK;
}

int CQVSXml::LoadGridLayout(CMarkup* reader, CQVSDrawElementGridLayout* layout, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  LoadGroupElement(reader, attribs, layout, owner);
  QvsReadRows<grid::Data>(QvsChildAttrs(attribs), layout, grid::kRows);
  return QVS_OK;
}
