// Record operations that need no database: business, station and cashier
// helpers, members, transfers, notifications, chat messages and groups.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <cwctype>
#include <set>
#include <string>
#include <utility>

#include "data/records/cashier.h"
#include "data/records/chat_message.h"
#include "data/records/customer.h"
#include "data/records/delivery.h"
#include "data/records/group.h"
#include "data/records/group_member.h"
#include "data/records/notify.h"
#include "data/records/order.h"
#include "data/records/station.h"
#include "data/records/transfer.h"
#include "data/records/user.h"
#include "foundation/framework/file_manager.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

TEST(StationRecordTest, InitAndAddress) {
  CStation station;
  station.InitStation(4);
  EXPECT_EQ(4u, station.sBusinessId);
  EXPECT_EQ(32, station.sGuid.GetLength());
  // InitStation leaves the record ready for an add: every column but the id is marked for writing,
  // and no row selection is set.
  EXPECT_EQ(StationCol::kAll & ~StationCol::id, station.m_ullMask);
  EXPECT_EQ(0u, station.m_ullWhere);

  station.sProvince = L"Zhejiang";
  station.sCity = L"Hangzhou";
  station.sArea = L"Xihu";
  station.sStreet = L"1 Lake Rd";
  EXPECT_EQ(CString(L"ZhejiangHangzhouXihu1 Lake Rd"), CString(station.GetAddress()));
  // The address is put together on the first call and kept in the record. Changing a part
  // afterwards does not change the text that GetAddress returns.
  station.sCity = L"Ningbo";
  EXPECT_EQ(CString(L"ZhejiangHangzhouXihu1 Lake Rd"), CString(station.GetAddress()));
}

TEST(CashierRecordTest, InitGivesNewGuidsAndEveryColumn) {
  CCashier a, b;
  a.InitCashier(1, 2);
  b.InitCashier(1, 2);
  // Two cashiers of the same business and station still get different guids, so the guid does not
  // derive from the arguments.
  EXPECT_NE(a.cGuid, b.cGuid);
  EXPECT_EQ(2u, a.cStationId);
  EXPECT_EQ(CashierCol::kAll & ~CashierCol::id, a.m_ullMask);
  EXPECT_EQ(1, a.cAutoPrintRechargeBill);
  EXPECT_EQ(0, a.cLoginMsvr);
}

TEST(CustomerRecordTest, DefaultsNumberAndAddress) {
  CCustomer customer;
  EXPECT_EQ(CString(L"NORMAL"), customer.bcClass);
  EXPECT_EQ(customer.created_at, customer.updated_at);
  // Sets both masks and a column to values that differ from a fresh record, so that Reset has
  // something to clear.
  customer.m_ullMask = customer.m_ullWhere = 4;
  customer.bcPoint = 7;
  customer.Reset();  // masks too: a reused record selects nothing until set again
  EXPECT_EQ(0u, customer.m_ullMask);
  EXPECT_EQ(0u, customer.m_ullWhere);
  EXPECT_EQ(0, customer.bcPoint);

  // The clock is read on both sides of the call, because the second may change while the number is
  // being made.
  const std::time_t before = std::time(nullptr);
  customer.CreateNumber();
  const std::time_t after = std::time(nullptr);
  // Fourteen digits of time and six random digits make up the twenty.
  ASSERT_EQ(20, customer.bcNumber.GetLength());
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(iswdigit(customer.bcNumber[i])) << i;
  // The local time to the second, then a 6-digit part from 111111 to 999998.
  bool timeMatches = false;
  // Accepts the stamp of any second between the two clock readings, so a run across a second
  // boundary still passes.
  for (std::time_t t = before; t <= after; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    CString stamp;
    stamp.Format(L"%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                 local.tm_hour, local.tm_min, local.tm_sec);
    timeMatches |= customer.bcNumber.Left(14) == stamp;
  }
  EXPECT_TRUE(timeMatches) << CStringA(customer.bcNumber).GetString();
  const long random = wcstol(customer.bcNumber.Mid(14).GetString(), nullptr, 10);
  EXPECT_GE(random, 111111);
  EXPECT_LE(random, 999998);
  // Numbers made within a second or two still differ: the random part is not
  // reseeded from the clock.
  std::set<CString> numbers;
  for (int i = 0; i < 20; ++i) {
    customer.CreateNumber();
    numbers.insert(customer.bcNumber);
  }
  // A random part fixed by the clock would give one number per second, so at most two in a loop
  // this short. Three different ones rule that out without failing on a chance repeat.
  EXPECT_GE(numbers.size(), 3u);

  customer.bcCity = L"Hangzhou";
  CString address;
  // Parts that are empty add nothing to the address. The text goes into the caller's string and is
  // built anew on each call, unlike the station's.
  EXPECT_EQ(CString(L"Hangzhou"), CString(customer.GetAddress(address)));
  // A city alone is not enough. With province and street added the address counts as valid,
  // although the area is still empty.
  EXPECT_EQ(0, customer.IsValidAddress());
  customer.bcProvince = L"Zhejiang";
  customer.bcStreet = L"1 Rd";
  EXPECT_EQ(CString(L"ZhejiangHangzhou1 Rd"), CString(customer.GetAddress(address)));
  EXPECT_EQ(1, customer.IsValidAddress());
}

TEST(TransferRecordTest, DefaultsAndStatusTexts) {
  CTransfer transfer;
  EXPECT_EQ(CString(L"WAIT"), transfer.ftStatus);
  EXPECT_EQ(0u, transfer.ftPriority);
  EXPECT_EQ(transfer.created_at, transfer.updated_at);
  // SetPriority changes the value but not the mask. A caller that wants the priority stored has to
  // mark the column itself.
  transfer.m_ullMask = 2;
  transfer.SetPriority(FILE_PRIORITY_HIGH);
  EXPECT_EQ(1u, transfer.ftPriority);
  EXPECT_EQ(2u, transfer.m_ullMask);

  // The codes match in any letter case but as whole words: wait and Done are known, while WAITING
  // gives the text for unknown, as does an empty status.
  const struct {
    LPCTSTR code;
    LPCTSTR display;
  } cases[] = {{L"wait", L"等待"},   {L"TRANSFER", L"传输中"},     {L"Done", L"完成"},
               {L"FAIL", L"失败"},   {L"CREDENTIAL", L"认证异常"}, {L"", L"未知"},
               {L"WAITING", L"未知"}};
  for (const auto& c : cases) {
    transfer.ftStatus = c.code;
    CString text;
    EXPECT_EQ(CString(c.display), CString(transfer.GetStatusDisplay(text))) << CStringA(c.code).GetString();
  }
}

TEST(NotifyRecordTest, TypeTextsAndNewOrderNotice) {
  CNotify notify;
  // The types 0 to 2 have texts of their own. The values just outside, -1 and 3, both fall back to
  // the text for an unknown message.
  for (const auto& [type, text] :
       {std::pair{-1, L"未知消息"}, std::pair{0, L"系统通知"}, std::pair{1, L"消息"}, std::pair{2, L"新订单"},
        std::pair{3, L"未知消息"}}) {
    notify.nType = type;
    EXPECT_EQ(CString(text), CString(notify.GetTypeDisp())) << type;
  }

  std::tm local{};
  local.tm_year = 2026 - 1900;
  // Months count from 0, so 2 is March. With tm_isdst at -1, mktime works out daylight saving
  // itself, and the notice shows 03-25 14:05 in whatever time zone the test runs.
  local.tm_mon = 2;
  local.tm_mday = 25;
  local.tm_hour = 14;
  local.tm_min = 5;
  local.tm_isdst = -1;
  COrder order;
  order.id = 42;
  order.oNumber = L"1026032500001";
  order.oSubject = L"Noodles";
  order.oReceiver = L"Ms Li";
  order.oPrice = 1250;
  order.oCommitAt = static_cast<LONGLONG>(mktime(&local));
  // Set beforehand to show that InitNewOrder replaces the column mask with everything but the id
  // and leaves the where mask alone.
  notify.m_ullWhere = 0x4;
  notify.InitNewOrder(order);
  EXPECT_EQ(0x7FFEu, notify.m_ullMask);
  EXPECT_EQ(0x4u, notify.m_ullWhere);
  EXPECT_EQ(42u, notify.oid);
  EXPECT_EQ(2, notify.nType);
  EXPECT_EQ(CString(L"Ms Li"), notify.nFrom);
  EXPECT_EQ(CString(L"Noodles"), notify.nTitle);
  EXPECT_EQ(order.oCommitAt, notify.nSendAt);
  // A find result of 0 means that the content begins with this text. The check stops at the label
  // of the total, and the last line is compared separately below.
  EXPECT_EQ(0, notify.nContent.Find(L"订单号:1026032500001\n商品：Noodles\n总价："));
  const int lastLine = notify.nContent.ReverseFind(L'\n');
  EXPECT_EQ(CString(L"时间：03-25 14:05"), notify.nContent.Mid(lastLine + 1));

  CNotify copy(notify);  // a copy carries columns only
  EXPECT_EQ(0u, copy.m_ullMask);
  EXPECT_EQ(notify.nContent, copy.nContent);
}

TEST(ChatMessageRecordTest, TypeTestsAndConversationCodes) {
  CChatMessage message;
  message.mtype = L"text";
  // The type is compared without regard to letter case.
  EXPECT_EQ(1, message.IsType(L"TEXT"));
  message.mtype = L"audio";
  // Audio counts as a file, yet it is neither an image nor a common file, so the last two tests do
  // not cover all files between them.
  EXPECT_EQ(1, message.IsFile());
  EXPECT_EQ(0, message.IsImage());
  EXPECT_EQ(0, message.IsCommonFile());
  // Statuses 0 to 3 are still under way for a file; from 4 on it has ended.
  for (int status = 0; status <= 5; ++status) {
    message.mstatus = status;
    EXPECT_EQ(status >= 4 ? 1 : 0, message.IsFileEnd()) << status;
  }

  CString code;
  EXPECT_EQ(CString(L"G1001"), CString(CChatMessage::MakePeerCode(L"1001", 1, code)));
  EXPECT_EQ(CString(L"C1001"), CString(CChatMessage::MakePeerCode(L"1001", 0, code)));
  // Six places hold C1001 and its terminator exactly. Kind 2 gets the letter C like kind 0, as 1
  // is the kind that gives G.
  wchar_t buffer[6];
  EXPECT_STREQ(L"C1001", CChatMessage::MakePeerCode(L"1001", 2, buffer));

  const struct {
    int toKind, sentByMe;
    LPCTSTR peer, code;
  } cases[] = {{1, 0, L"g9", L"Gg9"}, {1, 1, L"g9", L"Gg9"}, {0, 1, L"g9", L"Cg9"}, {0, 0, L"f1", L"Cf1"}};
  for (const auto& c : cases) {
    CChatMessage m;
    m.mfrom = L"f1";
    m.mfromnick = L"from";
    m.mto = L"g9";
    m.mtonick = L"to";
    m.mtokind = c.toKind;
    m.MakePeerInfo(c.sentByMe);
    EXPECT_EQ(CString(c.peer), m.mpeer) << c.toKind << c.sentByMe;
    EXPECT_EQ(CString(c.code), m.mpeercode);
    // One side is a CString, so this compares the texts and not the pointers. The nickname must
    // come from the same side as the peer.
    EXPECT_EQ(CString(c.peer == CString(L"f1") ? L"from" : L"to"), m.mpeernick);
  }

  CChatMessage copy;
  copy.m_ullMask = 3;
  EXPECT_EQ(3u, CChatMessage(copy).m_ullMask);  // chat, group and delivery records copy their masks
  CGroup group;
  group.m_ullWhere = 5;
  EXPECT_EQ(5u, CGroup(group).m_ullWhere);
  CDelivery delivery;
  delivery.m_ullMask = 7;
  EXPECT_EQ(7u, CDelivery(delivery).m_ullMask);
}

class ChatFileTest : public ::testing::Test {
 protected:
  // Writes a file of exactly the given number of bytes, which the test of the size limit depends
  // on, and returns its full path.
  CString MakeFile(const std::wstring& name, size_t size) {
    const std::wstring path = folder_.Path(name);
    EXPECT_TRUE(pelk::testing::WriteFile(path, std::string(size, 'x')));
    return CString(path.c_str());
  }

  pelk::testing::TempProgramFolder folder_;
};

TEST_F(ChatFileTest, SendFileByteLimitKindAndTexts) {
  // The limit includes its last byte: 6000 bytes are still embedded, and one more switches to the
  // other provider. The image type goes with the jpg file, and the content is checked up to the
  // bracket before the size.
  const struct {
    LPCTSTR name;
    size_t size;
    LPCTSTR type, provider, content;
  } cases[] = {
      {L"a.txt", 6000, L"file", L"embed", L"文件：a.txt （"},
      {L"b.txt", 6001, L"file", L"pelkun", L"文件：b.txt （"},
      {L"c.jpg", 10, L"image", L"embed", L"图片：c.jpg（"},
  };
  for (const auto& c : cases) {
    CChatMessage message;
    const CString path = MakeFile(c.name, c.size);
    ASSERT_EQ(0u, message.InitSendFile(path));
    EXPECT_EQ(CString(c.type), message.mtype) << CStringA(c.name).GetString();
    EXPECT_EQ(CString(c.provider), message.mprovider);
    EXPECT_EQ(0, message.mcontent.Find(c.content)) << CStringA(message.mcontent).GetString();
    EXPECT_EQ(message.mcontent, message.mtitle);
    EXPECT_EQ(static_cast<LONGLONG>(c.size), message.msize);
    EXPECT_EQ(CString(c.name), message.mfilename);
    // On sending, the shown name and the local name are the same. The folder is stored without the
    // name, and the full path separately.
    EXPECT_EQ(CString(c.name), message.mlocalfilename);
    EXPECT_EQ(CString(folder_.Path().c_str()), message.mfolder);
    EXPECT_EQ(path, message.mfilepath);
    EXPECT_EQ(32, message.mguid.GetLength());
    EXPECT_EQ(1, message.misfile);
    EXPECT_EQ(1, message.msend);
    EXPECT_EQ(message.maddat, message.msendat);
    EXPECT_FALSE(message.mmime.IsEmpty());
  }
}

TEST_F(ChatFileTest, UnreadableFileIsRefusedAndLeavesTheRecord) {
  const CString locked = MakeFile(L"locked.txt", 10);
  ASSERT_EQ(0, chmod(CStringA(locked).GetString(), 0));
  const bool root = geteuid() == 0;  // root reads any file
  // Three paths that cannot be sent: a missing file, a folder, and a file without read permission.
  // As root the last one could be read, so an empty path takes its place.
  for (const CString& path : {CString(folder_.Path(L"missing.txt").c_str()), CString(folder_.Path().c_str()),
                              root ? CString(L"") : locked}) {
    // InitSendFile has to find the file readable before it fills anything in. After the result 36
    // the type is still text, the guid empty and the size 0.
    CChatMessage message;
    message.mtype = L"text";
    EXPECT_EQ(36u, message.InitSendFile(path)) << CStringA(path).GetString();
    EXPECT_EQ(CString(L"text"), message.mtype);
    EXPECT_TRUE(message.mguid.IsEmpty());
    EXPECT_EQ(0, message.msize);
  }
}

TEST_F(ChatFileTest, ReceivedNamesStayInTheirFolder) {
  CFileManager files;  // the download folder of the program folder
  // Folder parts are cut off at either kind of slash, control characters are dropped, and a name
  // with nothing usable left becomes file. The literal with \x01 is split in two because the b
  // after it would otherwise be read as another hex digit.
  const struct {
    LPCTSTR received, safe;
  } cases[] = {{L"../../etc/passwd", L"passwd"},
               {L"..\\..\\boot.ini", L"boot.ini"},
               {L"dir/a.png", L"a.png"},
               {L"..", L"file"},
               {L"a\x01"
                L"b.txt",
                L"ab.txt"},
               {L"plain.txt", L"plain.txt"}};
  for (const auto& c : cases) {
    CChatMessage message;
    message.mfilename = c.received;
    message.mlocalfilename = c.received;
    message.msize = 5;
    message.InitRecvFile();
    EXPECT_EQ(CString(c.safe), message.mfilename) << CStringA(c.received).GetString();
    EXPECT_EQ(CString(c.safe), message.mlocalfilename);

    message.mfolder = CString(files.GetDownloadDir());
    // GetFilePath cleans the name again when it builds the path, so a raw name assigned after
    // InitRecvFile still stays inside the folder.
    message.mfilename = c.received;  // even a name set after the fact
    EXPECT_EQ(CString(files.GetDownloadDir()) + L"/" + c.safe, CString(message.GetFilePath()));
    // An empty folder falls back to the download folder, so the path is the same as before.
    message.mfolder.Empty();
    EXPECT_EQ(CString(files.GetDownloadDir()) + L"/" + c.safe, CString(message.GetFilePath()));
  }
}

TEST(ChatMessageRecordTest, ReceivedFileKeepsTheTextsItCameWith) {
  CChatMessage given;
  given.mfilename = L"photo.jpg";
  given.mcontent = L"look";
  given.InitRecvFile();
  EXPECT_EQ(CString(L"file"), given.mtype);  // content already set: the extension is not consulted
  EXPECT_EQ(CString(L"look"), given.mcontent);
  // The title is taken from the content that came with the message.
  EXPECT_EQ(CString(L"look"), given.mtitle);
  EXPECT_FALSE(given.mmime.IsEmpty());
  EXPECT_EQ(0, given.msend);
  EXPECT_EQ(1, given.misfile);

  CChatMessage bare;
  // Without a content the type does come from the extension, in any letter case, and a content
  // text is made from the name.
  bare.mfilename = L"photo.JPG";
  bare.InitRecvFile();
  EXPECT_EQ(CString(L"image"), bare.mtype);
  EXPECT_EQ(0, bare.mcontent.Find(L"图片：photo.JPG（"));
}

TEST(GroupMemberRecordTest, GroupAndUserParts) {
  CGroup group;
  group.id = 3;
  group.gguid = L"gg";
  group.gnumber = L"g100";
  CUser user;
  user.id = 9;
  user.uGuid = L"ug";
  user.uNumber = L"u200";
  user.uFirstName = L"Li";
  CGroupMember member;
  // Set to 1 so that the check below shows InitGroupMember clearing it.
  member.gmdelete = 1;
  member.InitGroupMember(group, user);
  EXPECT_EQ(3u, member.gid);
  EXPECT_EQ(9u, member.cid);
  EXPECT_EQ(0, member.gmdelete);
  EXPECT_EQ(CString(L"gg"), member.gmgroupguid);
  EXPECT_EQ(CString(L"g100"), member.gmgroupnumber);
  EXPECT_EQ(CString(L"ug"), member.gmguid);
  EXPECT_EQ(CString(L"u200"), member.gmnumber);
  EXPECT_EQ(CString(L"Li"), member.gmnick);
  // InitGroupMember fills columns but marks none of them, so the caller sets the mask before it
  // writes the record.
  EXPECT_EQ(0u, member.m_ullMask);

  // FixGroupInfo fills in what is empty and keeps what is there. The mask gets the bit of the
  // filled guid alone, so a following update would leave the kept number out.
  CGroupMember fix;
  fix.gmgroupnumber = L"kept";
  fix.FixGroupInfo(group);
  EXPECT_EQ(CString(L"kept"), fix.gmgroupnumber);
  EXPECT_EQ(CString(L"gg"), fix.gmgroupguid);
  EXPECT_EQ(0x80u, fix.m_ullMask);
}

}  // namespace
