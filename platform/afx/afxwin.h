// The MFC window and drawing classes in one include, with the rest of the MFC-style facilities.
#pragma once

#include "platform/afx/afx.h"

#include "platform/afx/win/afx_geometry.h"
#include "platform/afx/win/dc.h"
#include "platform/afx/win/dialog.h"
#include "platform/afx/win/gdi_object.h"
#include "platform/afx/win/gdi_tools.h"
#include "platform/afx/win/region.h"
#include "platform/afx/win/window_dc.h"
#include "platform/afx/win/wnd.h"

#include "platform/afx/win/afx_menu.h"
#include "platform/afx/win/afx_time.h"
#include "platform/afx/win/app.h"
#include "platform/afx/win/cmd_ui.h"
#include "platform/afx/win/ctrl_common.h"
#include "platform/afx/win/ctrl_standard.h"
#include "platform/afx/win/ddx.h"
#include "platform/afx/win/dialog_ex.h"

// List and header wrappers; the document/view classes.
#include "platform/afx/win/command_line_info.h"
#include "platform/afx/win/doc_manager.h"
#include "platform/afx/win/doc_template.h"
#include "platform/afx/win/document.h"
#include "platform/afx/win/frame_wnd.h"
#include "platform/afx/win/header_ctrl.h"
#include "platform/afx/win/list_ctrl.h"
#include "platform/afx/win/preview_view.h"
#include "platform/afx/win/print_dialog.h"
#include "platform/afx/win/print_info.h"
#include "platform/afx/win/scroll_view.h"
#include "platform/afx/win/view.h"
