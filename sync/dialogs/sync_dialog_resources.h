// The sync library's own resources: its module handle and the templates of
// the business-account dialog (104) and the progress dialog (4000).
#pragma once

#include "platform/afx/afxwin.h"

enum : UINT {
  IDD_SET_BUSINESS_ACCOUNT = 104,
  IDD_SYNC_LOG = 4000,
  IDC_BUSINESS_PASSWORD = 1005,
  IDC_BUSINESS_ACCOUNT = 1006,
  IDC_BUSINESS_SERVER = 1008,
  IDC_BUSINESS_SERVER_LABEL = 1009,
  IDC_SYNC_LOG = 1002,
  IDC_SYNC_STATUS = 4000,
};

// "pelksync.dll", with the templates registered on first use.
HMODULE PelkSyncModule();
// The template of dialog id from the library's module; null when absent.
LPCDLGTEMPLATE PelkSyncDialogTemplate(UINT id);
