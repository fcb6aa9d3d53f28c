#include "data/record_secrets.h"

#include "data/records/chat_message.h"
#include "data/records/setting.h"
#include "data/records/transfer.h"
#include "database/secret_mask.h"

namespace {

constexpr ULONGLONG kTransferUrl = TransferCol::ftUrl;
constexpr ULONGLONG kTransferTaskData = TransferCol::ftTaskData;
constexpr ULONGLONG kChatUrl = ChatMessageCol::murl;
constexpr ULONGLONG kChatThumbUrl = ChatMessageCol::mthumburl;

// A value that names a token, a password or a secret anywhere in it.
bool CarriesSecret(const CString& value) {
  return !value.IsEmpty() && qvdb::IsSecretName(value.GetString(), static_cast<size_t>(value.GetLength()));
}

}  // namespace

// A remembered log-in password, the account password.
ULONGLONG PelkSettingSecretColumns(const void* record) {
  const auto* setting = static_cast<const CSetting*>(record);
  return CarriesSecret(setting->sName) ? static_cast<ULONGLONG>(SETTING_COLUMN_VALUE) : 0;
}

ULONGLONG PelkTransferSecretColumns(const void* record) {
  const auto* transfer = static_cast<const CTransfer*>(record);
  return (CarriesSecret(transfer->ftUrl) ? kTransferUrl : 0) |
         (CarriesSecret(transfer->ftTaskData) ? kTransferTaskData : 0);
}

ULONGLONG PelkChatMessageSecretColumns(const void* record) {
  const auto* message = static_cast<const CChatMessage*>(record);
  return (CarriesSecret(message->murl) ? kChatUrl : 0) |
         (CarriesSecret(message->mthumburl) ? kChatThumbUrl : 0);
}
