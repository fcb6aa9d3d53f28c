// The notices the chat server sends about contacts, groups, group
// administration and new online orders. Each has only an XML form; in
// content format 2 a notice writes the JSON text "null".
#pragma once

#include "chat/chat_content.h"
#include "chat/group_flags.h"

// A contact notice with a text: the root element's attributes "peer" and
// "name", and its text.
class CECPChatContactTextNotice : public CECPChatTextContent {
 public:
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_peer;
  std::string m_name;
  std::string m_text;

 protected:
  explicit CECPChatContactTextNotice(const char* root) : m_root(root) {}
  CECPChatContactTextNotice(const char* root, const char* peer, const char* name, const char* text);

 private:
  const char* m_root;
};

// "acq": someone asks to become a contact.
class CECPChatAddContactReq : public CECPChatContactTextNotice {
 public:
  CECPChatAddContactReq() : CECPChatContactTextNotice(kRoot) {}
  CECPChatAddContactReq(const char* peer, const char* name, const char* text)
      : CECPChatContactTextNotice(kRoot, peer, name, text) {}

 private:
  static constexpr const char* kRoot = "addContactReq";
};

// "becn": a contact request was accepted.
class CECPChatBecomeContact : public CECPChatTextContent {
 public:
  CECPChatBecomeContact() = default;
  CECPChatBecomeContact(const char* peer, const char* name);
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_peer;
  std::string m_name;
};

// "racn": a contact request was refused.
class CECPChatRefuseAddContact : public CECPChatContactTextNotice {
 public:
  CECPChatRefuseAddContact() : CECPChatContactTextNotice(kRoot) {}
  CECPChatRefuseAddContact(const char* peer, const char* name, const char* text)
      : CECPChatContactTextNotice(kRoot, peer, name, text) {}

 private:
  static constexpr const char* kRoot = "refuseAddContactNotify";
};

// "grpchg": a group's settings changed. Flags (ECP_GROUP_*) tell the parts present.
class CECPChatGroupChanged : public CECPChatTextContent {
 public:
  CECPChatGroupChanged() = default;
  explicit CECPChatGroupChanged(const char* number);
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_number;
  uint32_t m_flags = 0;
  uint32_t m_settings = 0;
  std::string m_name;
  std::string m_board;
  std::string m_admin;
  std::string m_member;
  std::string m_nick;
};

class CECPChatDeleteGroup : public CECPChatTextContent {
 public:
  CECPChatDeleteGroup() = default;
  CECPChatDeleteGroup(const char* number, const char* text);
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_number;
  std::string m_text;
};

// "jngrpn": members joined a group.
class CECPChatJoinGroupNotify : public CECPChatTextContent {
 public:
  CECPChatJoinGroupNotify() = default;
  CECPChatJoinGroupNotify(const char* guid, const char* number, const char* name, const char* admin,
                          const char* op, const char* operatorName, const char* adds);
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_guid;
  std::string m_number;
  uint32_t m_flag = 0;
  std::string m_name;
  std::string m_admin;
  std::string m_operator;
  std::string m_operatorName;
  std::string m_adds;
};

// "qtgrpn": a member left a group.
class CECPChatQuitGroupNotify : public CECPChatTextContent {
 public:
  CECPChatQuitGroupNotify() = default;
  CECPChatQuitGroupNotify(const char* guid, const char* number, const char* op, const char* operatorName);
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_guid;
  std::string m_number;
  std::string m_member;
  std::string m_operator;
  std::string m_operatorName;
};

// "grpmchg": members were added to or removed from a group.
class CECPChatGroupMemberChanged : public CECPChatTextContent {
 public:
  CECPChatGroupMemberChanged() = default;
  CECPChatGroupMemberChanged(const char* guid, const char* number, const char* name, const char* op,
                             const char* operatorName, const char* adds, const char* removes, uint32_t flag);
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_guid;
  std::string m_number;
  uint32_t m_flag = 0;
  std::string m_name;
  std::string m_operator;
  std::string m_operatorName;
  std::string m_adds;
  std::string m_removes;
};

// "gga": the receiver is offered a group's administration.
class CECPChatGiveGroupAdmin : public CECPChatTextContent {
 public:
  CECPChatGiveGroupAdmin() = default;
  CECPChatGiveGroupAdmin(const char* number, const char* inviterName, const char* inviter);
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_number;
  std::string m_inviter;
  std::string m_inviterName;
};

// The answer to an administration offer: agree and reject have one text,
// told apart only by the chat's type word.
class CECPChatGroupAdminReply : public CECPChatTextContent {
 public:
  CECPChatGroupAdminReply() = default;
  CECPChatGroupAdminReply(const char* number, const char* inviter);
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_number;
  std::string m_inviter;
};

class CECPChatAgreeGroupAdmin : public CECPChatGroupAdminReply {
 public:
  using CECPChatGroupAdminReply::CECPChatGroupAdminReply;
};

class CECPChatRejectGroupAdmin : public CECPChatGroupAdminReply {
 public:
  using CECPChatGroupAdminReply::CECPChatGroupAdminReply;
};

// "neword": a new online order, with its customer.
class CECPChatNewOrder : public CECPChatTextContent {
 public:
  CECPChatNewOrder() = default;
  void DoEncode(CQVMarkup& xml) override;
  void DoDecode(CQVMarkup& xml) override;

  std::string m_customerNumber;
  std::string m_customerName;
  std::string m_mobile;
  std::string m_station;
  std::string m_room;
  std::string m_orderNumber;
  std::string m_subject;
  uint32_t m_price = 0;   // fen
  uint32_t m_commit = 0;  // seconds since 1970-01-01 UTC
};
