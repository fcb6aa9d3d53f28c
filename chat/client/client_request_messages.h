// The messages that the request operations queue for the control thread:
// accounts, contacts, chats, groups, calls and the call centre. Several
// kinds share one layout; the kind tells them apart.
#pragma once

#include <stdint.h>

#include <string>

#include "chat/client/client_messages.h"

// Texts only, in order: contacts (12, 14), groups (19, 25 to 30), calls
// (31, 32), the call centre's call-agent (36) and reject-call (38) requests.
template <size_t N>
class CECMsgTexts : public CECMsg {
 public:
  explicit CECMsgTexts(uint32_t kind) : CECMsg(kind) {}
  void Write(CZulMsg& block) const override {
    for (const std::string& text : m_texts) block.WriteString(text);
  }
  bool Read(CZulMsg& block) override {
    for (std::string& text : m_texts) block.ReadString(text);
    return !block.Failed();
  }

  std::string m_texts[N];
};

// Two 32-bit values passed to the server unchanged: the list requests (15, 18, 22).
class CECMsgListReq : public CECMsg {
 public:
  explicit CECMsgListReq(uint32_t kind) : CECMsg(kind) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  uint32_t m_first = 0;
  uint32_t m_offset = 0;
};

// A text and a 32-bit field mask: get user (6), get group (20).
class CECMsgGetReq : public CECMsg {
 public:
  explicit CECMsgGetReq(uint32_t kind) : CECMsg(kind) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  std::string m_target;
  uint32_t m_mask = 0;
};

class CECMsgSetUserReq : public CECMsg {
 public:
  CECMsgSetUserReq() : CECMsg(ECMSG_SET_USER_REQ) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  std::string m_user;
  uint32_t m_mask = 0;
  std::string m_nickName;  // 0x01
  std::string m_mobile;    // 0x02
  std::string m_email;     // 0x04
};

class CECMsgSearchUserReq : public CECMsg {
 public:
  CECMsgSearchUserReq() : CECMsg(ECMSG_SEARCH_USER_REQ) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  uint32_t m_first = 0;
  uint32_t m_offset = 0;
  std::string m_text;
};

class CECMsgReplyAddContactReq : public CECMsg {
 public:
  CECMsgReplyAddContactReq() : CECMsg(ECMSG_REPLY_ADD_CONTACT_REQ) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  std::string m_number;
  uint32_t m_accept = 0;
  std::string m_reason;
};

// A chat to a person (16) or a group (17). The control thread adds the
// sender and the send time.
class CECMsgChat : public CECMsg {
 public:
  explicit CECMsgChat(uint32_t kind = ECMSG_CHAT) : CECMsg(kind) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  std::string m_guid;
  std::string m_receiver;
  std::string m_contentKind;
  std::string m_customType;
  std::string m_mimeType;
  std::string m_content;
  uint8_t m_format = 2;
  uint8_t m_option = 0;
  std::string m_binary;  // at most 7462 bytes
};

class CECMsgSetGroup : public CECMsg {
 public:
  CECMsgSetGroup() : CECMsg(ECMSG_SET_GROUP) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  std::string m_group;
  uint32_t m_mask = 0;
  uint32_t m_settings = 0;
  std::string m_name;        // 0x1
  std::string m_board;       // 0x2
  std::string m_admin;       // 0x4
  std::string m_memberNick;  // 0x8
};

class CECMsgListGroupMembers : public CECMsg {
 public:
  CECMsgListGroupMembers() : CECMsg(ECMSG_LIST_GROUP_MEMBERS) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  std::string m_group;
  uint32_t m_second = 0;
  uint32_t m_third = 0;
};

// An agent group and an 8-bit status: agent log-in (33) and status change (35).
class CECMsgAcdStatus : public CECMsg {
 public:
  explicit CECMsgAcdStatus(uint32_t kind) : CECMsg(kind) {}
  void Write(CZulMsg& block) const override;
  bool Read(CZulMsg& block) override;

  std::string m_group;
  uint8_t m_status = 0;
};
