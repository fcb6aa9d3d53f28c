// Internal: the calling thread's last common-dialog error, which
// CommDlgExtendedError answers.
#pragma once

#include "platform/win/types.h"

namespace ui {

void SetCommDlgError(DWORD error);

}  // namespace ui
