// Names of the values in the credential store: what each password belongs to.
#pragma once

#include <string>

#include "platform/win/types.h"

// The business account's password (pelkBusiness row id).
std::string PelkBusinessSecretName(UINT bid);
// A user's cloud password (pelkUser row id).
std::string PelkUserSecretName(UINT uid);
// A cashier profile's settings password, as the cloud gives it (pelkCashier row id).
std::string PelkCashierSecretName(UINT cid);
// The FTP account password of a queued file transfer (pelkTransfer GUID).
std::string PelkTransferSecretName(LPCTSTR guid);
// A setting that holds a password, with its business and cashier scope when given.
std::string PelkSettingSecretName(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key);
// True for the settings whose value is a password kept in the store.
bool PelkIsSecretSetting(LPCTSTR section, LPCTSTR key);
