// The updater's window: dialog 102 with its status line and the item and step
// progress bars, and real message boxes owned by it.
#pragma once

#include <memory>

#include "update/updater/update_view.h"

// Template 102 registered in the updater's module.
void RegisterUpdateDialogTemplate();
// The dialog shown on the open screen; null when it cannot be made.
std::unique_ptr<IUpdateView> CreateWindowView();
// The window view when a screen is open or can be opened (PELK_SCREEN), else
// the headless view, saying why in the log.
std::unique_ptr<IUpdateView> CreateUpdateView();
