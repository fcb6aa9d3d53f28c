// The windows section of a skin document: one control info per "window", of
// the class its "type" chooses, with its "property" child, its kind's info
// child and its element tree; and the control section nodes of the document.
#include <memory>

#include "platform/win/tchar.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/loader/kind_table.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/skin_xml_attrs.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

void CQVSXml::MakeCtrlSections() {
  m_ctrlRoot = AddObject(std::make_unique<CQVSCtrlRoot>(m_pSet->NextObjId(m_nIndex), m_pSet));
  m_otherCtrls = AddObject(std::make_unique<CQVSOtherCtrl>(m_pSet->NextObjId(m_nIndex), m_pSet));
  for (const QvsKind& kind : QvsKinds()) {
    if (kind.makeRoot != nullptr) AddObject(kind.makeRoot(m_pSet->NextObjId(m_nIndex), m_pSet));
  }
}

int CQVSXml::LoadWindows() {
  CMarkup* r = m_reader.get();
  if (r == nullptr || !r->SetPos(m_themePos) || !r->IntoElem()) return QVS_E_NOTHEME;
  if (!r->FindElem(L"dswindow")) return QVS_E_NOTHEME;
  m_windowsPos = r->GetPos();
  r->IntoElem();
  while (r->FindElem(L"window")) {
    const QvsAttribs attribs(r);
    const wchar_t* name = attribs.Get(L"name");
    const wchar_t* type = attribs.Get(L"type");
    const wchar_t* derive = attribs.Get(L"derive");
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSXml::_LoadWindows", __LINE__, L"load window=%s\n", name);
    // Any other "type", empty included, makes a plain control.
    const QvsWindowType* kind = QvsFindWindowType(type);
    const DWORD objId = m_pSet->NextObjId(m_nIndex);
    std::unique_ptr<CQVSCtrl> made =
        kind != nullptr ? kind->make(objId, m_pSet) : std::make_unique<CQVSCtrl>(objId, m_pSet);
    CQVSCtrl* info = made.get();
    // The children are read forward only: "property", then the kind's info child.
    r->ResetChildPos();
    _LoadCtrlProperty(r, info);
    if (kind != nullptr) kind->read(*this, r, info);
    info->m_dwNodePos = r->GetElemPos();
    info->SetIdText(name);
    info->SetNameText(name);
    info->m_strType.Assign(type);
    info->m_strDerive.Assign(derive);
    if (AddObject(std::move(made)) == nullptr) continue;
    LoadElements(r, info, &info->m_elements);
  }
  r->OutOfElem();
  return QVS_OK;
}

void CQVSXml::RenameFontRefs(CQVSObject* font, const CQVString& oldId) {
  for (const auto& object : m_objects) {
    auto* info = dynamic_cast<CQVSCtrl*>(object.get());
    if (info == nullptr || object.get() == m_ctrlRoot || object.get() == m_otherCtrls) continue;
    // Dropping the cache makes the info look its "font" text up again on next use.
    const bool cached = font != nullptr && info->m_dwFontId != 0 && info->m_dwFontId == font->GetObjId();
    if (cached || _wcsicmp(info->m_strFont.GetString(), oldId.GetString()) == 0) info->m_dwFontId = 0;
  }
}
