// Loading control elements: the common attributes, the control data, the
// control element's own attributes, its "property" map and its overrides.
#include <cwchar>

#include "skin/elements/draw_ctrl.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_values.h"

using qvsattr::Int;
using qvsattr::Text;

namespace {

// False unless the text is "true"; marked when the text is not empty.
void ReadTrueOnly(const QvsAttribs& attribs, const wchar_t* name, int* value, ULONGLONG* bits,
                  ULONGLONG bit) {
  const wchar_t* text = attribs.Get(name);
  *value = wcscasecmp(text, L"true") == 0 ? 1 : 0;
  if (*text != L'\0') *bits |= bit;
}

}  // namespace

int CQVSXml::LoadCtrlBaseElement(CMarkup* reader, CQVSDrawElementCtrlBase* element, CQVSObject* owner) {
  LoadElementAttributes(reader, element, owner);
  // The control-data reader reads the current child when there is one: the
  // element's node is the main element, so no child may be current.
  reader->ResetChildPos();
  _ReadCtrlInfoData(reader, element);
  return QVS_OK;
}

int CQVSXml::LoadCtrlElement(CMarkup* reader, CQVSDrawElementCtrl* element, CQVSObject* owner) {
  LoadCtrlBaseElement(reader, element, owner);
  ULONGLONG* bits = &element->m_ullCtrlBits;
  const QvsAttribs attribs(reader);
  Text(attribs, L"text", &element->m_strText, &element->m_ullInfoBits, 0x20000);
  if (element->m_strText.IsEmpty())
    Text(attribs, L"wndname", &element->m_strText, &element->m_ullInfoBits, 0x20000);
  if (!Int(attribs, L"wndid", &element->m_nWndId, bits, 0x2)) element->m_nWndId = 0;
  ReadTrueOnly(attribs, L"wndless", &element->m_bWndless, bits, 0x4);
  ReadTrueOnly(attribs, L"create", &element->m_bCreate, bits, 0x10);
  ReadTrueOnly(attribs, L"skin", &element->m_bSkin, bits, 0x40);
  Text(attribs, L"pxyid", &element->m_strPxyId, bits, 0x20);
  Text(attribs, L"window", &element->m_strWindow, bits, 0x8);
  element->m_dwWindowId = 0;

  // The first "property" child: its attributes, in document order, fill the map.
  if (reader->IntoElem()) {
    if (reader->FindElem(L"property")) {
      const int count = reader->GetAttribCount();
      for (int i = 0; i < count; ++i)
        element->SetMapProp(reader->GetAttribName(i).GetString(), reader->GetAttribValue(i).GetString());
    }
    reader->OutOfElem();
  }
  LoadCtrlElementOverrides(reader, element);
  return QVS_OK;
}

int CQVSXml::LoadCtrlElementOverrides(CMarkup* reader, CQVSDrawElementCtrl* element) {
  return QvsLoadOverrideNodes(reader, &element->m_overrides);
}
