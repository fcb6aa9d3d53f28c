// PLACEHOLDER: replaced by the resources' implementation.
#include "cashier/shell/cashier_resources.h"

void RegisterCashierResources() {}
