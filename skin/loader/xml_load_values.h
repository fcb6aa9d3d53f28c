// What the region, group, layout and control-element loaders share besides the
// attribute readers of skin_xml_attrs.h.
#pragma once

#include <string>
#include <string_view>

#include "skin/loader/skin_xml_attrs.h"
#include "skin/model/skin_values.h"

class CQVList2;

namespace qvsxml {

// The index of a non-empty name of the kind's list, or -1; the caller decides
// what an unknown name means.
inline int ReadEnum(const QvsAttribs& attribs, QvsAttrName name, UINT kind) {
  const char* text = attribs.Utf8(name);
  return text == nullptr || *text == '\0' ? -1 : QvsParseEnum(kind, text);
}

}  // namespace qvsxml

// The "element" child nodes of the reader's main element as override entries
// (CQVSGroupElement) appended in document order: 0 when one was read, else 18.
int QvsLoadOverrideNodes(CMarkup* reader, CQVList2* list);
// One override entry of the reader's main element, an "element" node.
void QvsLoadOverrideNode(CMarkup* reader, CQVList2* list);
// Whether a tag read from the reader is the name, compared as the reader's
// own searches compare names (any ASCII case in skin mode).
bool QvsTagIs(const CMarkup* reader, const std::string& tag, std::string_view name);
