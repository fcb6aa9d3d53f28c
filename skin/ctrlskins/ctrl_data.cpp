#include "skin/ctrlskins/ctrl_data.h"

#include "skin/model/skin_object.h"
#include "skin/toolkit/qv_screen.h"

namespace {

ULONGLONG* DataBits(CQVSObject* o) { return &dynamic_cast<CQVSCtrlInfoData*>(o)->m_ullInfoBits; }

// Change flags by change index: 0 none, 1 repaint, 2 relayout, 3 scroll mode.
const DWORD kDataChanges[] = {0, 0x10, 0x12, 0x1B};

#define QVS_DATA(name, low, high, field, kind, change) \
  { name, 0, low, high, QVS_INFO_MEMBER(field), kind, change, nullptr, nullptr, nullptr, nullptr, 0 }
#define QVS_DATA_SPECIAL(name, low, high, field, kind, change)                        \
  {                                                                                   \
    name, 0, low, high, QVS_INFO_MEMBER(field), kind, change, GetSpecicalMemberProp1, \
        GetSpecicalMemberProp2, SetSpecicalMemberProp1, SetSpecicalMemberProp2, 0     \
  }

const QVS_PROPERTY kDataRows[] = {
    QVS_DATA(L"type", 0, 0x1, m_strType, VT_BSTR, 2),
    QVS_DATA(L"derive", 0, 0x2, m_strDerive, VT_BSTR, 2),
    QVS_DATA(L"clipcolor", 0x1, 0, m_clipColor, QVS_PT_COLOR, 1),
    QVS_DATA(L"bkcolor", 0x100, 0, m_ctlBkColor, QVS_PT_COLOR, 1),
    QVS_DATA(L"txtcolor", 0x80000, 0, m_txtColor, QVS_PT_COLOR, 1),
    QVS_DATA(L"txtbkcolor", 0x100000, 0, m_txtBkColor, QVS_PT_COLOR, 1),
    QVS_DATA(L"layered", 0x800000, 0, m_bLayered, VT_BOOL, 2),
    QVS_DATA(L"transparent", 0x800, 0, m_bTransparent, VT_BOOL, 1),
    QVS_DATA(L"txtbktransparent", 0x200000, 0, m_bTxtBkTransparent, VT_BOOL, 1),
    QVS_DATA(L"font", 0x10000, 0, m_strFont, VT_BSTR, 1),
    QVS_DATA(L"text", 0x20000, 0, m_strText, VT_BSTR, 1),
    QVS_DATA(L"cursor", 0x1000, 0, m_strCtlCursor, VT_BSTR, 0),
    QVS_DATA(L"ncleft", 0x10, 0, m_ncLeft, QVS_PT_HSIZE, 2),
    QVS_DATA(L"ncright", 0x40, 0, m_ncRight, QVS_PT_HSIZE, 2),
    QVS_DATA(L"nctop", 0x20, 0, m_ncTop, QVS_PT_VSIZE, 2),
    QVS_DATA(L"ncbottom", 0x80, 0, m_ncBottom, QVS_PT_VSIZE, 2),
    QVS_DATA(L"scrollbar", 0x2000, 0, m_strScrollbar, VT_BSTR, 2),
    QVS_DATA(L"headerctrl", 0x4000, 0, m_strHeaderCtrl, VT_BSTR, 2),
    QVS_DATA(L"delaydraw", 0x40000, 0, m_bDelayDraw, VT_BOOL, 0),
    QVS_DATA(L"borderleft", 0x1000000, 0, m_borderLeft, QVS_PT_HSIZE, 2),
    QVS_DATA(L"borderright", 0x2000000, 0, m_borderRight, QVS_PT_HSIZE, 2),
    QVS_DATA(L"bordertop", 0x4000000, 0, m_borderTop, QVS_PT_VSIZE, 2),
    QVS_DATA(L"borderbottom", 0x8000000, 0, m_borderBottom, QVS_PT_VSIZE, 2),
    QVS_DATA(L"keepclient", 0x400000, 0, m_bKeepClient, VT_BOOL, 2),
    QVS_DATA(L"layout", 0x10000000, 0, m_nLayout, VT_I4, 2),
    QVS_DATA(L"hscroll", 0x20000000, 0, m_bHScroll, VT_BOOL, 2),
    QVS_DATA(L"vscroll", 0x40000000, 0, m_bVScroll, VT_BOOL, 2),
    QVS_DATA(L"scrollmode", 0, 0x4, m_nScrollMode, VT_I4, 3),
    QVS_DATA(L"enablehscroll", 0, 0x10, m_bEnableHScroll, VT_BOOL, 2),
    QVS_DATA(L"enablevscroll", 0, 0x20, m_bEnableVScroll, VT_BOOL, 2),
    QVS_DATA_SPECIAL(L"colorstyle", 0, 0x40, m_nCtlColorStyle, QVS_PT_COLORSTYLE, 1),
    QVS_DATA(L"onload", 0x80000000, 0, m_strOnLoad, VT_BSTR, 0),
    QVS_DATA(L"disablecommandnotify", 0, 0x80, m_bDisableCommandNotify, VT_BOOL, 0),
    QVS_PROP_END,
};

#undef QVS_DATA
#undef QVS_DATA_SPECIAL

void CopyColor(CQVSColorValue& to, const CQVSColorValue& from) {
  CQVSSet* set = to.m_pSet;
  to = from;
  to.m_pSet = set;
}

}  // namespace

CQVSCtrlInfoData::CQVSCtrlInfoData(CQVSSet* set) : m_hCtlCursor(reinterpret_cast<HCURSOR>(-1)) {
  m_clipColor.m_pSet = m_ctlBkColor.m_pSet = m_txtColor.m_pSet = m_txtBkColor.m_pSet = set;
  m_ctlBkColor.m_color = QvsGetDefaultBkColor();
  m_txtColor.m_color = QvsGetDefaultTextColor();
  m_txtBkColor.m_color = QvsGetDefaultBkColor();
}

const QvsPropTable& CQVSCtrlInfoData::DataTable() {
  static const QvsPropTable table{kDataRows, DataBits, kDataChanges};
  return table;
}

void CQVSCtrlInfoData::CopyTo(CQVSCtrlInfoData* t) const {
  if (t == nullptr || t == this) return;
  t->m_ullInfoBits = m_ullInfoBits;
  t->m_strType = m_strType;
  t->m_strDerive = m_strDerive;
  t->m_strTooltips = m_strTooltips;
  t->m_bTransparent = m_bTransparent;
  t->m_bLayered = m_bLayered;
  CopyColor(t->m_clipColor, m_clipColor);
  CopyColor(t->m_ctlBkColor, m_ctlBkColor);
  CopyColor(t->m_txtColor, m_txtColor);
  CopyColor(t->m_txtBkColor, m_txtBkColor);
  t->m_bTxtBkTransparent = m_bTxtBkTransparent;
  t->m_strCtlCursor = m_strCtlCursor;
  t->m_dwCtlCursorId = m_dwCtlCursorId;
  t->m_hCtlCursor = m_hCtlCursor;
  t->m_strScrollbar = m_strScrollbar;
  t->m_dwScrollbarId = m_dwScrollbarId;
  t->m_strHeaderCtrl = m_strHeaderCtrl;
  t->m_dwHeaderCtrlId = m_dwHeaderCtrlId;
  t->m_strCtlCommand = m_strCtlCommand;
  t->m_dwCtlCmdId = m_dwCtlCmdId;
  t->m_nCtlHit = m_nCtlHit;
  t->m_strFont = m_strFont;
  t->m_dwFontId = m_dwFontId;
  t->m_bDelayDraw = m_bDelayDraw;
  t->m_strText = m_strText;
  t->m_ctlWidth = m_ctlWidth;
  t->m_ctlHeight = m_ctlHeight;
  t->m_bKeepClient = m_bKeepClient;
  t->m_ncLeft = m_ncLeft;
  t->m_ncTop = m_ncTop;
  t->m_ncRight = m_ncRight;
  t->m_ncBottom = m_ncBottom;
  t->m_borderLeft = m_borderLeft;
  t->m_borderTop = m_borderTop;
  t->m_borderRight = m_borderRight;
  t->m_borderBottom = m_borderBottom;
  t->m_nLayout = m_nLayout;
  t->m_bHScroll = m_bHScroll;
  t->m_bVScroll = m_bVScroll;
  t->m_nScrollMode = m_nScrollMode;
  t->m_bEnableHScroll = m_bEnableHScroll;
  t->m_bEnableVScroll = m_bEnableVScroll;
  t->m_nCtlColorStyle = m_nCtlColorStyle;
  t->m_strOnLoad = m_strOnLoad;
  t->m_bDisableCommandNotify = m_bDisableCommandNotify;
}

void CQVSCtrlInfoData::CopySetTo(CQVSCtrlInfoData* t, DWORD maskLow, DWORD maskHigh) const {
  if (t == nullptr || t == this) return;
  const ULONGLONG mask = (static_cast<ULONGLONG>(maskHigh) << 32) | maskLow;
  auto low = [&](DWORD bit) { return (mask & bit) != 0; };
  auto high = [&](DWORD bit) { return (mask & (static_cast<ULONGLONG>(bit) << 32)) != 0; };
  if (high(0x1)) t->m_strType = m_strType;
  if (high(0x2)) t->m_strDerive = m_strDerive;
  if (low(0x400)) t->m_strTooltips = m_strTooltips;
  if (low(0x800)) t->m_bTransparent = m_bTransparent;
  if (low(0x800000)) t->m_bLayered = m_bLayered;
  if (low(0x1)) CopyColor(t->m_clipColor, m_clipColor);
  if (low(0x100)) CopyColor(t->m_ctlBkColor, m_ctlBkColor);
  if (low(0x80000)) CopyColor(t->m_txtColor, m_txtColor);
  if (low(0x100000)) CopyColor(t->m_txtBkColor, m_txtBkColor);
  if (low(0x200000)) t->m_bTxtBkTransparent = m_bTxtBkTransparent;
  if (low(0x1000)) {
    t->m_strCtlCursor = m_strCtlCursor;
    t->m_dwCtlCursorId = m_dwCtlCursorId;
    t->m_hCtlCursor = m_hCtlCursor;
  }
  if (low(0x2000)) {
    t->m_strScrollbar = m_strScrollbar;
    t->m_dwScrollbarId = 0;
  }
  if (low(0x4000)) {
    t->m_strHeaderCtrl = m_strHeaderCtrl;
    t->m_dwHeaderCtrlId = 0;
  }
  if (low(0x8000)) {
    t->m_strCtlCommand = m_strCtlCommand;
    t->m_dwCtlCmdId = 0;
  }
  if (low(0x200)) t->m_nCtlHit = m_nCtlHit;
  if (low(0x10000)) {
    t->m_strFont = m_strFont;
    t->m_dwFontId = 0;
  }
  if (low(0x40000)) t->m_bDelayDraw = m_bDelayDraw;
  if (low(0x20000)) t->m_strText = m_strText;
  if (low(0x2)) t->m_ctlWidth = m_ctlWidth;
  if (low(0x4)) t->m_ctlHeight = m_ctlHeight;
  if (low(0x400000)) t->m_bKeepClient = m_bKeepClient;
  if (low(0x10)) t->m_ncLeft = m_ncLeft;
  if (low(0x20)) t->m_ncTop = m_ncTop;
  if (low(0x40)) t->m_ncRight = m_ncRight;
  if (low(0x80)) t->m_ncBottom = m_ncBottom;
  if (low(0x1000000)) t->m_borderLeft = m_borderLeft;
  if (low(0x4000000)) t->m_borderTop = m_borderTop;
  if (low(0x2000000)) t->m_borderRight = m_borderRight;
  if (low(0x8000000)) t->m_borderBottom = m_borderBottom;
  if (low(0x10000000)) t->m_nLayout = m_nLayout;
  if (low(0x20000000)) t->m_bHScroll = m_bHScroll;
  if (low(0x40000000)) t->m_bVScroll = m_bVScroll;
  if (high(0x4)) t->m_nScrollMode = m_nScrollMode;
  if (high(0x10)) t->m_bEnableHScroll = m_bEnableHScroll;
  if (high(0x20)) t->m_bEnableVScroll = m_bEnableVScroll;
  if (high(0x40)) t->m_nCtlColorStyle = m_nCtlColorStyle;
  if (low(0x80000000)) t->m_strOnLoad = m_strOnLoad;
  if (high(0x80)) t->m_bDisableCommandNotify = m_bDisableCommandNotify;
  t->m_ullInfoBits |= mask;
}
