// Loading group elements and their override entries.
#include <cwchar>

#include "skin/draw_group.h"
#include "skin/skin_xml.h"
#include "skin/xml_load_values.h"

using namespace qvsxml;

namespace {

// Fills a group element from its XML node: the shared element attributes, the group's own, then
// its "element" children as override entries. The bits in m_ullGroupBits record which attributes
// were given. The index in this table is the stored group type, so the order matters: "closebtn"
// gives 3.
const wchar_t* const kGroupTypes[] = {L"normal", L"minimisebtn", L"maximisebtn", L"closebtn"};

}  // namespace

int QvsLoadOverrideNodes(CMarkup* reader, CQVList2* list) {
  // Nothing was entered on failure, so there is no level to leave again.
  if (!reader->IntoElem()) return QVS_E_NOTFOUND;
  bool read = false;
  while (reader->FindElem(L"element")) {
    auto* item = new CQVSGroupElement;
    item->m_dwNode = reader->GetElemPos();
    item->m_strId.Assign(reader->GetAttrib(L"id").GetString());
    item->m_strProp.Assign(reader->GetAttrib(L"property").GetString());
    item->m_strValue.Assign(reader->GetAttrib(L"value").GetString());
    list->AddTail(item);
    read = true;
  }
  reader->OutOfElem();
  return read ? QVS_S_OK : QVS_E_NOTFOUND;
}

int CQVSXml::LoadGroupElement(CMarkup* reader, CQVSDrawElementGroup* group, CQVSObject* owner) {
  // Must run before the loop below, which reads m_strCtlPart.
  LoadElementAttributes(reader, group, owner);
  // The group's type is its "ctlpart".
  for (int i = 0; i < 4; ++i) {
    // Case is ignored; a name outside the table leaves both the type and its bit 0x1 untouched.
    if (wcscasecmp(group->m_strCtlPart.GetString(), kGroupTypes[i]) != 0) continue;
    group->m_nGroupType = i;
    group->m_ullGroupBits |= 0x1;
    break;
  }
  if (reader->HasAttrib(L"window")) group->SetWindowName(reader->GetAttrib(L"window").GetString());
  ReadBool(reader, L"enable", &group->m_bEnable, &group->m_ullGroupBits, 0x4);
  ReadBool(reader, L"check", &group->m_bCheck, &group->m_ullGroupBits, 0x8);
  ReadBool(reader, L"select", &group->m_bSelect, &group->m_ullGroupBits, 0x10);
  ReadBool(reader, L"expand", &group->m_bExpand, &group->m_ullGroupBits, 0x20);
  ReadText(reader, L"text", &group->m_strText, &group->m_ullGroupBits, 0x40);
  ReadText(reader, L"group", &group->m_strGroup, &group->m_ullGroupBits, 0x80);
  // The result is dropped on purpose of the return below: a group without overrides still loads
  // with QVS_S_OK.
  LoadGroupElementOverrides(reader, group);
  return QVS_S_OK;
}

int CQVSXml::LoadGroupElementOverrides(CMarkup* reader, CQVSDrawElementGroup* group) {
  return QvsLoadOverrideNodes(reader, &group->m_overrides);
}
