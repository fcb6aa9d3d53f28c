// Reading a window's "property" child into its control info, and the control
// data attributes that control infos and control elements share.
#include <cwchar>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/loader/skin_xml.h"
#include "skin/loader/xml_load_ctrl_attrs.h"
#include "skin/model/skin_set.h"

namespace {

// "scrollmode" has names only in documents; by property name it is a number.
int ParseScrollMode(const wchar_t* text) {
  static const wchar_t* const kNames[] = {L"view", L"content", L"realtime"};
  for (int i = 0; i < 3; ++i) {
    if (QvsIsName(text, kNames[i])) return i;
  }
  return -1;
}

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
  ULONGLONG* bits = &data->m_ullInfoBits;
  constexpr ULONGLONG kHigh = 1ull << 32;

  attrs.Bool(L"transparent", &data->m_bTransparent, bits, 0x800);
  attrs.Bool(L"layered", &data->m_bLayered, bits, 0x800000);
  // The older name counts only when "transparent" is not given.
  if (!(*bits & 0x800)) attrs.Bool(L"btransparentbk", &data->m_bTransparent, bits, 0x800);
  attrs.Color(L"clipcolor", &data->m_clipColor, bits, 0x1);
  attrs.Color(L"bkcolor", &data->m_ctlBkColor, bits, 0x100);
  attrs.Size(L"width", &data->m_ctlWidth, false, bits, 0x2);
  attrs.Size(L"height", &data->m_ctlHeight, true, bits, 0x4);
  attrs.Text(L"tooltips", &data->m_strTooltips, bits, 0x400);
  if (attrs.Text(L"cursor", &data->m_strCtlCursor, bits, 0x1000))
    data->m_dwCtlCursorId = m_pSet->FindCursorId(data->m_strCtlCursor);
  if (attrs.Text(L"scrollbar", &data->m_strScrollbar, bits, 0x2000))
    data->m_dwScrollbarId = m_pSet->FindWindowObjId(data->m_strScrollbar, L'c');
  if (attrs.Text(L"headerctrl", &data->m_strHeaderCtrl, bits, 0x4000))
    data->m_dwHeaderCtrlId = m_pSet->FindWindowObjId(data->m_strHeaderCtrl, L'c');
  if (attrs.Text(L"command", &data->m_strCtlCommand, bits, 0x8000)) data->m_dwCtlCmdId = 0;
  const wchar_t* hit = attrs.Get(L"hit");
  if (*hit != L'\0') {
    *bits |= 0x200;
    int code = 0;
    if (QvsParseHitTest(hit, &code)) data->m_nCtlHit = code;
  }
  if (attrs.Text(L"font", &data->m_strFont, bits, 0x10000)) data->m_dwFontId = 0;
  attrs.Text(L"text", &data->m_strText, bits, 0x20000);
  attrs.Size(L"ncleft", &data->m_ncLeft, false, bits, 0x10);
  attrs.Size(L"nctop", &data->m_ncTop, true, bits, 0x20);
  attrs.Size(L"ncright", &data->m_ncRight, false, bits, 0x40);
  attrs.Size(L"ncbottom", &data->m_ncBottom, true, bits, 0x80);
  attrs.Bool(L"delaydraw", &data->m_bDelayDraw, bits, 0x40000);
  attrs.Color(L"txtcolor", &data->m_txtColor, bits, 0x80000);
  attrs.Color(L"txtbkcolor", &data->m_txtBkColor, bits, 0x100000);
  attrs.Bool(L"txtbktransparent", &data->m_bTxtBkTransparent, bits, 0x200000);
  attrs.Bool(L"keepclient", &data->m_bKeepClient, bits, 0x400000);
  attrs.Size(L"borderleft", &data->m_borderLeft, false, bits, 0x1000000);
  attrs.Size(L"bordertop", &data->m_borderTop, true, bits, 0x4000000);
  attrs.Size(L"borderright", &data->m_borderRight, false, bits, 0x2000000);
  attrs.Size(L"borderbottom", &data->m_borderBottom, true, bits, 0x8000000);
  attrs.Enum(L"layout", QVS_PT_DIRECTION, &data->m_nLayout, bits, 0x10000000);
  attrs.Bool(L"hscroll", &data->m_bHScroll, bits, 0x20000000);
  attrs.Bool(L"vscroll", &data->m_bVScroll, bits, 0x40000000);
  const int scrollMode = ParseScrollMode(attrs.Get(L"scrollmode"));
  if (scrollMode >= 0) {
    data->m_nScrollMode = scrollMode;
    *bits |= 0x4 * kHigh;
  }
  attrs.Bool(L"enablehscroll", &data->m_bEnableHScroll, bits, 0x10 * kHigh);
  attrs.Bool(L"enablevscroll", &data->m_bEnableVScroll, bits, 0x20 * kHigh);
  attrs.Enum(L"colorstyle", QVS_PT_COLORSTYLE, &data->m_nCtlColorStyle, bits, 0x40 * kHigh);
  attrs.Text(L"onload", &data->m_strOnLoad, bits, 0x80000000u);
  attrs.Bool(L"disablecommandnotify", &data->m_bDisableCommandNotify, bits, 0x80 * kHigh);
  return QVS_OK;
}
