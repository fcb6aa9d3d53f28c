// The notification codes and records the engine's controls send their host:
// the list-like windows (list box, grid), the tool bars, the trees and the
// notification-area icon, with the element click and command-state records.
// A host reads them here and reaches no control's own header.
#pragma once

#include "skin/instances/pxy_records.h"
#include "skin/windowed/bars/toolbar_records.h"
#include "skin/windowed/lists/list_records.h"
#include "skin/windowed/tray/tray_records.h"
#include "skin/windowed/trees/tree_records.h"
