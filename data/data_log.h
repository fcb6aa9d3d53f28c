// Log lines of the data model: the class column reads "CDataManager" unless
// a record class logs for itself.
#pragma once

#include "foundation/framework/log_manager.h"

#define PELK_DATA_LOG(level, function, ...) \
  __LogOutputA(level, L"CDataManager", this, function, __LINE__, __VA_ARGS__)
#define PELK_DATA_METHOD_LOG(name, level, function, ...) \
  CMethodLog name(level, L"CDataManager", this, function, __LINE__, __VA_ARGS__)

// True when a line of this level would be written (spares building it).
inline bool PelkDataWantsLog(char level) {
  CLogManager* log = CLogManager::GetInstance();
  return log && log->Wants(level);
}
