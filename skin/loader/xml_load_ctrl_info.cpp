// Reading a window's "property" child into its control info, and the control
// data attributes that control infos and control elements share.
#include <cwchar>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/model/skin_set.h"

namespace {

// "scrollmode" has names only in documents; by property name it is a number.
int ParseScrollMode(const char* text) {
  // Find gives null for an absent attribute, which ends up like an unknown name: -1.
  if (text == nullptr) return -1;
  static const wchar_t* const kNames[] = {L"view", L"content", L"realtime"};
  for (int i = 0; i < 3; ++i) {
    // The index in kNames is the stored mode, so "content" gives 1; reordering the names would
    // change what m_nScrollMode holds.
    if (QvsIsName(text, kNames[i])) return i;
  }
  return -1;
}

using Row = QvsAttrRow<CQVSCtrlInfoData>;
using D = CQVSCtrlInfoData;
// Every row of the table marks its attribute in this one word, the same word that ReadCtrlInfoData
// tests and extends after the rows.
constexpr ULONGLONG D::*kBits = &D::m_ullInfoBits;

// The control data's plain attributes; the names of other objects, the hit
// code and the scroll mode are read after them.
constexpr Row kDataRows[] = {
    Row::Number(L"transparent", QvsAttrKind::kBool, &D::m_bTransparent, kBits,
                QvsCtrlDataProp::m_bTransparent),
    Row::Number(L"layered", QvsAttrKind::kBool, &D::m_bLayered, kBits, QvsCtrlDataProp::m_bLayered),
    Row::Color(L"clipcolor", &D::m_clipColor, kBits, QvsCtrlDataProp::m_clipColor),
    Row::Color(L"bkcolor", &D::m_ctlBkColor, kBits, QvsCtrlDataProp::m_ctlBkColor),
    Row::Size(L"width", false, &D::m_ctlWidth, kBits, QvsCtrlDataProp::m_ctlWidth),
    Row::Size(L"height", true, &D::m_ctlHeight, kBits, QvsCtrlDataProp::m_ctlHeight),
    Row::Text(L"tooltips", &D::m_strTooltips, kBits, QvsCtrlDataProp::m_strTooltips),
    Row::Text(L"text", &D::m_strText, kBits, QvsCtrlDataProp::m_strText),
    Row::Size(L"ncleft", false, &D::m_ncLeft, kBits, QvsCtrlDataProp::m_ncLeft),
    Row::Size(L"nctop", true, &D::m_ncTop, kBits, QvsCtrlDataProp::m_ncTop),
    Row::Size(L"ncright", false, &D::m_ncRight, kBits, QvsCtrlDataProp::m_ncRight),
    Row::Size(L"ncbottom", true, &D::m_ncBottom, kBits, QvsCtrlDataProp::m_ncBottom),
    Row::Number(L"delaydraw", QvsAttrKind::kBool, &D::m_bDelayDraw, kBits, QvsCtrlDataProp::m_bDelayDraw),
    Row::Color(L"txtcolor", &D::m_txtColor, kBits, QvsCtrlDataProp::m_txtColor),
    Row::Color(L"txtbkcolor", &D::m_txtBkColor, kBits, QvsCtrlDataProp::m_txtBkColor),
    Row::Number(L"txtbktransparent", QvsAttrKind::kBool, &D::m_bTxtBkTransparent, kBits,
                QvsCtrlDataProp::m_bTxtBkTransparent),
    Row::Number(L"keepclient", QvsAttrKind::kBool, &D::m_bKeepClient, kBits, QvsCtrlDataProp::m_bKeepClient),
    Row::Size(L"borderleft", false, &D::m_borderLeft, kBits, QvsCtrlDataProp::m_borderLeft),
    Row::Size(L"bordertop", true, &D::m_borderTop, kBits, QvsCtrlDataProp::m_borderTop),
    Row::Size(L"borderright", false, &D::m_borderRight, kBits, QvsCtrlDataProp::m_borderRight),
    Row::Size(L"borderbottom", true, &D::m_borderBottom, kBits, QvsCtrlDataProp::m_borderBottom),
    Row::Enum(L"layout", QVS_PT_DIRECTION, &D::m_nLayout, kBits, QvsCtrlDataProp::m_nLayout),
    Row::Number(L"hscroll", QvsAttrKind::kBool, &D::m_bHScroll, kBits, QvsCtrlDataProp::m_bHScroll),
    Row::Number(L"vscroll", QvsAttrKind::kBool, &D::m_bVScroll, kBits, QvsCtrlDataProp::m_bVScroll),
    Row::Number(L"enablehscroll", QvsAttrKind::kBool, &D::m_bEnableHScroll, kBits,
                QvsCtrlDataProp::m_bEnableHScroll),
    Row::Number(L"enablevscroll", QvsAttrKind::kBool, &D::m_bEnableVScroll, kBits,
                QvsCtrlDataProp::m_bEnableVScroll),
    Row::Enum(L"colorstyle", QVS_PT_COLORSTYLE, &D::m_nCtlColorStyle, kBits,
              QvsCtrlDataProp::m_nCtlColorStyle),
    Row::Text(L"onload", &D::m_strOnLoad, kBits, QvsCtrlDataProp::m_strOnLoad),
    Row::Number(L"disablecommandnotify", QvsAttrKind::kBool, &D::m_bDisableCommandNotify, kBits,
                QvsCtrlDataProp::m_bDisableCommandNotify),
};

}  // namespace

// A window without a "property" child is no error: the info keeps its fields, bits and
// m_dwPropPos, and the result is still QVS_OK.
int CQVSXml::_LoadCtrlProperty(CMarkup* reader, CQVSCtrl* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  // Rewinds first, so "property" is found even when an earlier read left the cursor on a later
  // child.
  reader->ResetChildPos();
  // The kind's reader goes on after this child, so children before it are not seen.
  if (reader->FindChildElem(L"property")) {
    // Recorded while the cursor still stands on the child; during the read below the child is the
    // main element and the child position is 0.
    info->m_dwPropPos = reader->GetChildPos();
    _ReadCtrlInfoData(reader, info);
  }
  return QVS_OK;
}

int CQVSXml::_ReadCtrlInfoData(CMarkup* reader, CQVSCtrlInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  // The temporary lives until the call returns, so the cursor goes back to its old place only
  // after the last attribute has been read.
  return ReadCtrlInfoData(QvsChildAttrs(reader), data);
}

// Lays the given attributes over what data already holds: an absent one changes neither its field
// nor its bit, and bits are only added. Reading a second element into the same data therefore
// overrides just what that element names.
int CQVSXml::ReadCtrlInfoData(const QvsChildAttrs& attrs, CQVSCtrlInfoData* data) {
  // The rows must run before the "btransparentbk" test, which relies on the bit they set. With
  // transparent="false" and btransparentbk="true" the row stores 0 and marks it, so the older name
  // is skipped. Unrecognised text in "transparent" marks the bit too and blocks the older name
  // just the same.
  QvsReadRows<CQVSCtrlInfoData>(attrs, data, kDataRows);
  ULONGLONG* bits = &data->m_ullInfoBits;
  // The older name counts only when "transparent" is not given.
  if (!(*bits & QvsCtrlDataProp::m_bTransparent))
    attrs.Bool(L"btransparentbk", &data->m_bTransparent, bits, QvsCtrlDataProp::m_bTransparent);
  // Names of other skin objects: the ids they resolve to now, or none yet.
  if (attrs.Text(L"cursor", &data->m_strCtlCursor, bits, QvsCtrlDataProp::m_strCtlCursor))
    data->m_dwCtlCursorId = m_pSet->FindCursorId(data->m_strCtlCursor);
  // An empty value counts as present: the name is emptied, marked and looked up again. An absent
  // attribute keeps the earlier name together with its id.
  if (attrs.Text(L"scrollbar", &data->m_strScrollbar, bits, QvsCtrlDataProp::m_strScrollbar))
    data->m_dwScrollbarId = m_pSet->FindWindowObjId(data->m_strScrollbar, L'c');
  if (attrs.Text(L"headerctrl", &data->m_strHeaderCtrl, bits, QvsCtrlDataProp::m_strHeaderCtrl))
    data->m_dwHeaderCtrlId = m_pSet->FindWindowObjId(data->m_strHeaderCtrl, L'c');
  // The name is not resolved here; zeroing the id keeps one that belonged to an earlier name from
  // staying beside the new text. The font below is handled alike.
  if (attrs.Text(L"command", &data->m_strCtlCommand, bits, QvsCtrlDataProp::m_strCtlCommand))
    data->m_dwCtlCmdId = 0;
  if (attrs.Text(L"font", &data->m_strFont, bits, QvsCtrlDataProp::m_strFont)) data->m_dwFontId = 0;
  if (const char* hit = attrs.Find(L"hit"); hit != nullptr && *hit != '\0') {
    *bits |= QvsCtrlDataProp::m_nCtlHit;
    // Parsed into a local so that text QvsParseHitTest rejects leaves m_nCtlHit as it was,
    // although the attribute is already marked as given.
    int code = 0;
    if (QvsParseHitTest(hit, &code)) data->m_nCtlHit = code;
  }
  // Unlike "hit", an unknown name here is treated as absent: neither the mode nor its bit changes.
  if (const int scrollMode = ParseScrollMode(attrs.Find(L"scrollmode")); scrollMode >= 0) {
    data->m_nScrollMode = scrollMode;
    *bits |= QvsCtrlDataProp::m_nScrollMode;
  }
  return QVS_OK;
}
