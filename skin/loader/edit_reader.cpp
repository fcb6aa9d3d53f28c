// Reading the edit data: an "edit" or "richedit" window's "editinfo" child,
// and the attributes of an edit element of an element tree.
#include "skin/ctrlskins/edit_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSBasicKindReader::_LoadEditInfo(CMarkup* reader, CQVSEdit* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only: the search goes on after the "property" child.
  if (!reader->FindChildElem(L"editinfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  _ReadEditInfoData(reader, info);
  return QVS_OK;
}

namespace {

using Row = QvsAttrRow<CQVSEditInfoData>;
using D = CQVSEditInfoData;
constexpr ULONGLONG D::*kBits = &D::m_ullEditBits;

// The flags fall back to 0: only "true" turns one on, any given text marks it.
constexpr Row kEditRows[] = {
    Row::Size(L"marginleft", false, &D::m_marginLeft, kBits, QvsEditProp::m_marginLeft),
    Row::Size(L"marginright", false, &D::m_marginRight, kBits, QvsEditProp::m_marginRight),
    Row::Number(L"multiline", QvsAttrKind::kTrueOnly, &D::m_bMultiline, kBits, QvsEditProp::m_bMultiline),
    Row::Number(L"readonly", QvsAttrKind::kTrueOnly, &D::m_bReadOnly, kBits, QvsEditProp::m_bReadOnly),
    Row::Number(L"wantreturn", QvsAttrKind::kTrueOnly, &D::m_bWantReturn, kBits, QvsEditProp::m_bWantReturn),
    Row::Number(L"number", QvsAttrKind::kTrueOnly, &D::m_bNumber, kBits, QvsEditProp::m_bNumber),
    Row::Number(L"password", QvsAttrKind::kTrueOnly, &D::m_bPassword, kBits, QvsEditProp::m_bPassword),
    Row::Text(L"passwordchar", &D::m_strPasswordChar, kBits, QvsEditProp::m_strPasswordChar),
    Row::Text(L"prompt", &D::m_strPrompt, kBits, QvsEditProp::m_strPrompt),
    Row::Text(L"promptfont", &D::m_strPromptFont, kBits, QvsEditProp::m_strPromptFont),
};

void ReadEditData(const QvsChildAttrs& attrs, CQVSEditInfoData* data) {
  QvsReadRows<CQVSEditInfoData>(attrs, data, kEditRows);
}

}  // namespace

int CQVSBasicKindReader::_ReadEditInfoData(CMarkup* reader, CQVSEditInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  ReadEditData(QvsChildAttrs(reader), data);
  return QVS_OK;
}

int CQVSBasicKindReader::LoadEditElement(CMarkup* reader, CQVSDrawElementEditCtrl* element,
                                         CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  // The element's own node holds both the control and the edit data: indexed once.
  QvsAttribs attribs(reader);
  const int code = m_doc.LoadCtrlElement(reader, attribs, element, owner);
  ReadEditData(QvsChildAttrs(attribs), element);
  return code;
}
