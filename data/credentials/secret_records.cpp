/*
 * Adds and changes user, business and cashier rows while sending their passwords to the credential
 * store. One template does the work: it hands the data manager a copy of the record with the
 * password blanked, and files the real one under a name made from the row id. The getters build
 * the same name from the id alone and need no row.
 */
#include "data/credentials/secret_records.h"

#include "data/credentials/credential_names.h"
#include "data/credentials/secret_values.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"

namespace {

// Record is CUser or CBusiness; Field points at its password member.
template <class Record, class Write>
DWORD WriteWithSecret(Record& record, CString Record::*field, ULONGLONG column, ULONGLONG idColumn,
                      std::string (*name)(UINT), bool adding, Write write) {
  // Without the password column in the mask, the record is written as it is and the stored secret
  // stays untouched.
  if (!(record.m_ullMask & column)) return write(record);
  const CString secret = record.*field;
  // The mask and the condition are set explicitly, so the blanked copy addresses the same columns
  // and row as the caller's record.
  Record blank(record);
  blank.m_ullMask = record.m_ullMask;
  blank.m_ullWhere = record.m_ullWhere;
  blank.*field = L"";
  if (adding) {
    // The id is known only once the row exists.
    DWORD ret = write(blank);
    if (ret != RESULT_OK) return ret;
    // The write filled in the copy's id, so it is handed back to the caller here. If storing the
    // secret then fails, the row already exists and the caller gets the error with the id set.
    record.id = blank.id;
    return PelkPutSecret(name(record.id), secret);
  }
  // The secret's name comes from record.id, so the change must select by the id column and nothing
  // else; another condition could update a row that the name does not belong to.
  if (record.m_ullWhere != idColumn || record.id == 0) return RESULT_INVALID_PARAM;
  // The store first: a failure after it leaves the value in the store.
  DWORD ret = PelkPutSecret(name(record.id), secret);
  return ret == RESULT_OK ? write(blank) : ret;
}

}  // namespace

// The member, column bit, id bit and name builder must all belong to the same record type; the
// wrong builder would file the password under another kind's id.
DWORD PelkAddUserWithSecret(CDataManager& data, CUser& user) {
  return WriteWithSecret(user, &CUser::uAccessPwd, UserCol::uAccessPwd, UserCol::id, PelkUserSecretName, true,
                         [&](CUser& row) { return data.AddUser(row); });
}

DWORD PelkSetUserWithSecret(CDataManager& data, CUser& user) {
  return WriteWithSecret(user, &CUser::uAccessPwd, UserCol::uAccessPwd, UserCol::id, PelkUserSecretName,
                         false, [&](CUser& row) { return data.SetUser(row); });
}

DWORD PelkAddBusinessWithSecret(CDataManager& data, CBusiness& business) {
  return WriteWithSecret(business, &CBusiness::bPassword, BusinessCol::bPassword, BusinessCol::id,
                         PelkBusinessSecretName, true, [&](CBusiness& row) { return data.AddBusiness(row); });
}

DWORD PelkSetBusinessWithSecret(CDataManager& data, CBusiness& business) {
  return WriteWithSecret(business, &CBusiness::bPassword, BusinessCol::bPassword, BusinessCol::id,
                         PelkBusinessSecretName, false,
                         [&](CBusiness& row) { return data.SetBusiness(row); });
}

DWORD PelkAddCashierWithSecret(CDataManager& data, CCashier& cashier) {
  return WriteWithSecret(cashier, &CCashier::cPassword, CashierCol::cPassword, CashierCol::id,
                         PelkCashierSecretName, true, [&](CCashier& row) { return data.AddCashier(row); });
}

DWORD PelkSetCashierWithSecret(CDataManager& data, CCashier& cashier) {
  return WriteWithSecret(cashier, &CCashier::cPassword, CashierCol::cPassword, CashierCol::id,
                         PelkCashierSecretName, false, [&](CCashier& row) { return data.SetCashier(row); });
}

DWORD PelkGetUserSecret(UINT uid, CString& password) {
  return PelkGetSecret(PelkUserSecretName(uid), password);
}

DWORD PelkGetCashierSecret(UINT cid, CString& password) {
  return PelkGetSecret(PelkCashierSecretName(cid), password);
}
