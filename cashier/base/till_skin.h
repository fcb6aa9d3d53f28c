// The skin every window of the till is skinned with. The application object
// (cashier/shell) sets it once the packages have loaded and clears it when it
// goes, so the rooms below it read it without knowing the application.
#pragma once

// The till's skin handle (null before it loaded and without an application).
void* GetCashierSkin();
void SetCashierSkin(void* pSkin);
