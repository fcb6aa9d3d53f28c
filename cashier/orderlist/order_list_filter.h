// The filter the till's order lists share (the order manager view and the
// member's order list): the commit-time range, with its box and the date and
// time pickers of both ends, and the status boxes; as the cashier's saved
// settings give them, as the controls show them and as the order queries'
// condition wants them.
#pragma once

#include "data/order_query_condition.h"
#include "platform/afx/win/afx_time.h"
#include "platform/win/types.h"

class CDataManager;

class COrderListFilter {
 public:
  // The range from now (date) at 00:00:00 to today at 23:59:59, local time.
  COrderListFilter();

  // The saved settings of the cashier: the range box, its two ends (0 keeps
  // the pickers' values), the all box and the five status boxes.
  void Load(CDataManager& data, UINT cashierId);
  // The controls of the dialog; a control the dialog lacks keeps its value.
  void ReadControls(HWND dialog);
  void WriteControls(HWND dialog) const;

  // The day of the date picker at the time of day of the time picker, local
  // time; the range box is not consulted.
  LONGLONG GetRangeStart() const;
  LONGLONG GetRangeEnd() const;

  // The condition's flags from the boxes, every other flag cleared: the range
  // flags when the range box is ticked (for a non-zero end), the status flags
  // of the ticked boxes unless the all box is. TRUE when the statuses filter
  // (the all box is not ticked).
  BOOL BuildCondition();

  // The saved page size of the order lists, 20 when none or out of 1..500.
  static UINT LoadPageSize(CDataManager& data, UINT cashierId);

  int m_bCheckAll = 0;
  int m_bCheckCommitAt = 1;
  CTime m_startDate;
  CTime m_startTime;  // time of day
  CTime m_endDate;
  CTime m_endTime;
  // The status boxes, the built range and the flags.
  COrderQueryCondition1 m_condition;
};

// Reading and writing the filters' controls.
CTime PelkReadPicker(HWND dialog, int id, const CTime& fallback);
void PelkWritePicker(HWND dialog, int id, const CTime& time);
int PelkReadCheck(HWND dialog, int id, int fallback);
void PelkWriteCheck(HWND dialog, int id, int value);
