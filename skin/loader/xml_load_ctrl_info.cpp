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
  if (text == nullptr) return -1;
  static const wchar_t* const kNames[] = {L"view", L"content", L"realtime"};
  for (int i = 0; i < 3; ++i) {
    if (QvsIsName(text, kNames[i])) return i;
  }
  return -1;
}

constexpr ULONGLONG kHigh = 1ull << 32;

using Row = QvsAttrRow<CQVSCtrlInfoData>;
using D = CQVSCtrlInfoData;
constexpr ULONGLONG D::*kBits = &D::m_ullInfoBits;

// The control data's plain attributes; the names of other objects, the hit
// code and the scroll mode are read after them.
constexpr Row kDataRows[] = {
    Row::Number(L"transparent", QvsAttrKind::kBool, &D::m_bTransparent, kBits, 0x800),
    Row::Number(L"layered", QvsAttrKind::kBool, &D::m_bLayered, kBits, 0x800000),
    Row::Color(L"clipcolor", &D::m_clipColor, kBits, 0x1),
    Row::Color(L"bkcolor", &D::m_ctlBkColor, kBits, 0x100),
    Row::Size(L"width", false, &D::m_ctlWidth, kBits, 0x2),
    Row::Size(L"height", true, &D::m_ctlHeight, kBits, 0x4),
    Row::Text(L"tooltips", &D::m_strTooltips, kBits, 0x400),
    Row::Text(L"text", &D::m_strText, kBits, 0x20000),
    Row::Size(L"ncleft", false, &D::m_ncLeft, kBits, 0x10),
    Row::Size(L"nctop", true, &D::m_ncTop, kBits, 0x20),
    Row::Size(L"ncright", false, &D::m_ncRight, kBits, 0x40),
    Row::Size(L"ncbottom", true, &D::m_ncBottom, kBits, 0x80),
    Row::Number(L"delaydraw", QvsAttrKind::kBool, &D::m_bDelayDraw, kBits, 0x40000),
    Row::Color(L"txtcolor", &D::m_txtColor, kBits, 0x80000),
    Row::Color(L"txtbkcolor", &D::m_txtBkColor, kBits, 0x100000),
    Row::Number(L"txtbktransparent", QvsAttrKind::kBool, &D::m_bTxtBkTransparent, kBits, 0x200000),
    Row::Number(L"keepclient", QvsAttrKind::kBool, &D::m_bKeepClient, kBits, 0x400000),
    Row::Size(L"borderleft", false, &D::m_borderLeft, kBits, 0x1000000),
    Row::Size(L"bordertop", true, &D::m_borderTop, kBits, 0x4000000),
    Row::Size(L"borderright", false, &D::m_borderRight, kBits, 0x2000000),
    Row::Size(L"borderbottom", true, &D::m_borderBottom, kBits, 0x8000000),
    Row::Enum(L"layout", QVS_PT_DIRECTION, &D::m_nLayout, kBits, 0x10000000),
    Row::Number(L"hscroll", QvsAttrKind::kBool, &D::m_bHScroll, kBits, 0x20000000),
    Row::Number(L"vscroll", QvsAttrKind::kBool, &D::m_bVScroll, kBits, 0x40000000),
    Row::Number(L"enablehscroll", QvsAttrKind::kBool, &D::m_bEnableHScroll, kBits, 0x10 * kHigh),
    Row::Number(L"enablevscroll", QvsAttrKind::kBool, &D::m_bEnableVScroll, kBits, 0x20 * kHigh),
    Row::Enum(L"colorstyle", QVS_PT_COLORSTYLE, &D::m_nCtlColorStyle, kBits, 0x40 * kHigh),
    Row::Text(L"onload", &D::m_strOnLoad, kBits, 0x80000000u),
    Row::Number(L"disablecommandnotify", QvsAttrKind::kBool, &D::m_bDisableCommandNotify, kBits,
                0x80 * kHigh),
};

}  // namespace

int CQVSXml::_LoadCtrlProperty(CMarkup* reader, CQVSCtrl* info) {
  if (reader == nullptr || info == nullptr) return QVS_OK;
  reader->ResetChildPos();
  // The kind's reader goes on after this child, so children before it are not seen.
  if (reader->FindChildElem(L"property")) {
    info->m_dwPropPos = reader->GetChildPos();
    _ReadCtrlInfoData(reader, info);
  }
  return QVS_OK;
}

int CQVSXml::_ReadCtrlInfoData(CMarkup* reader, CQVSCtrlInfoData* data) {
  if (reader == nullptr || data == nullptr) return QVS_OK;
  return ReadCtrlInfoData(QvsChildAttrs(reader), data);
}

int CQVSXml::ReadCtrlInfoData(const QvsChildAttrs& attrs, CQVSCtrlInfoData* data) {
  QvsReadRows<CQVSCtrlInfoData>(attrs, data, kDataRows);
  ULONGLONG* bits = &data->m_ullInfoBits;
  // The older name counts only when "transparent" is not given.
  if (!(*bits & 0x800)) attrs.Bool(L"btransparentbk", &data->m_bTransparent, bits, 0x800);
  // Names of other skin objects: the ids they resolve to now, or none yet.
  if (attrs.Text(L"cursor", &data->m_strCtlCursor, bits, 0x1000))
    data->m_dwCtlCursorId = m_pSet->FindCursorId(data->m_strCtlCursor);
  if (attrs.Text(L"scrollbar", &data->m_strScrollbar, bits, 0x2000))
    data->m_dwScrollbarId = m_pSet->FindWindowObjId(data->m_strScrollbar, L'c');
  if (attrs.Text(L"headerctrl", &data->m_strHeaderCtrl, bits, 0x4000))
    data->m_dwHeaderCtrlId = m_pSet->FindWindowObjId(data->m_strHeaderCtrl, L'c');
  if (attrs.Text(L"command", &data->m_strCtlCommand, bits, 0x8000)) data->m_dwCtlCmdId = 0;
  if (attrs.Text(L"font", &data->m_strFont, bits, 0x10000)) data->m_dwFontId = 0;
  if (const char* hit = attrs.Find(L"hit"); hit != nullptr && *hit != '\0') {
    *bits |= 0x200;
    int code = 0;
    if (QvsParseHitTest(hit, &code)) data->m_nCtlHit = code;
  }
  if (const int scrollMode = ParseScrollMode(attrs.Find(L"scrollmode")); scrollMode >= 0) {
    data->m_nScrollMode = scrollMode;
    *bits |= 0x4 * kHigh;
  }
  return QVS_OK;
}
