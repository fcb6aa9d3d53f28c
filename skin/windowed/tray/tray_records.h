// The notification codes, answers and record of the engine's
// notification-area icon (the host answers each notification in its record).
#pragma once

#include "platform/ui/window.h"

// Notification codes of the icon (sent to the notify window).
constexpr int QVS_TRAYN_TASKSTART = -401;  // a task starts
constexpr int QVS_TRAYN_TASKSTEP = -402;   // the current task ticks or is updated (its step counted up)
constexpr int QVS_TRAYN_TASKEND = -403;    // a task ends
constexpr int QVS_TRAYN_LBUTTONDOWN = -404;
constexpr int QVS_TRAYN_LBUTTONUP = -405;
constexpr int QVS_TRAYN_LBUTTONDBLCLK = -406;
constexpr int QVS_TRAYN_RBUTTONDOWN = -407;
constexpr int QVS_TRAYN_RBUTTONUP = -408;
constexpr int QVS_TRAYN_RBUTTONDBLCLK = -409;

// The host's answers.
constexpr int QVS_TRAYA_NONE = 0;
constexpr int QVS_TRAYA_SHOW = 1;      // show the icon and texts of the record
constexpr int QVS_TRAYA_RESTART = 2;   // start the task again (step 0), ahead of the waiting ones
constexpr int QVS_TRAYA_STOP = 3;      // end the task
constexpr int QVS_TRAYA_FINISHED = 4;  // end and delete the task
constexpr int QVS_TRAYA_SKIP = 5;      // (a task starting) leave it and start the next one

// Flags of the record: set on the way out, the host picks the icon's source.
constexpr UINT QVS_TRAYNF_OUT = 0x1;
constexpr UINT QVS_TRAYNF_ICON = 0x2;   // use hIcon
constexpr UINT QVS_TRAYNF_IMAGE = 0x4;  // use the image pszImage names (fetched from the image cache)

// The record of every notification of the icon: the task it concerns, and
// what the host answers to show. Texts stay the host's; the icon shows them
// right after the host returns.
struct QVSNMTRAYCTRL {
  NMHDR hdr;
  UINT uFlags;
  DWORD dwTaskId;
  int nTaskType;
  DWORD dwParam;
  DWORD dwStep;
  DWORD dwReserved;
  LONG lParam;
  HICON hIcon;
  LPCWSTR pszImage;
  LPCWSTR pszTip;           // null: the tip stays
  LPCWSTR pszBalloonTitle;  // null: no balloon title
  LPCWSTR pszBalloonText;   // null: no balloon text
};
