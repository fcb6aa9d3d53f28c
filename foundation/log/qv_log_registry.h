// Access to a module's instance for the log calls (internal to qvlogu).
#pragma once

#include "foundation/log/qv_log_manager.h"

typedef void (*QVLogSink)(CQVLogManager* pInstance, void* pContext);

// Calls sink with the module's instance (the default module for an empty
// name; created on first use) when a line of that level passes its
// threshold; the instance cannot be deleted meanwhile. false when no
// instance could be had.
bool QVLogWithModule(LPCWSTR lpszModule, char chLevel, QVLogSink sink, void* pContext);
