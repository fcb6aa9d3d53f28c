// PLACEHOLDER: replaced by the registry's implementation.
#include "cashier/shell/manager_registry.h"

MANAGER_ENTRY ManagerRegistry[MANAGER_COUNT] = {};
