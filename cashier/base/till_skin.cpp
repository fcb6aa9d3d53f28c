#include "cashier/base/till_skin.h"

namespace {

// Set and read on the GUI thread only.
void* g_skin = nullptr;

}  // namespace

void* GetCashierSkin() { return g_skin; }

void SetCashierSkin(void* pSkin) { g_skin = pSkin; }
