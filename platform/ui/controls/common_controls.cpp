// InitCommonControls(Ex): the common control classes are made on first use
// like the standard ones, so there is nothing to load.
#include "platform/ui/controls/commctrl.h"

void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  if (picce == nullptr || picce->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  return TRUE;
}
