// Writing and reading the account passwords of the business and user rows:
// the value goes to the credential store under the row's id and the column
// is written empty, so no password reaches the database.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDataManager;
class CUser;
class CBusiness;
class CCashier;

// As AddUser/SetUser and AddBusiness/SetBusiness; when the mask holds the
// password column its value is kept in the store instead. A Set that writes
// the password must select the row by id alone. The record keeps the value.
DWORD PelkAddUserWithSecret(CDataManager& data, CUser& user);
DWORD PelkSetUserWithSecret(CDataManager& data, CUser& user);
DWORD PelkAddBusinessWithSecret(CDataManager& data, CBusiness& business);
DWORD PelkSetBusinessWithSecret(CDataManager& data, CBusiness& business);
DWORD PelkAddCashierWithSecret(CDataManager& data, CCashier& cashier);
DWORD PelkSetCashierWithSecret(CDataManager& data, CCashier& cashier);

// The cloud password of user uid: RESULT_NOT_EXIST when this workstation
// keeps none, the store's failure when it cannot be read.
DWORD PelkGetUserSecret(UINT uid, CString& password);
// The settings password of cashier profile cid, in the same way.
DWORD PelkGetCashierSecret(UINT cid, CString& password);
