#include "data/record_secrets.h"

#include "data/records/chat_message.h"
#include "data/records/setting.h"
#include "data/records/transfer.h"
#include "database/secret_mask.h"

namespace {

// A value that names a token, a password or a secret anywhere in it.
bool CarriesSecret(const CString& value) {
  return !value.IsEmpty() && qvdb::IsSecretName(value.GetString(), static_cast<size_t>(value.GetLength()));
}

}  // namespace

// A remembered log-in password, the account password.
ULONGLONG PelkSettingSecretColumns(const void* record) {
  const auto* setting = static_cast<const CSetting*>(record);
  return CarriesSecret(setting->sName) ? static_cast<ULONGLONG>(SettingCol::sValue) : 0;
}

ULONGLONG PelkTransferSecretColumns(const void* record) {
  const auto* transfer = static_cast<const CTransfer*>(record);
  return (CarriesSecret(transfer->ftUrl) ? TransferCol::ftUrl : 0) |
         (CarriesSecret(transfer->ftTaskData) ? TransferCol::ftTaskData : 0);
}

ULONGLONG PelkChatMessageSecretColumns(const void* record) {
  const auto* message = static_cast<const CChatMessage*>(record);
  return (CarriesSecret(message->murl) ? ChatMessageCol::murl : 0) |
         (CarriesSecret(message->mthumburl) ? ChatMessageCol::mthumburl : 0);
}
