/*
 * Expands the chat message column list into the constant, end-marked table that GetFieldDefine
 * returns.
 */
#include "data/records/chat_message.h"

#include "data/column_table.h"

namespace {

using Record = CChatMessage;
const tagFILED_DEFINE kFields[] = {PELK_CHAT_MESSAGE_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CChatMessage::GetFieldDefine() { return kFields; }
