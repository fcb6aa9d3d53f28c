// The element tree of a window or group: each child node of a known tag
// becomes a draw element, is registered with the set and appended to the
// parent's list in document order; other tags are skipped.
#include <memory>
#include <string>

#include "skin/elements/draw_element.h"
#include "skin/elements/draw_group.h"
#include "skin/loader/kind_table.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_values.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/qv_list.h"

void CQVSXml::AddElement(std::unique_ptr<CQVSDrawElement> element, CQVList2* list) {
  if (element == nullptr || list == nullptr) return;
  // A later element of the same object id takes the map entry; both stay listed.
  if (element->GetObjId() != 0) m_pSet->RegisterObject(element.get());
  list->AddTail(element.release());  // the element list owns its elements
}

int CQVSXml::LoadElements(CMarkup* r, CQVSObject* owner, CQVList2* list, CQVList2* overrides) {
  if (!r->IntoElem()) return QVS_OK;
  while (r->FindElem()) {
    const std::string name = r->GetTagNameUtf8();
    const QvsElementTag* tag = QvsFindElementTag(name);
    if (tag == nullptr) continue;
    std::unique_ptr<CQVSDrawElement> element;
    // A group whose children are read next takes its override entries in that walk.
    const bool children = tag->role == QvsTagRole::kGroup;
    m_bOverridesWithChildren = children;
    switch (tag->role) {
      case QvsTagRole::kElement:
      case QvsTagRole::kGroup: element = tag->load(*this, r, owner); break;
      case QvsTagRole::kGroups:
        // A container of groups: they join this list; their own children are not read.
        if (r->IntoElem()) {
          while (r->FindElem(L"group")) AddElement(tag->load(*this, r, owner), list);
          r->OutOfElem();
        }
        break;
      case QvsTagRole::kOverride:
        if (overrides != nullptr && QvsTagIs(r, name, "element")) QvsLoadOverrideNode(r, overrides);
        break;
    }
    m_bOverridesWithChildren = false;
    if (element == nullptr) continue;
    CQVSDrawElement* added = element.get();
    AddElement(std::move(element), list);
    if (children) {
      auto* group = static_cast<CQVSDrawElementGroup*>(added);
      LoadElements(r, group, &group->m_children, &group->m_overrides);
    }
  }
  r->OutOfElem();
  return QVS_OK;
}
