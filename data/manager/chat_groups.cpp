// Chat groups and their members: look-ups by number, title and GUID, member
// flags and nicknames, and the groups of a contact.
#include <initializer_list>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/list_limit.h"
#include "data/list_order.h"
#include "data/records/group.h"
#include "data/records/group_member.h"
#include "data/records/user.h"
#include "data/where_clause.h"
#include "database/escape.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "foundation/framework/result_codes.h"

namespace {

// Escapes every text for the back end; false (nothing to run) when one cannot be.
bool EscapeAll(std::initializer_list<std::pair<LPCTSTR, CString*>> texts) {
  // Stops at the first text that fails; the outputs after it stay unfilled, so callers return
  // before they format any SQL.
  for (const auto& [text, escaped] : texts)
    if (!QVEscapeString(text, *escaped)) return false;
  return true;
}

}  // namespace

DWORD CDataManager::IsGroupExistByNumber(LPCTSTR number) {
  CString n;
  if (!EscapeAll({{number, &n}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"SELECT count(*) FROM pelkGroupInfo WHERE gnumber = '%s'", n.GetString());
  return CountExists(sql, "CDataManager::IsGroupExistByNumber");
}

// Titles are matched within one type: a group of type 1 does not count when type 2 is asked for
// with the same title.
DWORD CDataManager::IsGroupExistByTitle(int type, LPCTSTR title) {
  CString t;
  if (!EscapeAll({{title, &t}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"SELECT count(*) FROM pelkGroupInfo WHERE gtype = %d and gtitle = '%s' ", type, t.GetString());
  return CountExists(sql, "CDataManager::IsGroupExistByTitle");
}

DWORD CDataManager::IsGroupExistByGuid(LPCTSTR guid) {
  CString g;
  if (!EscapeAll({{guid, &g}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"SELECT count(*) FROM pelkGroupInfo WHERE gguid = '%s'", g.GetString());
  return CountExists(sql, "CDataManager::IsGroupExistByGuid");
}

// Names only the group table; the member rows have their own statements in DeleteAllGroupMember.
DWORD CDataManager::DeleteGroupById(UINT id) {
  CString sql;
  sql.Format(L"DELETE FROM pelkGroupInfo WHERE id=%u", id);
  return RunStatement(sql, kMayChangeNone, "CDataManager::DeleteGroupById");
}

DWORD CDataManager::DeleteGroupByGuid(LPCTSTR guid) {
  CString g;
  if (!EscapeAll({{guid, &g}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"DELETE FROM pelkGroupInfo WHERE gguid = '%s'", g.GetString());
  return RunStatement(sql, kMayChangeNone, "CDataManager::DeleteGroupByGuid");
}

DWORD CDataManager::DeleteGroupByTitle(int type, LPCTSTR title) {
  CString t;
  if (!EscapeAll({{title, &t}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"DELETE FROM pelkGroupInfo WHERE gtype=%d AND gtitle = '%s'", type, t.GetString());
  return RunStatement(sql, kMayChangeNone, "CDataManager::DeleteGroupByTitle");
}

DWORD CDataManager::SetGroupTitle(LPCTSTR guid, LPCTSTR title) {
  CString g, t;
  if (!EscapeAll({{guid, &g}, {title, &t}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"UPDATE pelkGroupInfo SET gtitle='%s' WHERE gguid = '%s'", t.GetString(), g.GetString());
  return RunStatement(sql, kMustChange, "CDataManager::SetGroupTitle");
}

// group is both the query and the answer: its where mask and gguid are overwritten here, then
// GetGroup takes the same object. An empty guid is refused before group is touched.
DWORD CDataManager::GetGroupByGuid(LPCTSTR guid, CGroup& group) {
  if (!guid || !*guid) return RESULT_INVALID_PARAM;
  group.m_ullWhere = GroupCol::gguid;
  group.gguid = guid;
  // A mask of 0 means the caller named no columns, so all are asked for; a mask already set is
  // kept.
  if (group.m_ullMask == 0) group.m_ullMask = GroupCol::kAll;
  return GetGroup(group);
}

DWORD CDataManager::GetGroupByNumber(LPCTSTR number, CGroup& group) {
  if (!number || !*number) return RESULT_INVALID_PARAM;
  group.m_ullWhere = GroupCol::gnumber;
  group.gnumber = number;
  if (group.m_ullMask == 0) group.m_ullMask = GroupCol::kAll;
  return GetGroup(group);
}

DWORD CDataManager::GetGroupByTitle(int type, LPCTSTR title, CGroup& group) {
  if (!title || !*title) return RESULT_INVALID_PARAM;
  // Both bits are needed, as the same title may occur under several types. Assigning the mask, not
  // adding to it, drops whatever the caller filtered by before.
  group.m_ullWhere = GroupCol::gtype | GroupCol::gtitle;
  group.gtype = type;
  group.gtitle = title;
  if (group.m_ullMask == 0) group.m_ullMask = GroupCol::kAll;
  return GetGroup(group);
}

// gmdelete is not looked at, so a member flagged by SetAllGroupMemberDelete still counts as
// existing.
DWORD CDataManager::IsGroupMemberExist(UINT gid, UINT cid) {
  CString sql;
  sql.Format(L"SELECT count(*) FROM pelkGroupMember WHERE gid = %u and cid = %u", gid, cid);
  return CountExists(sql, "CDataManager::IsGroupMemberExist");
}

DWORD CDataManager::IsGroupMemberExist(UINT gid, LPCTSTR number) {
  CString n;
  if (!EscapeAll({{number, &n}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"SELECT count(*) FROM pelkGroupMember WHERE gid = %u and gmnumber = '%s'", gid, n.GetString());
  return CountExists(sql, "CDataManager::IsGroupMemberExist");
}

// The group number is matched against the copy in the member row, so pelkGroupInfo is not joined.
DWORD CDataManager::IsGroupMemberExistByNumber(LPCTSTR number, LPCTSTR groupNumber) {
  CString n, g;
  if (!EscapeAll({{number, &n}, {groupNumber, &g}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"SELECT count(*) FROM pelkGroupMember WHERE gmnumber = '%s' and gmgroupnumber = '%s'",
             n.GetString(), g.GetString());
  return CountExists(sql, "CDataManager::IsGroupMemberExistByNumber");
}

DWORD CDataManager::IsGroupMemberExistByNick(LPCTSTR nick, LPCTSTR groupNumber) {
  CString n, g;
  if (!EscapeAll({{nick, &n}, {groupNumber, &g}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"SELECT count(*) FROM pelkGroupMember WHERE gmnick = '%s' and gmgroupnumber = '%s'",
             n.GetString(), g.GetString());
  return CountExists(sql, "CDataManager::IsGroupMemberExistByNick");
}

// Removes the rows themselves; SetAllGroupMemberDelete keeps them and sets a flag.
DWORD CDataManager::DeleteAllGroupMember(UINT gid) {
  CString sql;
  sql.Format(L"DELETE FROM pelkGroupMember WHERE gid = %u", gid);
  return RunStatement(sql, kMayChangeNone, "CDataManager::DeleteAllGroupMember");
}

DWORD CDataManager::DeleteAllGroupMember(LPCTSTR groupGuid) {
  CString g;
  if (!EscapeAll({{groupGuid, &g}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"DELETE FROM pelkGroupMember WHERE gmgroupguid = '%s'", g.GetString());
  return RunStatement(sql, kMayChangeNone, "CDataManager::DeleteAllGroupMember");
}

DWORD CDataManager::SetAllGroupMemberDelete(UINT gid) {
  CString sql;
  sql.Format(L"UPDATE pelkGroupMember SET gmdelete=1 WHERE gid = %u", gid);
  return RunStatement(sql, kMayChangeNone, "CDataManager::SetAllGroupMemberDelete");
}

// The member is found by number and group GUID together, so the same number in another group keeps
// its flag.
DWORD CDataManager::SetGroupMemberInvited(LPCTSTR number, LPCTSTR groupGuid, int invited) {
  CString n, g;
  if (!EscapeAll({{number, &n}, {groupGuid, &g}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  sql.Format(L"UPDATE pelkGroupMember SET gminvite = %d WHERE gmnumber='%s' and gmgroupguid='%s'", invited,
             n.GetString(), g.GetString());
  return RunStatement(sql, kMustChange, "CDataManager::SetGroupMemberInvited");
}

DWORD CDataManager::SetGroupMemberNick(LPCTSTR number, LPCTSTR nick, LPCTSTR groupGuid) {
  CString n, k, g;
  if (!EscapeAll({{number, &n}, {nick, &k}, {groupGuid, &g}})) return RESULT_INTERNAL_ERROR;
  CString sql;
  // Arguments follow the statement, not the parameter list: nick, number, then GUID. All three are
  // texts, so a swap would compile and change the wrong rows.
  sql.Format(L"UPDATE pelkGroupMember SET gmnick = '%s' WHERE gmnumber='%s' and gmgroupguid='%s'",
             k.GetString(), n.GetString(), g.GetString());
  return RunStatement(sql, kMustChange, "CDataManager::SetGroupMemberNick");
}

// Copies the group's id, GUID and number and the user's id, number and nickname into the member
// row, since the look-ups here match those columns without a join. Both records must have these
// fields loaded beforehand.
DWORD CDataManager::AddGroupMember(const CGroup& group, const CUser& user, int invited, int owner,
                                   int admin) {
  CGroupMember member;
  member.gid = group.id;
  member.gmgroupguid = group.gguid;
  member.gmgroupnumber = group.gnumber;
  member.cid = user.id;
  member.gmnumber = user.uNumber;
  member.gmnick = user.uNick;
  member.gminvite = invited;
  member.gmowner = owner;
  member.gmadmin = admin;
  // The column at bit 0x1 is left out of the mask; 0xF, for example, would become 0xE.
  member.m_ullMask = GroupMemberCol::kAll & ~static_cast<ULONGLONG>(0x1);
  return AddGroupMember(member);
}

// Lists the groups that have a member row for the number. filter supplies both the columns to read
// and the conditions on the group. Null comes back for a null number, a failed escape or a filter
// that cannot be built; an empty number is still searched for.
CDBSmartQuery* CDataManager::StartGetContactGroup(LPCTSTR number, CGroup& filter, int limit, int offset,
                                                  ULONGLONG order, int ascending) {
  if (!number) return nullptr;
  CString n;
  if (!EscapeAll({{number, &n}})) return nullptr;
  CString sql = L"SELECT ";
  QVMakeSelectMask2(sql, L"g", filter.m_ullMask, CGroup::GetFieldDefine());
  sql.AppendFormat(L" FROM %s AS g ", L"pelkGroupInfo");
  sql.AppendFormat(L" LEFT JOIN %s gm ON gm.gid=g.id ", L"pelkGroupMember");
  CString where;
  if (QVMakeWhereFilter2(where, &filter, L"g", filter.m_ullWhere, CGroup::GetFieldDefine()) < 0)
    return nullptr;
  sql += where;
  CString member;
  member.Format(L"gm.gmnumber='%s'", n.GetString());
  // The test on gm removes groups the join left without a member row. A group with two rows for
  // the number comes out twice.
  PelkAppendCondition(sql, member);
  // Both tables have an id: the order column is the group's.
  PelkAppendOrder(sql, L"g", CGroup::GetFieldDefine(), order, ascending, m_dialect);
  // The limit must follow the order in SQL. Limit 20 with offset 40 appends "limit 20 offset 40";
  // 0 and 0 append nothing, so the listing is not cut. If order names no column, no ORDER BY is
  // added and pages have no fixed order.
  PelkAppendLimit(sql, limit, offset, m_dialect);
  PELK_DATA_LOG('d', "CDataManager::StartGetContactGroup", L"sql=%s", sql.GetString());
  return OpenCursor(sql, "CDataManager::StartGetContactGroup");
}
