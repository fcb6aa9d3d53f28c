// For the tests of received chat messages: readers of stored messages and
// groups by their keys, and records handed straight to the till's chat
// callback as the library would hand them (for records the library never
// makes from a packet).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "data/records/chat_message.h"
#include "data/records/group.h"
#include "platform/win/types.h"

class CDataManager;
struct tagECFILEMSG;

namespace cashier::tilltest {

// The stored message of that GUID (a test failure when there is none).
CChatMessage StoredChatMessage(CDataManager& data, LPCWSTR guid);
// How many messages of that GUID are stored.
LONG ChatMessageCount(CDataManager& data, LPCWSTR guid);
// The group of that group number (id 0 when none).
CGroup StoredGroup(CDataManager& data, LPCWSTR number);

// A file message with embedded bytes whose length field announces
// `announced` bytes (the record holds at most its room).
std::vector<uint8_t> FileRecord(const char* guid, const char* from, const char* to, const char* name,
                                const std::string& bytes, uint16_t announced);
// Hands the record to the till's chat callback, as the library's control thread does.
void InjectRecord(std::vector<uint8_t>& record);

}  // namespace cashier::tilltest
