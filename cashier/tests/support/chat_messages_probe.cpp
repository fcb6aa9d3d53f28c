/*
 * Reads chat rows back from the till's database by their key and builds raw file records for the
 * till's chat callback. A record is made as a byte image of the library's struct and passed to
 * MyECEventCallback directly, so no server or connection takes part.
 */
#include "cashier/tests/support/chat_messages_probe.h"

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>

#include "cashier/managers/ecim_events.h"
#include "chat/client/client_events.h"
#include "data/data_manager.h"
#include "platform/win/codepage.h"

namespace cashier::tilltest {

namespace {

// Cuts a text that is too long to N - 1 characters; strncpy writes no terminator in that case,
// hence the explicit zero.
template <size_t N>
void Put(char (&field)[N], const char* text) {
  strncpy(field, text, N - 1);
  field[N - 1] = 0;
}

}  // namespace

CChatMessage StoredChatMessage(CDataManager& data, LPCWSTR guid) {
  CChatMessage message;
  message.mguid = guid;
  message.m_ullMask = ChatMessageCol::kAll;
  message.m_ullWhere = ChatMessageCol::mguid;
  EXPECT_EQ(data.GetChatMessage(message), 0u) << "no message " << win::ToUtf8(guid);
  return message;
}

LONG ChatMessageCount(CDataManager& data, LPCWSTR guid) {
  CChatMessage filter;
  filter.mguid = guid;
  filter.m_ullWhere = ChatMessageCol::mguid;
  // Starts at -1 so that a query that sets nothing is not taken for "no messages".
  LONG count = -1;
  EXPECT_EQ(data.GetChatMessageCount(filter, nullptr, count), 0u);
  return count;
}

CGroup StoredGroup(CDataManager& data, LPCWSTR number) {
  CGroup group;
  group.gnumber = number;
  group.m_ullMask = GroupCol::kAll;
  group.m_ullWhere = GroupCol::gnumber;
  if (data.GetGroup(group) != 0) return CGroup();
  return group;
}

std::vector<uint8_t> FileRecord(const char* guid, const char* from, const char* to, const char* name,
                                const std::string& bytes, uint16_t announced) {
  std::vector<uint8_t> image(sizeof(tagECFILEMSG), 0);
  auto* record = reinterpret_cast<tagECFILEMSG*>(image.data());
  record->size = sizeof(tagECFILEMSG);
  record->event = EC_EVENT_FILE_MESSAGE;
  Put(record->guid, guid);
  Put(record->sender, from);
  Put(record->receiver, to);
  record->sendTime = 1767225600;
  Put(record->fileType, "file");
  Put(record->fileName, name);
  Put(record->provider, "embed");
  record->fileSize = announced;
  // The copy is bounded by the record's room, while both length fields carry the announced value.
  // Three bytes announced as 5000 leave a record that claims 5000 with zeros after the third.
  const size_t held = std::min(bytes.size(), sizeof(record->data));
  memcpy(record->data, bytes.data(), held);
  record->dataLength = announced;
  return image;
}

void InjectRecord(std::vector<uint8_t>& record) {
  MyECEventCallback(reinterpret_cast<tagECEVENT*>(record.data()));
}

}  // namespace cashier::tilltest
