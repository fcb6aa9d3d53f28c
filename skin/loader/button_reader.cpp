// Reading the button data: a button window's "buttoninfo" child, and the
// attributes of a button element of an element tree.
#include "skin/ctrlskins/button_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"

int CQVSBasicKindReader::_LoadButtonInfo(CMarkup* reader, CQVSButtonInfo* info) {
  if (reader == nullptr || info == nullptr) return QVS_E_NOTFOUND;
  // Forward only: the search goes on after the "property" child.
  if (!reader->FindChildElem(L"buttoninfo")) return QVS_E_NOTFOUND;
  info->m_dwInfoPos = reader->GetChildPos();
  _ReadButtonInfoData(reader, info);
  return QVS_OK;
}

int CQVSBasicKindReader::_ReadButtonInfoData(CMarkup* reader, CQVSButtonInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  ReadButtonInfoData(QvsChildAttrs(reader), data);
  return QVS_OK;
}

namespace {

using Row = QvsAttrRow<CQVSButtonInfoData>;
using D = CQVSButtonInfoData;
constexpr ULONGLONG D::*kBits = &D::m_ullButtonBits;

// A missing or unknown name gives the first one, unmarked.
constexpr Row kButtonRows[] = {
    Row::Enum(L"subtype", QVS_PT_BUTTONTYPE, &D::m_nSubtype, kBits, QvsButtonProp::m_nSubtype,
              QVS_BTN_PUSHBUTTON),
    Row::Enum(L"buttonstate", QVS_PT_CHECKSTATE, &D::m_nButtonState, kBits, QvsButtonProp::m_nButtonState, 0),
    Row::Text(L"group", &D::m_strGroup, kBits, QvsButtonProp::m_strGroup),
    Row::Text(L"operation", &D::m_strOperation, kBits, QvsButtonProp::m_strOperation),
    Row::Text(L"file", &D::m_strFile, kBits, QvsButtonProp::m_strFile),
    Row::Text(L"parameters", &D::m_strParameters, kBits, QvsButtonProp::m_strParameters),
    Row::Text(L"directory", &D::m_strDirectory, kBits, QvsButtonProp::m_strDirectory),
};

}  // namespace

void CQVSBasicKindReader::ReadButtonInfoData(const QvsChildAttrs& attrs, CQVSButtonInfoData* data) {
  QvsReadRows<CQVSButtonInfoData>(attrs, data, kButtonRows);
}

int CQVSBasicKindReader::LoadButtonElement(CMarkup* reader, CQVSDrawElementButton* element,
                                           CQVSObject* owner) {
  if (reader == nullptr || element == nullptr) return QVS_E_CREATEFAILED;
  QvsAttribs attribs(reader);
  const int code = m_doc.LoadCtrlElement(reader, attribs, element, owner);
  // The button data is on the element's own node, indexed once above.
  ReadButtonInfoData(QvsChildAttrs(attribs), element);
  // Check boxes, radio buttons and links keep their kind whatever "subtype" says.
  element->RestorePresetSubtype();
  return code;
}
