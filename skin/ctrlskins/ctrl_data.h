// CQVSCtrlInfoData: the skin data a control info and a control element share
// (colours, font, text, cursor, non-client margins, borders, scrolling,
// layout). A control element's explicitly set data is copied onto a clone of
// its control info before the control is made.
#pragma once

#include "platform/ui/input.h"
#include "skin/ctrlskins/ctrl_data_props.h"
#include "skin/model/skin_props.h"
#include "skin/model/skin_values.h"
#include "skin/toolkit/qv_string.h"

class CQVSCtrlInfoData {
 public:
  explicit CQVSCtrlInfoData(CQVSSet* set);
  virtual ~CQVSCtrlInfoData() = default;
  CQVSCtrlInfoData(const CQVSCtrlInfoData&) = delete;
  CQVSCtrlInfoData& operator=(const CQVSCtrlInfoData&) = delete;

  // Every field, set-bits and cached ids included.
  void CopyTo(CQVSCtrlInfoData* target) const;
  // Only the fields whose bits are in the masks; those bits are set in the
  // target and a copied name's cached id is cleared there.
  void CopySetTo(CQVSCtrlInfoData* target, DWORD maskLow, DWORD maskHigh) const;

  // The 33 named control-data rows in their lookup order, with the change
  // flags a write through a control element reports.
  static const QvsPropTable& DataTable();

  // Set-bits: the low 32 bits are the low word, the high 32 bits the high word.
  ULONGLONG m_ullInfoBits = 0;
  CQVString m_strType;          // high 0x1
  CQVString m_strDerive;        // high 0x2
  CQVString m_strTooltips;      // 0x400, control infos only
  int m_bTransparent = 0;       // 0x800
  int m_bLayered = 0;           // 0x800000
  CQVSColorValue m_clipColor;   // 0x1
  CQVSColorValue m_ctlBkColor;  // 0x100
  CQVSColorValue m_txtColor;    // 0x80000
  CQVSColorValue m_txtBkColor;  // 0x100000
  int m_bTxtBkTransparent = 1;  // 0x200000
  CQVString m_strCtlCursor;     // 0x1000
  DWORD m_dwCtlCursorId = 0;    // cursor resource; 0 = none or not resolved
  HCURSOR m_hCtlCursor;         // -1 = not loaded
  CQVString m_strScrollbar;     // 0x2000
  DWORD m_dwScrollbarId = 0;
  CQVString m_strHeaderCtrl;  // 0x4000
  DWORD m_dwHeaderCtrlId = 0;
  CQVString m_strCtlCommand;  // 0x8000, control infos only
  DWORD m_dwCtlCmdId = 0;
  int m_nCtlHit = -300;  // 0x200, control infos only
  CQVString m_strFont;   // 0x10000
  DWORD m_dwFontId = 0;
  int m_bDelayDraw = 0;             // 0x40000
  CQVString m_strText;              // 0x20000
  CQVSSizeValue m_ctlWidth;         // 0x2, control infos only
  CQVSSizeValue m_ctlHeight;        // 0x4, control infos only
  int m_bKeepClient = 0;            // 0x400000
  CQVSSizeValue m_ncLeft;           // 0x10
  CQVSSizeValue m_ncTop;            // 0x20
  CQVSSizeValue m_ncRight;          // 0x40
  CQVSSizeValue m_ncBottom;         // 0x80
  CQVSSizeValue m_borderLeft;       // 0x1000000
  CQVSSizeValue m_borderTop;        // 0x4000000
  CQVSSizeValue m_borderRight;      // 0x2000000
  CQVSSizeValue m_borderBottom;     // 0x8000000
  int m_nLayout = 0;                // 0x10000000
  int m_bHScroll = 0;               // 0x20000000
  int m_bVScroll = 0;               // 0x40000000
  int m_nScrollMode = 0;            // high 0x4
  int m_bEnableHScroll = 1;         // high 0x10
  int m_bEnableVScroll = 1;         // high 0x20
  int m_nCtlColorStyle = 0;         // high 0x40
  CQVString m_strOnLoad;            // 0x80000000
  int m_bDisableCommandNotify = 0;  // high 0x80
};

// A property-table member accessor for a field of the control data of any
// skin object that derives from CQVSCtrlInfoData.
#define QVS_INFO_MEMBER(field) \
  [](CQVSObject* o) -> void* { return &dynamic_cast<CQVSCtrlInfoData*>(o)->field; }
