// Received texts, files and system messages of the chat connection, and
// those a database failure kept until they can be stored.
#include <algorithm>

#include "cashier/managers/ecim_embedded_file.h"
#include "cashier/managers/ecim_events.h"
#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/ecim_record_text.h"
#include "cashier/managers/matrix_ecim.h"
#include "cashier/ui/my_ui_manager.h"
#include "chat/client/client_events.h"
#include "data/data_manager.h"
#include "data/records/chat_message.h"
#include "data/records/group.h"
#include "data/records/group_member.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"

namespace {

constexpr wchar_t kTag[] = L"CMatrixEcim";
// Messages kept after a database failure; beyond this the oldest go.
constexpr size_t kMaxPending = 1000;
// Starting nick for the sender of a system message. It becomes the nick of a newly added contact
// row, but gives way to the display name when the sender already has a row.
constexpr wchar_t kSystemNick[] = L"系统通知";
// Title given to a group first met through a message; it is both stored in the new group row and
// used as the receiver's nick.
constexpr wchar_t kUnnamedGroup[] = L"未命名讨论组";
// System codes of the customer-service range.
constexpr uint32_t kServiceCodeFirst = 4000;
// Both ends belong to the range: 4000 and 4099 set mkf, 4100 does not.
constexpr uint32_t kServiceCodeLast = 4099;

#define ECIM_LOG(level, fn, ...) __LogOutputA(level, kTag, this, fn, __LINE__, __VA_ARGS__)
#define ECIM_METHOD_LOG(fn, ...) CMethodLog methodLog_('i', kTag, this, fn, __LINE__, __VA_ARGS__)

// The record an event carries, shared with it; null without one of at least T's size.
template <class T>
std::shared_ptr<tagECEVENT> ShareRecordAs(CEventData* pEvent) {
  // The check has to come first, because the cast below it is unchecked. Sharing the record,
  // instead of pointing into the event, lets a kept message outlive the event that brought it.
  if (EcimRecordAs<T>(pEvent) == nullptr) return nullptr;
  return static_cast<CEventDataEcim*>(pEvent)->ShareRecord();
}

CString DownloadFolder() {
  CFileManager* files = CFileManager::GetInstance();
  return files != nullptr ? CString(files->GetDownloadDir()) : CString();
}

}  // namespace

// The three receive handlers work alike: stored again first are the older messages, even if this
// event turns out to have no usable record, then the new one goes to StoreReceived. If the
// database still fails, the new message therefore queues behind the older ones.
DWORD CMatrixEcim::MTX_ONLINE_RECV_CHAT(CEventData* pEvent) {
  ECIM_METHOD_LOG("CMatrixEcim::MTX_ONLINE_RECV_CHAT", L"pEvent=%p", pEvent);
  RetryPending();
  const std::shared_ptr<tagECEVENT> record = ShareRecordAs<tagECTEXTMSG>(pEvent);
  if (!record) return RESULT_INVALID_PARAM;
  // The event id travels with the record because StoreReceived uses it to choose the record type
  // to cast to, now and on a later retry.
  return StoreReceived(ECIM_EVENT_RECV_CHAT, record);
}

DWORD CMatrixEcim::MTX_ONLINE_RECV_FILE(CEventData* pEvent) {
  ECIM_METHOD_LOG("CMatrixEcim::MTX_ONLINE_RECV_FILE", L"pEvent=%p", pEvent);
  RetryPending();
  const std::shared_ptr<tagECEVENT> record = ShareRecordAs<tagECFILEMSG>(pEvent);
  if (!record) return RESULT_INVALID_PARAM;
  return StoreReceived(ECIM_EVENT_RECV_FILE, record);
}

DWORD CMatrixEcim::MTX_ONLINE_RECV_SYSTEM_MESSAGE(CEventData* pEvent) {
  ECIM_METHOD_LOG("CMatrixEcim::MTX_ONLINE_RECV_SYSTEM_MESSAGE", L"pEvent=%p", pEvent);
  RetryPending();
  const std::shared_ptr<tagECEVENT> record = ShareRecordAs<tagECSYSMSG>(pEvent);
  if (!record) return RESULT_INVALID_PARAM;
  return StoreReceived(ECIM_EVENT_RECV_SYSTEM_MESSAGE, record);
}

// Takes one message through the duplicate check, the sender and receiver lookup, the type's own
// fields, the insert and the UI notice. Everything is built from the record on each call, so a
// retry from RetryPending follows the same path as a first arrival.
DWORD CMatrixEcim::StoreReceived(int nEventId, const std::shared_ptr<tagECEVENT>& record) {
  const char* const fn = "CMatrixEcim::StoreReceived";
  const auto& chat = static_cast<const tagECCHATMSG&>(*record);
  CChatMessage message;
  message.mguid = EcimText(chat.guid);
  message.mfrom = EcimText(chat.sender);
  message.mto = EcimText(chat.receiver);
  ECIM_LOG('i', fn, L"guid=%s,from=%s,to=%s", message.mguid.GetString(), message.mfrom.GetString(),
           message.mto.GetString());
  // A database that cannot answer loses nothing: the message waits in
  // m_pending and is stored when the database answers again.
  const auto keep = [&] {
    m_pending.push_back(PENDING{nEventId, record});
    // The new message is added before the limit is checked: with 1000 waiting, it makes 1001 and
    // the front one, the oldest, is dropped.
    while (m_pending.size() > kMaxPending) {
      const auto& oldest = static_cast<const tagECCHATMSG&>(*m_pending.front().record);
      ECIM_LOG('e', fn, L"too many messages waiting, dropped:msgid=%s", EcimText(oldest.guid).GetString());
      m_pending.pop_front();
    }
  };
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) {
    keep();
    return RESULT_INTERNAL_ERROR;
  }

  // The guid identifies a message, so one delivered twice is stored once and the UI is not
  // notified again. This also covers a guid waiting twice in m_pending: once the first is stored,
  // the second is found here.
  DWORD ret = data->IsChatMessageExist(message.mguid);
  if (ret == RESULT_OK) {
    ECIM_LOG('i', fn, L"The message exist:msgid=%s,from=%s,to=%s", message.mguid.GetString(),
             message.mfrom.GetString(), message.mto.GetString());
    return RESULT_OK;
  }
  // Any other code leaves it unknown whether the message is stored, so inserting now could make a
  // duplicate.
  if (ret != RESULT_NOT_EXIST) {
    ECIM_LOG('e', fn, L"fail query message, kept:ret=%u,msgid=%s", ret, message.mguid.GetString());
    keep();
    return ret;
  }

  message.mtokind = static_cast<int>(chat.receiverKind);
  message.msendat = static_cast<LONGLONG>(chat.sendTime);
  if (nEventId == ECIM_EVENT_RECV_CHAT) {
    message.mcontent = EcimText(static_cast<const tagECTEXTMSG&>(chat).content);
  } else if (nEventId == ECIM_EVENT_RECV_SYSTEM_MESSAGE) {
    const auto& sys = static_cast<const tagECSYSMSG&>(chat);
    message.mfromnick = kSystemNick;
    message.mcontent = EcimText(sys.content);
    if (sys.sysCode >= kServiceCodeFirst && sys.sysCode <= kServiceCodeLast) message.mkf = 1;
  }

  // Must follow the lines that set mfromnick, since a new contact row takes its nick from there.
  ret = _MTX_INIT_RECV_CHAT_FROM_TO(message);
  if (ret != RESULT_OK) {
    // Without sender or receiver the message can never be stored; with both,
    // only the sender's row failed to be written.
    if (!message.mfrom.IsEmpty() && !message.mto.IsEmpty()) keep();
    return ret;
  }

  CString folder;
  ECIM_EMBEDDED_FILE saved;
  if (nEventId == ECIM_EVENT_RECV_CHAT) {
    message.InitRecvText();
  } else if (nEventId == ECIM_EVENT_RECV_SYSTEM_MESSAGE) {
    message.InitRecvSystem();
  } else {
    const auto& file = static_cast<const tagECFILEMSG&>(chat);
    message.msize = static_cast<LONGLONG>(file.fileSize);
    message.mduration = file.duration;
    message.msendat = static_cast<LONGLONG>(file.sendTime);
    message.mfilename = EcimText(file.fileName);
    message.mtitle = EcimText(file.title);
    message.murl = EcimText(file.url);
    message.mthumburl = EcimText(file.thumbUrl);
    message.mprovider = EcimText(file.provider);
    message.mfileid = EcimText(file.fileId);
    // The sender's file name is the default; the embedded-file branch below may replace or clear
    // it.
    message.mlocalfilename = message.mfilename;
    message.InitRecvFile();
    folder = DownloadFolder();
    message.mfolder = folder;
    if (message.IsEmbedFile() && file.dataLength > 0) {
      // The record may hold less than its length field announces: never read past it.
      const size_t offset = static_cast<size_t>(file.data - reinterpret_cast<const uint8_t*>(&file));
      // For example, with data at offset 100, a record size of 300 gives at most 200 bytes. The
      // comparison comes before the subtraction because a size below the offset would wrap to a
      // huge unsigned number.
      const size_t held =
          record->size > offset ? std::min<size_t>(record->size - offset, sizeof(file.data)) : 0;
      const DWORD saveRet =
          EcimSaveEmbeddedFile(folder, EcimText(file.fileName), file.data, held, file.dataLength, saved);
      if (saveRet == RESULT_INVALID_PARAM) {
        // Nothing safe to call it: the message is kept without its file.
        ECIM_LOG('e', fn, L"embedded file not saved, no safe name:msgid=%s,name=%s",
                 message.mguid.GetString(), message.mfilename.GetString());
        message.mlocalfilename.Empty();
      }
      // The name the file was saved under can differ from the sender's, and the row must point to
      // the real one. Only a file saved whole also gets status 4; a partial one keeps its name
      // without it.
      if (!saved.name.IsEmpty()) message.mlocalfilename = saved.name;
      if (saved.whole) message.mstatus = 4;
    }
  }

  message.m_ullMask = ChatMessageCol::kAll & ~ChatMessageCol::id;
  ret = data->AddChatMessage(message);
  // Contact or group rows added on the way are left in place; the retry finds them by number and
  // does not add them again.
  if (ret != RESULT_OK) {
    ECIM_LOG('e', fn, L"fail store message:msgid=%s,from=%s,to=%s", message.mguid.GetString(),
             message.mfrom.GetString(), message.mto.GetString());
    // The kept message saves its file again when it is stored.
    if (!saved.name.IsEmpty()) EcimRemoveEmbeddedFile(folder, saved.name);
    keep();
    return ret;
  }
  // Comes after the insert because the UI is given only the guid. A message stored by a retry is
  // announced here too.
  if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->NotifyReceiveChat(message.mguid);
  return RESULT_OK;
}

void CMatrixEcim::RetryPending() {
  if (m_pending.empty()) return;
  ECIM_LOG('i', "CMatrixEcim::RetryPending", L"messages waiting=%u", static_cast<UINT>(m_pending.size()));
  // Those that fail again return to m_pending, in the order they came.
  std::deque<PENDING> waiting;
  // StoreReceived appends to m_pending, so the loop must walk a separate queue; walking m_pending
  // itself would break the iteration. If A, B and C wait and only B fails, m_pending ends up
  // holding just B. Results can be ignored, since a message worth another try has already put
  // itself back.
  waiting.swap(m_pending);
  for (const PENDING& p : waiting) StoreReceived(p.nEventId, p.record);
}

// Fills the sender's id and nick and the receiver's id and nick. It stops the message only for an
// empty number, no data manager or a sender row that can't be added; other lookup failures are
// logged and the message goes on without those ids.
DWORD CMatrixEcim::_MTX_INIT_RECV_CHAT_FROM_TO(CChatMessage& message) {
  const char* const fn = "CMatrixEcim::_MTX_INIT_RECV_CHAT_FROM_TO";
  if (message.mfrom.IsEmpty()) {
    ECIM_LOG('e', fn, L"msg from is empty");
    return RESULT_INVALID_PARAM;
  }
  if (message.mto.IsEmpty()) {
    ECIM_LOG('e', fn, L"msg to is empty");
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  // Both numbers are known to be filled by now, so StoreReceived keeps the message for a retry
  // despite the invalid-parameter code.
  if (data == nullptr) return RESULT_INVALID_PARAM;

  CUser sender;
  sender.uNumber = message.mfrom;
  sender.m_ullWhere = UserCol::uNumber;
  sender.m_ullMask = UserCol::id | UserCol::uUsername | UserCol::uEmployeeNumber | UserCol::uFirstName |
                     UserCol::uLastName | UserCol::uMobile | UserCol::uNick | UserCol::uNumber;
  DWORD ret = data->GetUser(sender);
  if (ret == RESULT_OK) {
    message.mfromid = sender.id;
    message.mfromnick = sender.GetDisplay();
  } else if (ret == RESULT_NOT_EXIST) {
    // A peer names nothing but its number and nick: the user name is our own
    // placeholder, so no peer can pose as a local user.
    CUser contact;
    // uBusinessId may not be null: the row belongs to the business the till
    // serves, as the chat account's own row does.
    CRuntimeManager* runtime = CRuntimeManager::GetInstance();
    contact.uBusinessId = runtime != nullptr ? runtime->GetBusinessId() : 0;
    // Zero counts as no business, whether the runtime manager is absent or has none yet; the chat
    // account's row is the second source.
    if (contact.uBusinessId == 0 && m_pManager != nullptr)
      contact.uBusinessId = m_pManager->GetChatUser().uBusinessId;
    contact.uNumber = message.mfrom;
    contact.uNick = message.mfromnick;
    contact.MakeTempUsername();
    contact.m_ullMask = UserCol::kAll & ~UserCol::id;
    ret = data->AddUser(contact);
    if (ret != RESULT_OK) {
      ECIM_LOG('e', fn, L"fail add contact:ret=%d,num=%s", static_cast<int>(ret), message.mfrom.GetString());
      return RESULT_INVALID_PARAM;
    }
    // Relies on AddUser having filled in the new row's id, which was left out of the mask.
    // AddGroup is used the same way below.
    message.mfromid = contact.id;
  } else {
    // No return here: mfromid stays unset and the receiver is still resolved.
    ECIM_LOG('e', fn, L"fail query contact:ret=%d,num=%s", static_cast<int>(ret), message.mfrom.GetString());
  }

  // Kind 0 is addressed to the till's own chat account; for any other kind, mto is taken as a
  // group number.
  if (message.mtokind == 0) {
    const CUser me = m_pManager != nullptr ? m_pManager->GetChatUser() : CUser();
    message.mtocid = me.id;
    message.mtonick = me.GetDisplay();
  } else {
    CGroup group;
    group.m_ullMask = GroupCol::id | GroupCol::gtitle;
    ret = data->GetGroupByNumber(message.mto, group);
    if (ret == RESULT_OK) {
      message.mtogid = group.id;
      message.mtonick = group.gtitle;
      // A membership can only be looked up with a sender id. A non-empty nick in the group
      // replaces the sender's general one; if the lookup fails, the general nick stays.
      if (message.mfromid != 0) {
        CGroupMember member;
        member.gid = group.id;
        member.cid = message.mfromid;
        member.m_ullWhere = GroupMemberCol::gid | GroupMemberCol::cid;
        member.m_ullMask = GroupMemberCol::gmnick;
        if (data->GetGroupMember(member) == RESULT_OK && !member.gmnick.IsEmpty())
          message.mfromnick = member.gmnick;
      }
    } else if (ret == RESULT_NOT_EXIST) {
      CGroup added;
      added.gnumber = message.mto;
      added.gtitle = kUnnamedGroup;
      added.gremember = 0;
      added.gnodisturb = 0;
      added.m_ullMask = GroupCol::kAll & ~GroupCol::id;
      // Unlike a failed sender row, a failed group row does not stop the message: it is stored
      // with the group's number in mto but no mtogid.
      ret = data->AddGroup(added);
      if (ret == RESULT_OK) {
        message.mtogid = added.id;
        message.mtonick = added.gtitle;
      } else {
        ECIM_LOG('e', fn, L"fail add group:ret=%d,num=%s", static_cast<int>(ret), message.mto.GetString());
      }
    } else {
      ECIM_LOG('e', fn, L"fail query group:ret=%d,num=%s", static_cast<int>(ret), message.mto.GetString());
    }
  }
  // Placed after both branches, so it runs for direct and group messages alike, once the names and
  // ids that could be found are filled in.
  message.MakePeerInfo(0);
  return RESULT_OK;
}
