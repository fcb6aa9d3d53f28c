/*
 * Holds the behaviour of the control data that control infos and control elements share: its
 * defaults, its property table and two ways to copy it. Bits in m_ullInfoBits tell explicitly set
 * fields from defaults, and the table rows and the masked copy both take those bits from
 * QvsCtrlDataProp. CopyTo makes the target equal to the source, bits included, while CopySetTo
 * lays chosen fields over the target and adds their bits. CQVSCtrl uses the masked copy for
 * inheritance and for applying an element's settings. A new field needs a line in both copies.
 */
#include "skin/ctrlskins/ctrl_data.h"

#include "skin/model/skin_object.h"
#include "skin/toolkit/qv_screen.h"

namespace {

// The cast goes sideways from the object base to the data base, which a static_cast cannot do, so
// the object must really derive from CQVSCtrlInfoData.
ULONGLONG* DataBits(CQVSObject* o) { return &dynamic_cast<CQVSCtrlInfoData*>(o)->m_ullInfoBits; }

// Change flags by change index: 0 none, 1 repaint, 2 relayout, 3 scroll mode.
const DWORD kDataChanges[] = {0, 0x10, 0x12, 0x1B};

// A row of the data's own table; its bit is the list's (ctrl_data_props.h).
#define QVS_DATA(name, field, kind, change)                                                                \
  {                                                                                                        \
    name, 0, static_cast<DWORD>(QvsCtrlDataProp::field), static_cast<DWORD>(QvsCtrlDataProp::field >> 32), \
        QVS_INFO_MEMBER(field), kind, change, QVS_PROP_HOOK(kind, GetSpecicalMemberProp1),                 \
        QVS_PROP_HOOK(kind, GetSpecicalMemberProp2), QVS_PROP_HOOK(kind, SetSpecicalMemberProp1),          \
        QVS_PROP_HOOK(kind, SetSpecicalMemberProp2), 0                                                     \
  }

// The rows leave out width, height, hit, command and tooltips, which the full list has for control
// infos only. Each 64-bit mask is split into a low and a high word: "type" has bit 32, so its low
// word is 0 and its high word is 1. The last number indexes kDataChanges, so "scrollmode" with 3
// reports 0x1B.
const QVS_PROPERTY kDataRows[] = {
    QVS_DATA(L"type", m_strType, VT_BSTR, 2),
    QVS_DATA(L"derive", m_strDerive, VT_BSTR, 2),
    QVS_DATA(L"clipcolor", m_clipColor, QVS_PT_COLOR, 1),
    QVS_DATA(L"bkcolor", m_ctlBkColor, QVS_PT_COLOR, 1),
    QVS_DATA(L"txtcolor", m_txtColor, QVS_PT_COLOR, 1),
    QVS_DATA(L"txtbkcolor", m_txtBkColor, QVS_PT_COLOR, 1),
    QVS_DATA(L"layered", m_bLayered, VT_BOOL, 2),
    QVS_DATA(L"transparent", m_bTransparent, VT_BOOL, 1),
    QVS_DATA(L"txtbktransparent", m_bTxtBkTransparent, VT_BOOL, 1),
    QVS_DATA(L"font", m_strFont, VT_BSTR, 1),
    QVS_DATA(L"text", m_strText, VT_BSTR, 1),
    QVS_DATA(L"cursor", m_strCtlCursor, VT_BSTR, 0),
    QVS_DATA(L"ncleft", m_ncLeft, QVS_PT_HSIZE, 2),
    QVS_DATA(L"ncright", m_ncRight, QVS_PT_HSIZE, 2),
    QVS_DATA(L"nctop", m_ncTop, QVS_PT_VSIZE, 2),
    QVS_DATA(L"ncbottom", m_ncBottom, QVS_PT_VSIZE, 2),
    QVS_DATA(L"scrollbar", m_strScrollbar, VT_BSTR, 2),
    QVS_DATA(L"headerctrl", m_strHeaderCtrl, VT_BSTR, 2),
    QVS_DATA(L"delaydraw", m_bDelayDraw, VT_BOOL, 0),
    QVS_DATA(L"borderleft", m_borderLeft, QVS_PT_HSIZE, 2),
    QVS_DATA(L"borderright", m_borderRight, QVS_PT_HSIZE, 2),
    QVS_DATA(L"bordertop", m_borderTop, QVS_PT_VSIZE, 2),
    QVS_DATA(L"borderbottom", m_borderBottom, QVS_PT_VSIZE, 2),
    QVS_DATA(L"keepclient", m_bKeepClient, VT_BOOL, 2),
    QVS_DATA(L"layout", m_nLayout, VT_I4, 2),
    QVS_DATA(L"hscroll", m_bHScroll, VT_BOOL, 2),
    QVS_DATA(L"vscroll", m_bVScroll, VT_BOOL, 2),
    QVS_DATA(L"scrollmode", m_nScrollMode, VT_I4, 3),
    QVS_DATA(L"enablehscroll", m_bEnableHScroll, VT_BOOL, 2),
    QVS_DATA(L"enablevscroll", m_bEnableVScroll, VT_BOOL, 2),
    QVS_DATA(L"colorstyle", m_nCtlColorStyle, QVS_PT_COLORSTYLE, 1),
    QVS_DATA(L"onload", m_strOnLoad, VT_BSTR, 0),
    QVS_DATA(L"disablecommandnotify", m_bDisableCommandNotify, VT_BOOL, 0),
    QVS_PROP_END,
};

#undef QVS_DATA

// Copies a colour but leaves the target bound to its own set. The plain assignment also overwrites
// m_pSet, so the pointer is saved before it and put back after it; without that, a colour copied
// between documents would point into the source's set.
void CopyColor(CQVSColorValue& to, const CQVSColorValue& from) {
  CQVSSet* set = to.m_pSet;
  to = from;
  to.m_pSet = set;
}

}  // namespace

// The bits stay 0, so the default colours given here count as unset and a derive parent can still
// replace them. The clip colour gets the set but keeps the default value of its own type.
CQVSCtrlInfoData::CQVSCtrlInfoData(CQVSSet* set) : m_hCtlCursor(reinterpret_cast<HCURSOR>(-1)) {
  m_clipColor.m_pSet = m_ctlBkColor.m_pSet = m_txtColor.m_pSet = m_txtBkColor.m_pSet = set;
  m_ctlBkColor.m_color = QvsGetDefaultBkColor();
  m_txtColor.m_color = QvsGetDefaultTextColor();
  m_txtBkColor.m_color = QvsGetDefaultBkColor();
}

const QvsPropTable& CQVSCtrlInfoData::DataTable() {
  // Built on the first call and shared by every later one; the language makes this initialization
  // happen once even with several threads.
  static const QvsPropTable table{kDataRows, DataBits, kDataChanges};
  return table;
}

// Copies unset fields too, so the source's defaults replace whatever the target had. Copying onto
// itself or onto null does nothing.
void CQVSCtrlInfoData::CopyTo(CQVSCtrlInfoData* t) const {
  if (t == nullptr || t == this) return;
  // The bits are replaced, not merged: a field set only in the target becomes unset, in step with
  // its value being overwritten below.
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
  // The handle value itself is copied, so both objects then refer to the same cursor.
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

// The mask alone decides what is copied; the source's own set-bits are not consulted. A caller
// that passes the bit of an unset field copies its default and marks it as set in the target, so
// callers here build their masks from m_ullInfoBits.
void CQVSCtrlInfoData::CopySetTo(CQVSCtrlInfoData* t, DWORD maskLow, DWORD maskHigh) const {
  if (t == nullptr || t == this) return;
  // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
  // For example, low 0x1000 and high 0x4 give 0x400001000, which selects the cursor and the scroll
  // mode.
  const ULONGLONG mask = (static_cast<ULONGLONG>(maskHigh) << 32) | maskLow;
  auto given = [&](ULONGLONG bit) { return (mask & bit) != 0; };
  if (given(QvsCtrlDataProp::m_strType)) t->m_strType = m_strType;
  if (given(QvsCtrlDataProp::m_strDerive)) t->m_strDerive = m_strDerive;
  if (given(QvsCtrlDataProp::m_strTooltips)) t->m_strTooltips = m_strTooltips;
  if (given(QvsCtrlDataProp::m_bTransparent)) t->m_bTransparent = m_bTransparent;
  if (given(QvsCtrlDataProp::m_bLayered)) t->m_bLayered = m_bLayered;
  if (given(QvsCtrlDataProp::m_clipColor)) CopyColor(t->m_clipColor, m_clipColor);
  if (given(QvsCtrlDataProp::m_ctlBkColor)) CopyColor(t->m_ctlBkColor, m_ctlBkColor);
  if (given(QvsCtrlDataProp::m_txtColor)) CopyColor(t->m_txtColor, m_txtColor);
  if (given(QvsCtrlDataProp::m_txtBkColor)) CopyColor(t->m_txtBkColor, m_txtBkColor);
  if (given(QvsCtrlDataProp::m_bTxtBkTransparent)) t->m_bTxtBkTransparent = m_bTxtBkTransparent;
  // The cursor brings its resolved id and handle along, unlike the other names below, whose ids
  // are zeroed. CQVSCtrl::InheritTo clears the id in the target afterwards.
  if (given(QvsCtrlDataProp::m_strCtlCursor)) {
    t->m_strCtlCursor = m_strCtlCursor;
    t->m_dwCtlCursorId = m_dwCtlCursorId;
    t->m_hCtlCursor = m_hCtlCursor;
  }
  if (given(QvsCtrlDataProp::m_strScrollbar)) {
    t->m_strScrollbar = m_strScrollbar;
    // The old id belonged to the name just replaced; 0 makes the target resolve the new one. The
    // header control, command and font below follow the same rule.
    t->m_dwScrollbarId = 0;
  }
  if (given(QvsCtrlDataProp::m_strHeaderCtrl)) {
    t->m_strHeaderCtrl = m_strHeaderCtrl;
    t->m_dwHeaderCtrlId = 0;
  }
  if (given(QvsCtrlDataProp::m_strCtlCommand)) {
    t->m_strCtlCommand = m_strCtlCommand;
    t->m_dwCtlCmdId = 0;
  }
  if (given(QvsCtrlDataProp::m_nCtlHit)) t->m_nCtlHit = m_nCtlHit;
  if (given(QvsCtrlDataProp::m_strFont)) {
    t->m_strFont = m_strFont;
    t->m_dwFontId = 0;
  }
  if (given(QvsCtrlDataProp::m_bDelayDraw)) t->m_bDelayDraw = m_bDelayDraw;
  if (given(QvsCtrlDataProp::m_strText)) t->m_strText = m_strText;
  if (given(QvsCtrlDataProp::m_ctlWidth)) t->m_ctlWidth = m_ctlWidth;
  if (given(QvsCtrlDataProp::m_ctlHeight)) t->m_ctlHeight = m_ctlHeight;
  if (given(QvsCtrlDataProp::m_bKeepClient)) t->m_bKeepClient = m_bKeepClient;
  if (given(QvsCtrlDataProp::m_ncLeft)) t->m_ncLeft = m_ncLeft;
  if (given(QvsCtrlDataProp::m_ncTop)) t->m_ncTop = m_ncTop;
  if (given(QvsCtrlDataProp::m_ncRight)) t->m_ncRight = m_ncRight;
  if (given(QvsCtrlDataProp::m_ncBottom)) t->m_ncBottom = m_ncBottom;
  if (given(QvsCtrlDataProp::m_borderLeft)) t->m_borderLeft = m_borderLeft;
  if (given(QvsCtrlDataProp::m_borderTop)) t->m_borderTop = m_borderTop;
  if (given(QvsCtrlDataProp::m_borderRight)) t->m_borderRight = m_borderRight;
  if (given(QvsCtrlDataProp::m_borderBottom)) t->m_borderBottom = m_borderBottom;
  if (given(QvsCtrlDataProp::m_nLayout)) t->m_nLayout = m_nLayout;
  if (given(QvsCtrlDataProp::m_bHScroll)) t->m_bHScroll = m_bHScroll;
  if (given(QvsCtrlDataProp::m_bVScroll)) t->m_bVScroll = m_bVScroll;
  if (given(QvsCtrlDataProp::m_nScrollMode)) t->m_nScrollMode = m_nScrollMode;
  if (given(QvsCtrlDataProp::m_bEnableHScroll)) t->m_bEnableHScroll = m_bEnableHScroll;
  if (given(QvsCtrlDataProp::m_bEnableVScroll)) t->m_bEnableVScroll = m_bEnableVScroll;
  if (given(QvsCtrlDataProp::m_nCtlColorStyle)) t->m_nCtlColorStyle = m_nCtlColorStyle;
  if (given(QvsCtrlDataProp::m_strOnLoad)) t->m_strOnLoad = m_strOnLoad;
  if (given(QvsCtrlDataProp::m_bDisableCommandNotify)) t->m_bDisableCommandNotify = m_bDisableCommandNotify;
  // Bits the target already had are kept, and the whole mask is added, including any bit that has
  // no field above.
  t->m_ullInfoBits |= mask;
}
