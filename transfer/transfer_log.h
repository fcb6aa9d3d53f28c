// Log lines of the transfer library: class column, this object, function.
#pragma once

#include "foundation/log/log_sink.h"

#define PELK_FT_LOG(level, cls, function, ...) __LogOutputA(level, cls, this, function, __LINE__, __VA_ARGS__)
#define CLIENT_LOG(level, function, ...) PELK_FT_LOG(level, L"CCurlClient", function, __VA_ARGS__)
#define TASK_LOG(level, function, ...) PELK_FT_LOG(level, L"CTransferTask", function, __VA_ARGS__)
#define MANAGER_LOG(level, function, ...) PELK_FT_LOG(level, L"CTransferManager", function, __VA_ARGS__)
