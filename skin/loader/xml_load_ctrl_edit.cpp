// Reading the edit data: an "edit" or "richedit" window's "editinfo" child,
// and the attributes of an edit element of an element tree.
#include "skin/ctrlskins/edit_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSXml::_LoadEditInfo(CMarkup* reader, CQVSEdit* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only: the search goes on after the "property" child.
  if (!reader->FindChildElem(L"editinfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  _ReadEditInfoData(reader, info);
  return QVS_OK;
}

int CQVSXml::_ReadEditInfoData(CMarkup* reader, CQVSEditInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  const QvsChildAttrs attrs(reader);
  ULONGLONG* bits = &data->m_ullEditBits;
  attrs.Size(L"marginleft", &data->m_marginLeft, false, bits, 0x1);
  attrs.Size(L"marginright", &data->m_marginRight, false, bits, 0x2);
  // These flags fall back to 0: only "true" turns one on, any given text marks it.
  auto flag = [&](QvsAttrName name, int* field, ULONGLONG bit) {
    const wchar_t* text = attrs.Get(name);
    *field = QvsParseBool(text) == 1 ? 1 : 0;
    if (*text != L'\0') *bits |= bit;
  };
  flag(L"multiline", &data->m_bMultiline, 0x8);
  flag(L"readonly", &data->m_bReadOnly, 0x4);
  flag(L"wantreturn", &data->m_bWantReturn, 0x10);
  flag(L"number", &data->m_bNumber, 0x200);
  flag(L"password", &data->m_bPassword, 0x20);
  attrs.Text(L"passwordchar", &data->m_strPasswordChar, bits, 0x40);
  attrs.Text(L"prompt", &data->m_strPrompt, bits, 0x80);
  attrs.Text(L"promptfont", &data->m_strPromptFont, bits, 0x100);
  return QVS_OK;
}

int CQVSXml::LoadEditElement(CMarkup* reader, CQVSDrawElementEditCtrl* element, CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  const int code = LoadCtrlElement(reader, element, owner);
  // The element's own node is the main element: read it, not a child left current.
  const QvsFromFirstChild children(reader);
  _ReadEditInfoData(reader, element);
  return code;
}
