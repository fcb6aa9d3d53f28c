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

namespace {

void ReadEditData(const QvsChildAttrs& attrs, CQVSEditInfoData* data) {
  ULONGLONG* bits = &data->m_ullEditBits;
  attrs.Size(L"marginleft", &data->m_marginLeft, false, bits, 0x1);
  attrs.Size(L"marginright", &data->m_marginRight, false, bits, 0x2);
  // These flags fall back to 0: only "true" turns one on, any given text marks it.
  auto flag = [&](QvsAttrName name, int* field, ULONGLONG bit) {
    const char* text = attrs.Utf8(name);
    *field = QvsParseBool(text) == 1 ? 1 : 0;
    if (*text != '\0') *bits |= bit;
  };
  flag(L"multiline", &data->m_bMultiline, 0x8);
  flag(L"readonly", &data->m_bReadOnly, 0x4);
  flag(L"wantreturn", &data->m_bWantReturn, 0x10);
  flag(L"number", &data->m_bNumber, 0x200);
  flag(L"password", &data->m_bPassword, 0x20);
  attrs.Text(L"passwordchar", &data->m_strPasswordChar, bits, 0x40);
  attrs.Text(L"prompt", &data->m_strPrompt, bits, 0x80);
  attrs.Text(L"promptfont", &data->m_strPromptFont, bits, 0x100);
}

}  // namespace

int CQVSXml::_ReadEditInfoData(CMarkup* reader, CQVSEditInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  ReadEditData(QvsChildAttrs(reader), data);
  return QVS_OK;
}

int CQVSXml::LoadEditElement(CMarkup* reader, CQVSDrawElementEditCtrl* element, CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  // The element's own node holds both the control and the edit data: indexed once.
  QvsAttribs attribs(reader);
  const int code = LoadCtrlElement(reader, attribs, element, owner);
  ReadEditData(QvsChildAttrs(attribs), element);
  return code;
}
