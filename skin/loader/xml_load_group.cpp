// Loading group elements and their override entries.
#include <cwchar>
#include <memory>

#include "skin/elements/draw_group.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_values.h"

using qvsattr::Bool;
using qvsattr::Text;

namespace {

// Fills a group element from its XML node: common attributes first, then the group's own, then the
// "element" children as override entries in the group's list. Both loaders end in the overload
// that takes ready attributes, so a caller that needs more of them can share one QvsAttribs. The
// override helpers work on the reader's main element and step back out of it when done.
const wchar_t* const kGroupTypes[] = {L"normal", L"minimisebtn", L"maximisebtn", L"closebtn"};

const char* Utf8OrEmpty(const QvsAttribs& attribs, QvsAttrName name) {
  const char* text = attribs.Utf8(name);
  return text ? text : "";
}

}  // namespace

// A missing attribute becomes empty text, so an entry is appended for the node whatever attributes
// it has.
void QvsLoadOverrideNode(CMarkup* reader, CQVList2* list) {
  auto item = std::make_unique<CQVSGroupElement>();
  item->m_dwNode = reader->GetElemPos();
  const QvsAttribs attribs(reader);
  QvsAssignUtf8(&item->m_strId, Utf8OrEmpty(attribs, L"id"));
  QvsAssignUtf8(&item->m_strProp, Utf8OrEmpty(attribs, L"property"));
  QvsAssignUtf8(&item->m_strValue, Utf8OrEmpty(attribs, L"value"));
  list->AddTail(item.release());  // the overrides list owns its entries
}

bool QvsTagIs(const CMarkup* reader, const std::string& tag, std::string_view name) {
  // Equal lengths are settled first, so the loop below can index both texts with one counter.
  if (tag.size() != name.size()) return false;
  if (!reader->IsSkinMode()) return tag == name;
  for (size_t i = 0; i < tag.size(); ++i) {
    char a = tag[i];
    char b = name[i];
    // Only A to Z are folded: "Element" matches "element" in skin mode, while bytes outside that
    // range must be identical.
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

int QvsLoadOverrideNodes(CMarkup* reader, CQVList2* list) {
  if (!reader->IntoElem()) return QVS_E_NOTFOUND;
  bool read = false;
  while (reader->FindElem(L"element")) {
    QvsLoadOverrideNode(reader, list);
    read = true;
  }
  // Runs even when no entry was found, since IntoElem succeeded and the caller expects its own
  // main element back.
  reader->OutOfElem();
  return read ? QVS_OK : QVS_E_NOTFOUND;
}

int CQVSXml::LoadGroupElement(CMarkup* reader, CQVSDrawElementGroup* group, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  return LoadGroupElement(reader, attribs, group, owner);
}

int CQVSXml::LoadGroupElement(CMarkup* reader, QvsAttribs& attribs, CQVSDrawElementGroup* group,
                              CQVSObject* owner) {
  ReadElementAttributes(attribs, group, owner);
  // The group's type is its "ctlpart".
  for (int i = 0; i < 4 && !group->m_strCtlPart.IsEmpty(); ++i) {
    if (!QvsIsName(group->m_strCtlPart.GetString(), kGroupTypes[i])) continue;
    // The index in kGroupTypes is the stored type, so the order of the names matters: "closebtn"
    // gives 3. An unknown name leaves both the type and its mark alone.
    group->m_nGroupType = i;
    group->m_ullGroupBits |= QvsGroupProp::m_nGroupType;
    break;
  }
  // An absent attribute skips the call, but one that is present and empty still sets an empty
  // window name.
  if (const char* window = attribs.Utf8(L"window")) {
    CQVString name;
    QvsAssignUtf8(&name, window);
    group->SetWindowName(name);
  }
  Bool(attribs, L"enable", &group->m_bEnable, &group->m_ullGroupBits, 0x4);
  Bool(attribs, L"check", &group->m_bCheck, &group->m_ullGroupBits, QvsGroupProp::m_bCheck);
  Bool(attribs, L"select", &group->m_bSelect, &group->m_ullGroupBits, QvsGroupProp::m_bSelect);
  Bool(attribs, L"expand", &group->m_bExpand, &group->m_ullGroupBits, QvsGroupProp::m_bExpand);
  Text(attribs, L"text", &group->m_strText, &group->m_ullGroupBits, QvsGroupProp::m_strText);
  Text(attribs, L"group", &group->m_strGroup, &group->m_ullGroupBits, QvsGroupProp::m_strGroup);
  if (m_bOverridesWithChildren) {
    // The flag serves one group only; left set, it would make the next group skip its overrides
    // too.
    m_bOverridesWithChildren = false;  // the children's walk reads them
  } else {
    // The result is dropped because a group without overrides is still loaded successfully.
    LoadGroupElementOverrides(reader, group);
  }
  return QVS_OK;
}

int CQVSXml::LoadGroupElementOverrides(CMarkup* reader, CQVSDrawElementGroup* group) {
  return QvsLoadOverrideNodes(reader, &group->m_overrides);
}
