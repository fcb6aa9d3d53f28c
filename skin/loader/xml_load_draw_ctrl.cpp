// Loading control elements: the common attributes, the control data, the
// control element's own attributes, its "property" map and its overrides.
#include <cwchar>
#include <string>

#include "skin/elements/draw_ctrl.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/loader/xml_load_values.h"

using qvsattr::Int;
using qvsattr::Text;

namespace {

using Row = QvsAttrRow<CQVSDrawElementCtrl>;
using C = CQVSDrawElementCtrl;
constexpr ULONGLONG C::*kBits = &C::m_ullCtrlBits;

// The flags are false unless the text is "true", and marked when it is not empty.
constexpr Row kCtrlRows[] = {
    Row::Number(L"wndless", QvsAttrKind::kTrueOnly, &C::m_bWndless, kBits, QvsCtrlElementProp::m_bWndless),
    Row::Number(L"create", QvsAttrKind::kTrueOnly, &C::m_bCreate, kBits, QvsCtrlElementProp::m_bCreate),
    Row::Number(L"skin", QvsAttrKind::kTrueOnly, &C::m_bSkin, kBits, QvsCtrlElementProp::m_bSkin),
    Row::Text(L"pxyid", &C::m_strPxyId, kBits, QvsCtrlElementProp::m_strPxyId),
    Row::Text(L"window", &C::m_strWindow, kBits, QvsCtrlElementProp::m_strWindow),
};

}  // namespace

void CQVSXml::LoadCtrlBase(CMarkup* reader, QvsAttribs& attribs, CQVSDrawElementCtrlBase* element,
                           CQVSObject* owner) {
  ReadElementAttributes(attribs, element, owner);
  // The control data is read from the element's own node, and later readers
  // of its children start from the first child.
  reader->ResetChildPos();
  ReadCtrlInfoData(QvsChildAttrs(attribs), element);
}

int CQVSXml::LoadCtrlBaseElement(CMarkup* reader, CQVSDrawElementCtrlBase* element, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  LoadCtrlBase(reader, attribs, element, owner);
  return QVS_OK;
}

int CQVSXml::LoadCtrlElement(CMarkup* reader, CQVSDrawElementCtrl* element, CQVSObject* owner) {
  QvsAttribs attribs(reader);
  return LoadCtrlElement(reader, attribs, element, owner);
}

int CQVSXml::LoadCtrlElement(CMarkup* reader, QvsAttribs& attribs, CQVSDrawElementCtrl* element,
                             CQVSObject* owner) {
  // The control data read "text" already; "wndname" stands in for an empty one.
  LoadCtrlBase(reader, attribs, element, owner);
  if (element->m_strText.IsEmpty())
    Text(attribs, L"wndname", &element->m_strText, &element->m_ullInfoBits, QvsCtrlDataProp::m_strText);
  if (!Int(attribs, L"wndid", &element->m_nWndId, &element->m_ullCtrlBits, QvsCtrlElementProp::m_nWndId))
    element->m_nWndId = 0;
  QvsReadRows<CQVSDrawElementCtrl>(QvsChildAttrs(attribs), element, kCtrlRows);
  element->m_dwWindowId = 0;

  // One walk over the children: the first "property" child's attributes, in
  // document order, fill the map; the "element" children are override entries.
  if (reader->IntoElem()) {
    bool property = false;
    bool overrides = false;
    bool lastIsOverride = false;
    MarkupPos lastOverride;
    while (reader->FindElem()) {
      const std::string tag = reader->GetTagNameUtf8();
      lastIsOverride = QvsTagIs(reader, tag, "element");
      if (lastIsOverride) {
        QvsLoadOverrideNode(reader, &element->m_overrides);
        lastOverride = reader->GetPos();
        overrides = true;
      } else if (!property && QvsTagIs(reader, tag, "property")) {
        property = true;
        reader->ForEachAttribUtf8([element](const char* name, const char* value) {
          CQVString wideName, wideValue;
          QvsAssignUtf8(&wideName, name);
          QvsAssignUtf8(&wideValue, value);
          element->SetMapProp(wideName, wideValue);
        });
      }
    }
    // The current child is left on the last override entry, or on none, as a
    // search for them would leave it.
    if (!overrides) {
      reader->ResetMainPos();
    } else if (!lastIsOverride) {
      reader->SetPos(lastOverride);
    }
    reader->OutOfElem();
  }
  return QVS_OK;
}

int CQVSXml::LoadCtrlElementOverrides(CMarkup* reader, CQVSDrawElementCtrl* element) {
  return QvsLoadOverrideNodes(reader, &element->m_overrides);
}
