// The engine's scroll-bar function table: while the engine runs, the window
// layer's scroll-bar calls go through it. Each entry runs the skinned bars'
// function on the window's thread; a window without skinned bars, SB_CTL and
// OBJID_CLIENT reach the function the layer had before.
#pragma once

#include "platform/ui/controls/scrollbar.h"

// Installs the engine's table and keeps the layer's originals; FALSE when the
// table is already installed.
BOOL QvsAttachScrollBarHooks();
// Puts the originals back; nothing when the table is not installed.
void QvsDetachScrollBarHooks();
BOOL QvsScrollBarHooksAttached();
// The layer's functions as they were before the engine's table went in.
const ui::ScrollBarFunctions& QvsOriginalScrollBarFunctions();
