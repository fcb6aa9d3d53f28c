/*
 * Keeps one error code per thread, so dialogs on different threads never overwrite each other's.
 */
#include "platform/ui/controls/common_dialog_error.h"

#include "platform/ui/controls/commdlg.h"

namespace {

thread_local DWORD t_lastError = 0;

}  // namespace

namespace ui {

void SetCommDlgError(DWORD error) { t_lastError = error; }

}  // namespace ui

DWORD CommDlgExtendedError() { return t_lastError; }
