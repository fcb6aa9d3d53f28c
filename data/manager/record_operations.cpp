// The named operations of every record kind, each a call of the one family.
#include "data/data_manager.h"
#include "data/record_secrets.h"
#include "data/records/all_records.h"

namespace {

// Given a record, returns the bits of further columns whose values must not appear in the log. It
// takes the record and not just the class, so the answer can depend on what the record holds.
typedef ULONGLONG (*SECRET_HOOK)(const void* record);

// The general case: a null hook, which SecretColumns in the query family tests for before calling.
// Such a kind is masked by column name alone.
template <class T>
SECRET_HOOK SecretHookOf() {
  return nullptr;
}
// This and the other specializations must stand above the list expansion that builds the kinds.
// C++ requires a specialization to be declared before the use that would otherwise instantiate the
// general template.
template <>
SECRET_HOOK SecretHookOf<CSetting>() {
  return &PelkSettingSecretColumns;
}
template <>
SECRET_HOOK SecretHookOf<CTransfer>() {
  return &PelkTransferSecretColumns;
}
// A further kind with secrets that column names do not reveal needs a specialization like this
// one. Without it the general template is chosen silently, with no compile error.
template <>
SECRET_HOOK SecretHookOf<CChatMessage>() {
  return &PelkChatMessageSecretColumns;
}

// A new product always writes its price: the column's SQL default is 99.
template <class T>
ULONGLONG InsertColumnsOf() {
  // Zero adds no bit to the mask, so an insert writes just the columns the caller marked.
  return 0;
}
// Affects Add only. An update uses the record's mask as it stands, so changing a product's name
// does not touch its price unless pPrice is marked too.
template <>
ULONGLONG InsertColumnsOf<CProduct>() {
  return ProductCol::pPrice;
}

// Makes one constant per kind. An entry (Order, COrder, pelkOrder) would give kOrder with the
// table name L"pelkOrder". The four values are matched to the members of RECORD_KIND by position,
// so reordering that struct means changing this line too.
#define PELK_DEFINE_KIND(Family, Class, Table)                                               \
  const RECORD_KIND k##Family = {L## #Table, Class::GetFieldDefine(), SecretHookOf<Class>(), \
                                 InsertColumnsOf<Class>()};
// The same list is expanded here for the constants and at the end for the methods, so each kind's
// methods find the constant they name. A new kind goes into the list, not into this file.
PELK_RECORD_KINDS(PELK_DEFINE_KIND)
#undef PELK_DEFINE_KIND

}  // namespace

// The record is passed twice: as the filter that holds the two masks, and as an untyped pointer
// from which the column table finds its fields. That pointer must come from the concrete class, as
// it does here. Overloads taking a CDBStatement pass a null text condition, so BuildStatement uses
// the bound one; Is, Set and Delete exist with a text condition only. Do not put a // comment
// inside the body: the backslash at its end would draw the next line into the comment.
#define PELK_DEFINE_QUERY_FAMILY(Family, Class, Table)                                                       \
  DWORD CDataManager::Add##Family(Class& record) {                                                           \
    return FamilyAdd(k##Family, record, &record, "CDataManager::Add" #Family);                               \
  }                                                                                                          \
  DWORD CDataManager::Get##Family(Class& record, LPCTSTR condition) {                                        \
    return FamilyGet(k##Family, record, &record, condition, "CDataManager::Get" #Family);                    \
  }                                                                                                          \
  DWORD CDataManager::Get##Family##Count(Class& record, LPCTSTR condition, LONG& count) {                    \
    return FamilyCount(k##Family, record, &record, condition, count, "CDataManager::Get" #Family "Count");   \
  }                                                                                                          \
  DWORD CDataManager::Is##Family##Exist(Class& record, LPCTSTR condition, LONG* count) {                     \
    return FamilyExist(k##Family, record, &record, condition, count, "CDataManager::Is" #Family "Exist");    \
  }                                                                                                          \
  DWORD CDataManager::Set##Family(Class& record, LPCTSTR condition) {                                        \
    return FamilySet(k##Family, record, &record, condition, "CDataManager::Set" #Family);                    \
  }                                                                                                          \
  DWORD CDataManager::Delete##Family(Class& record, LPCTSTR condition) {                                     \
    return FamilyDelete(k##Family, record, &record, condition, "CDataManager::Delete" #Family);              \
  }                                                                                                          \
  CDBSmartQuery* CDataManager::StartGet##Family(Class& record, int limit, int offset, LPCTSTR condition,     \
                                                ULONGLONG order, int ascending) {                            \
    return FamilyStartGet(k##Family, record, &record, limit, offset, condition, order, ascending,            \
                          "CDataManager::StartGet" #Family);                                                 \
  }                                                                                                          \
  DWORD CDataManager::Get##Family(Class& record, const CDBStatement& condition) {                            \
    return FamilyGet(k##Family, record, &record, nullptr, "CDataManager::Get" #Family, &condition);          \
  }                                                                                                          \
  DWORD CDataManager::Get##Family##Count(Class& record, const CDBStatement& condition, LONG& count) {        \
    return FamilyCount(k##Family, record, &record, nullptr, count, "CDataManager::Get" #Family "Count",      \
                       &condition);                                                                          \
  }                                                                                                          \
  CDBSmartQuery* CDataManager::StartGet##Family(                                                             \
      Class& record, int limit, int offset, const CDBStatement& condition, ULONGLONG order, int ascending) { \
    return FamilyStartGet(k##Family, record, &record, limit, offset, nullptr, order, ascending,              \
                          "CDataManager::StartGet" #Family, &condition);                                     \
  }                                                                                                          \
  int CDataManager::GetNext##Family(CDBSmartQuery* query, Class& record) {                                   \
    return FamilyGetNext(k##Family, query, record, &record, "CDataManager::GetNext" #Family);                \
  }

// Each entry yields eleven methods, thin wrappers that add only the kind's constant and the method
// name for the log. A change in behaviour for all kinds belongs in the Family methods they call.
PELK_RECORD_KINDS(PELK_DEFINE_QUERY_FAMILY)
