// Columns of a record whose values must not reach a log line although their
// names do not say so: addresses and task data that carry an access token,
// and the value of a setting whose key names a secret.
#pragma once

#include "platform/win/types.h"

ULONGLONG PelkSettingSecretColumns(const void* record);
ULONGLONG PelkTransferSecretColumns(const void* record);
ULONGLONG PelkChatMessageSecretColumns(const void* record);
