// The skin engine's whole outward face for a host program: every exported
// function, the kinds it names and the records it exchanges.
#pragma once

#include "skin/api/button_exports.h"
#include "skin/api/combo_exports.h"
#include "skin/api/coord_exports.h"
#include "skin/api/element_exports.h"
#include "skin/api/engine_exports.h"
#include "skin/api/grid_exports.h"
#include "skin/api/imaging_exports.h"
#include "skin/api/list_less_exports.h"
#include "skin/api/listbox_exports.h"
#include "skin/api/menu_exports.h"
#include "skin/api/notify_exports.h"
#include "skin/api/progress_less_exports.h"
#include "skin/api/qvs_types.h"
#include "skin/api/script_exports.h"
#include "skin/api/tool_less_exports.h"
#include "skin/api/toolbar_exports.h"
#include "skin/api/tray_exports.h"
#include "skin/api/tree_exports.h"
#include "skin/api/tree_less_exports.h"
#include "skin/api/wndless_exports.h"
