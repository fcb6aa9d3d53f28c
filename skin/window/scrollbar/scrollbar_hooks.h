// The engine's scroll-bar function table: while the engine runs, the window
// layer's scroll-bar calls go through it. Each entry passes the call on to the
// function the layer had before; the skinned scroll bars fill the entries in.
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
