// Columns of a record whose values must not reach a log line although their
// names do not say so: addresses and task data that carry an access token.
#pragma once

#include "platform/win/types.h"

ULONGLONG PelkTransferSecretColumns(const void* record);
ULONGLONG PelkChatMessageSecretColumns(const void* record);
