// The window layer in one include, beside platform/win/windows.h.
#pragma once

#include "platform/win/windows.h"

#include "platform/gdi/gdi.h"

#include "platform/ui/controls/combobox.h"
#include "platform/ui/controls/commctrl.h"
#include "platform/ui/controls/list_view.h"
#include "platform/ui/controls/listbox.h"
#include "platform/ui/controls/menu.h"
#include "platform/ui/controls/menu_resource.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/controls/shellapi_tray.h"
#include "platform/ui/hooks.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"
#include "platform/ui/virtual_keys.h"
#include "platform/ui/window.h"
#include "platform/ui/window_messages.h"
#include "platform/ui/window_styles.h"

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/clipboard.h"
#include "platform/ui/controls/commdlg.h"
#include "platform/ui/controls/dialog.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/controls/resource_images.h"
#include "platform/ui/controls/static.h"
