// The one table of the kinds a skin document knows. A row is a kind: the
// section root it makes below "Controls" (in the order the document makes
// them), the window "type" names of the windows section with the control info
// each makes and the kind reader that reads its info child, and the tags of
// the element trees with the element each makes and its loader. The draw
// elements, which have no section root, close the table.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/xml/markup.h"
#include "skin/model/skin_types.h"

class CQVSXml;
class CQVSCtrl;
class CQVSDrawElement;

using QvsMakeCtrl = std::unique_ptr<CQVSCtrl> (*)(DWORD objId, CQVSSet* set);
// Reads the kind's info child of the window node, after its "property" child.
using QvsReadWindow = void (*)(CQVSXml& doc, CMarkup* reader, CQVSCtrl* info);
// A new element of the tag's class with the next object id and its node's
// position, read by its loader.
using QvsLoadElement = std::unique_ptr<CQVSDrawElement> (*)(CQVSXml& doc, CMarkup* reader, CQVSObject* owner);

struct QvsWindowType {
  const wchar_t* type;  // null: an unused slot
  QvsMakeCtrl make;
  QvsReadWindow read;
};

enum class QvsTagRole : uint8_t {
  kElement,
  kGroup,     // a group whose children are read into it next
  kGroups,    // a container of groups: each "group" child loaded by `load` joins the parent's list
  kOverride,  // an override entry of the group whose children are read
};

struct QvsElementTag {
  std::string_view name;  // lower case; empty: an unused slot
  QvsTagRole role;
  QvsLoadElement load;
};

struct QvsKind {
  UINT rootType;  // 0: no section root
  QvsMakeCtrl makeRoot;
  QvsWindowType windows[2];
  QvsElementTag tags[4];
};

std::span<const QvsKind> QvsKinds();
// The row of a window "type" (any case), or null: a plain control.
const QvsWindowType* QvsFindWindowType(const wchar_t* type);
// The row of an element-tree tag (ASCII, any case), or null: not read.
const QvsElementTag* QvsFindElementTag(const std::string& name);
