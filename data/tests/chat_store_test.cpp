// Chat messages found by GUID, and chat groups with their members: look-ups,
// flag and nickname updates, deletes and the groups of a contact.
#include <string>
#include <vector>

#include "data/records/chat_message.h"
#include "data/records/group.h"
#include "data/records/group_member.h"
#include "data/records/user.h"
#include "data/tests/backend_test.h"
#include "database/smart_query.h"

namespace {

using pelk::datatest::BackendTest;

class ChatStoreTest : public BackendTest {
 protected:
  // Stores a group with every column but the id and returns the record, whose id the tests then
  // use as the key. The check is an EXPECT because a fatal gtest assertion cannot be used in a
  // function that returns a value.
  CGroup AddGroup(int type, LPCTSTR number, LPCTSTR title, LPCTSTR guid) {
    CGroup group;
    group.gtype = type;
    group.gnumber = number;
    group.gtitle = title;
    group.gguid = guid;
    group.m_ullMask = GroupCol::kAll & ~GroupCol::id;
    EXPECT_EQ(0u, Data().AddGroup(group));
    return group;
  }

  // Builds a contact in memory only; nothing is stored until it is passed to AddGroupMember.
  static CUser User(UINT id, LPCTSTR number, LPCTSTR nick) {
    CUser user;
    user.id = id;
    user.uNumber = number;
    user.uNick = nick;
    return user;
  }

  // Lists the numbers of the groups a contact belongs to, highest group id first, as the final 0
  // of the call asks for descending order. The filter also receives each row, so its number is
  // copied out before the next one is fetched.
  std::vector<std::wstring> ContactGroups(LPCTSTR number) {
    std::vector<std::wstring> numbers;
    CGroup filter;
    filter.m_ullMask = GroupCol::kAll;
    // Ordered by id, a column both joined tables have.
    CDBSmartQuery* cursor = Data().StartGetContactGroup(number, filter, 0, 0, GroupCol::id, 0);
    // Without a cursor there is nothing to read or to end, and the list stays empty.
    if (!cursor) return numbers;
    while (Data().GetNextGroup(cursor, filter)) numbers.push_back(filter.gnumber.GetString());
    Data().EndQuery(cursor);
    return numbers;
  }

  // Counts a group's member rows by gid alone, so rows flagged as deleted are included. The count
  // starts at -1 so that a call that sets nothing is not taken for an empty group.
  LONG MemberCount(UINT gid) {
    CGroupMember filter;
    filter.gid = gid;
    filter.m_ullWhere = 0x2;
    LONG count = -1;
    EXPECT_EQ(0u, Data().GetGroupMemberCount(filter, nullptr, count));
    return count;
  }
};

// Looks a message up by a GUID that contains a quote. Result 0 means found and 5 not found: a mere
// prefix must not match, and the text with OR must be compared as a plain value instead of
// widening the condition.
TEST_P(ChatStoreTest, MessageByGuid) {
  CChatMessage message;
  message.mguid = L"ab'cd";
  message.InitRecvText();
  message.m_ullMask = ChatMessageCol::kAll & ~ChatMessageCol::id;
  ASSERT_EQ(0u, Data().AddChatMessage(message));
  EXPECT_EQ(0u, Data().IsChatMessageExist(L"ab'cd"));
  EXPECT_EQ(5u, Data().IsChatMessageExist(L"ab"));
  EXPECT_EQ(5u, Data().IsChatMessageExist(L"x' OR '1'='1"));
}

TEST_P(ChatStoreTest, GroupLookups) {
  // Both groups carry the same title and differ in type, so a title look-up that ignored the type
  // could return the wrong one.
  const CGroup team = AddGroup(1, L"g1", L"O'Team", L"gu1");
  const CGroup other = AddGroup(2, L"g2", L"O'Team", L"gu2");
  EXPECT_EQ(0u, Data().IsGroupExistByNumber(L"g1"));
  EXPECT_EQ(5u, Data().IsGroupExistByNumber(L"g9"));
  EXPECT_EQ(0u, Data().IsGroupExistByTitle(1, L"O'Team"));
  EXPECT_EQ(5u, Data().IsGroupExistByTitle(3, L"O'Team"));
  EXPECT_EQ(0u, Data().IsGroupExistByGuid(L"gu2"));

  CGroup byTitle;
  ASSERT_EQ(0u, Data().GetGroupByTitle(2, L"O'Team", byTitle));  // type and title together
  EXPECT_EQ(other.id, byTitle.id);
  EXPECT_EQ(CString(L"g2"), byTitle.gnumber);

  // An empty or null key is refused with 6 before the caller's record is changed: both masks must
  // keep the values set here.
  CGroup untouched;
  untouched.m_ullMask = 0x40;
  untouched.m_ullWhere = 0x8;
  EXPECT_EQ(6u, Data().GetGroupByNumber(L"", untouched));
  EXPECT_EQ(6u, Data().GetGroupByGuid(nullptr, untouched));
  EXPECT_EQ(0x40u, untouched.m_ullMask);
  EXPECT_EQ(0x8u, untouched.m_ullWhere);

  // A mask set by the caller is respected, so only the title is read and the id stays 0. The
  // look-up by number below leaves the mask as constructed and gets the id and GUID as well.
  CGroup titleOnly;
  titleOnly.m_ullMask = GroupCol::gtitle;
  ASSERT_EQ(0u, Data().GetGroupByGuid(L"gu1", titleOnly));
  EXPECT_EQ(CString(L"O'Team"), titleOnly.gtitle);
  EXPECT_EQ(0u, titleOnly.id);
  CGroup byNumber;
  ASSERT_EQ(0u, Data().GetGroupByNumber(L"g1", byNumber));
  EXPECT_EQ(team.id, byNumber.id);
  EXPECT_EQ(CString(L"gu1"), byNumber.gguid);
  EXPECT_EQ(5u, Data().GetGroupByNumber(L"g9", byNumber));

  EXPECT_EQ(0u, Data().SetGroupTitle(L"gu1", L"New 'one'"));
  // An update that finds no row reports 5, unlike the deletes below, which report 0 even when
  // nothing is left.
  EXPECT_EQ(5u, Data().SetGroupTitle(L"gu9", L"x"));
  EXPECT_EQ(0u, Data().IsGroupExistByTitle(1, L"New 'one'"));

  EXPECT_EQ(0u, Data().DeleteGroupByTitle(2, L"O'Team"));
  EXPECT_EQ(0u, Data().DeleteGroupByTitle(2, L"O'Team"));  // nothing left is no failure
  EXPECT_EQ(5u, Data().IsGroupExistByGuid(L"gu2"));
  // Deleted by GUID but checked by number, so the check does not depend on the key used for the
  // delete.
  EXPECT_EQ(0u, Data().DeleteGroupByGuid(L"gu1"));
  EXPECT_EQ(5u, Data().IsGroupExistByNumber(L"g1"));
  const CGroup third = AddGroup(1, L"g3", L"three", L"gu3");
  EXPECT_EQ(0u, Data().DeleteGroupById(third.id));
  EXPECT_EQ(5u, Data().IsGroupExistByNumber(L"g3"));
}

// Ann is in groups one and two, Bo only in one, and the third group has no members, so it must not
// appear in any contact's list.
TEST_P(ChatStoreTest, MembersAndContactGroups) {
  const CGroup one = AddGroup(1, L"g1", L"one", L"gu1");
  const CGroup two = AddGroup(1, L"g2", L"two", L"gu2");
  AddGroup(1, L"g3", L"three", L"gu3");
  const CUser quoted = User(11, L"n'1", L"Ann");
  const CUser plain = User(12, L"n2", L"Bo");
  ASSERT_EQ(0u, Data().AddGroupMember(one, quoted, 1, 0, 0));
  // Read back below, the flags 0, 1, 1 appear as gminvite 0, gmowner 1 and gmadmin 1.
  ASSERT_EQ(0u, Data().AddGroupMember(two, quoted, 0, 1, 1));
  ASSERT_EQ(0u, Data().AddGroupMember(one, plain, 0, 0, 0));
  EXPECT_EQ(11u, Data().AddGroupMember(CGroup(), plain, 0, 0, 0));  // gid 0 is NULL in a NOT NULL column

  // Selecting by gid alone is enough because group two has a single member. The row holds its own
  // copy of the group's number and GUID and of the contact's nickname.
  CGroupMember read;
  read.gid = two.id;
  read.m_ullMask = GroupMemberCol::kAll;
  read.m_ullWhere = 0x2;
  ASSERT_EQ(0u, Data().GetGroupMember(read));
  EXPECT_EQ(11u, read.cid);
  EXPECT_EQ(CString(L"Ann"), read.gmnick);
  EXPECT_EQ(CString(L"g2"), read.gmgroupnumber);
  EXPECT_EQ(CString(L"gu2"), read.gmgroupguid);
  EXPECT_EQ(1, read.gmowner);
  EXPECT_EQ(1, read.gmadmin);
  EXPECT_EQ(0, read.gminvite);

  EXPECT_EQ(0u, Data().IsGroupMemberExist(one.id, 11u));
  EXPECT_EQ(5u, Data().IsGroupMemberExist(two.id, 12u));
  EXPECT_EQ(0u, Data().IsGroupMemberExist(one.id, L"n'1"));
  EXPECT_EQ(0u, Data().IsGroupMemberExistByNumber(L"n'1", L"g2"));
  EXPECT_EQ(5u, Data().IsGroupMemberExistByNumber(L"n2", L"g2"));
  EXPECT_EQ(0u, Data().IsGroupMemberExistByNick(L"Bo", L"g1"));

  // The nickname belongs to the membership, not the contact: Ann is renamed in the group with GUID
  // gu1 and keeps her old nickname in g2.
  EXPECT_EQ(0u, Data().SetGroupMemberNick(L"n'1", L"Ann's", L"gu1"));
  EXPECT_EQ(0u, Data().IsGroupMemberExistByNick(L"Ann's", L"g1"));
  EXPECT_EQ(5u, Data().IsGroupMemberExistByNick(L"Ann's", L"g2"));
  EXPECT_EQ(5u, Data().SetGroupMemberNick(L"n2", L"x", L"gu2"));  // not a member of that group
  EXPECT_EQ(0u, Data().SetGroupMemberInvited(L"n2", L"gu1", 1));
  EXPECT_EQ(5u, Data().SetGroupMemberInvited(L"n9", L"gu1", 1));

  // Contact numbers are values, whatever they hold.
  EXPECT_EQ((std::vector<std::wstring>{L"g2", L"g1"}), ContactGroups(L"n'1"));
  EXPECT_EQ((std::vector<std::wstring>{L"g1"}), ContactGroups(L"n2"));
  EXPECT_TRUE(ContactGroups(L"n9").empty());
  EXPECT_TRUE(ContactGroups(L"x' OR '1'='1").empty());

  // This flags the members and removes no rows: selecting by gid and gmdelete together still finds
  // both Ann and Bo.
  EXPECT_EQ(0u, Data().SetAllGroupMemberDelete(one.id));
  CGroupMember removed;
  removed.gid = one.id;
  removed.gmdelete = 1;
  removed.m_ullWhere = 0x2 | 0x40;
  LONG count = 0;
  ASSERT_EQ(0u, Data().GetGroupMemberCount(removed, nullptr, count));
  EXPECT_EQ(2, count);

  // A group's members go apart from the group.
  EXPECT_EQ(0u, Data().DeleteGroupById(one.id));
  EXPECT_EQ(2, MemberCount(one.id));
  // The group's own row is already gone here, so the members have to be found by the group GUID
  // kept in their rows.
  EXPECT_EQ(0u, Data().DeleteAllGroupMember(L"gu1"));
  EXPECT_EQ(0, MemberCount(one.id));
  EXPECT_EQ(0u, Data().DeleteAllGroupMember(two.id));
  EXPECT_EQ(0, MemberCount(two.id));
  // Deleting again with no members left still reports success.
  EXPECT_EQ(0u, Data().DeleteAllGroupMember(two.id));
}

PELK_BACKEND_TESTS(ChatStoreTest);

}  // namespace
