// The chat client's events: their ids, the records that carry them and the
// sink interface a host implements to receive them.
//
// Records use native layouts (the client field is a native pointer). Every
// text buffer holds at most its size less one byte and always ends with a
// zero byte. A record lives on the control thread's stack while the callback
// or sink runs: a host that keeps one copies `size` bytes.
#pragma once

#include <stdint.h>

class IEClient;

enum ECEVENTID : uint32_t {
  EC_EVENT_NONE = 0,
  EC_EVENT_CONNECT = 1,
  EC_EVENT_DISCONNECT = 2,
  EC_EVENT_REGISTER_ANS = 3,
  EC_EVENT_GET_USER_ANS = 4,
  EC_EVENT_SET_USER_ANS = 5,
  EC_EVENT_SEARCH_USER_ANS = 6,
  EC_EVENT_LOGIN_ANS = 7,
  EC_EVENT_LOGOUT_ANS = 8,
  EC_EVENT_FORCE_LOGOUT = 9,
  EC_EVENT_CHANGE_STATUS_ANS = 10,
  EC_EVENT_ADD_CONTACT_ANS = 11,
  EC_EVENT_ADD_CONTACT_REQ = 12,
  EC_EVENT_REPLY_ADD_CONTACT_ANS = 13,
  EC_EVENT_BECOME_CONTACT_NOTIFY = 14,
  EC_EVENT_REFUSE_ADD_CONTACT_NOTIFY = 15,
  EC_EVENT_REMOVE_CONTACT_ANS = 16,
  EC_EVENT_LIST_CONTACT_ANS = 17,
  EC_EVENT_CONTACT_INFO_NOTIFY = 18,
  EC_EVENT_TEXT_MESSAGE = 19,
  EC_EVENT_FILE_MESSAGE = 20,
  EC_EVENT_SYSTEM_MESSAGE = 21,
  EC_EVENT_CUSTOM_MESSAGE = 22,
  EC_EVENT_CHAT_RECEIPT = 23,
  EC_EVENT_LIST_OFFLINE_CHAT_ANS = 24,
  EC_EVENT_ADD_GROUP_ANS = 25,
  EC_EVENT_GET_GROUP_ANS = 26,
  EC_EVENT_SET_GROUP_ANS = 27,
  EC_EVENT_GROUP_CHANGE_NOTIFY = 28,
  EC_EVENT_LIST_GROUP_ANS = 29,
  EC_EVENT_LIST_GROUP_MEMBERS_ANS = 30,
  EC_EVENT_JOIN_GROUP_ANS = 31,
  EC_EVENT_JOIN_GROUP_NOTIFY = 32,
  EC_EVENT_QUIT_GROUP_ANS = 33,
  EC_EVENT_QUIT_GROUP_NOTIFY = 34,
  EC_EVENT_GIVE_GROUP_ADMIN = 35,
  EC_EVENT_ADD_GROUP_MEMBER_ANS = 36,
  EC_EVENT_ADD_GROUP_MEMBERS = 37,
  EC_EVENT_REMOVE_GROUP_MEMBER_ANS = 38,
  EC_EVENT_REMOVE_GROUP_MEMBERS = 39,
  EC_EVENT_CREATE_CALL_ANS = 40,
  EC_EVENT_INVITE_CALL_REQ = 41,
  EC_EVENT_END_CALL_NOTIFY = 42,
  EC_EVENT_ACD_LOGIN_ANS = 43,
  EC_EVENT_ACD_LOGOUT_NOTIFY = 44,
  EC_EVENT_ACD_STATUS_NOTIFY = 45,
  EC_EVENT_ACD_CALL_AGENT_ANSWER = 46,
  EC_EVENT_ACD_ACCEPT_CALL_REQ = 47,
  EC_EVENT_ACD_ACCEPT_CALL_NOTIFY = 48,
  EC_EVENT_ACD_CALL_CONNECT_NOTIFY = 49,
  EC_EVENT_ACD_END_CALL_NOTIFY = 50,
  EC_EVENT_NEW_ORDER = 51,
};
constexpr uint32_t EC_EVENT_MAX = EC_EVENT_NEW_ORDER;

// The header of every record, and the whole record of the connect and
// disconnect events.
struct tagECEVENT {
  uint32_t size;  // the whole record's size
  IEClient* client;
  uint32_t event;
  uint32_t code;  // 0 success; the server's code for answers
  char text[128];
};

struct tagECREGISTERANS : tagECEVENT {
  char user[64];
  char number[32];
  char user2[64];  // the GUID again, when filled from an answer
};

struct tagECLOGINANS : tagECEVENT {
  char number[32];
  char user[64];
  char mobile[16];
  char email[256];
  char name[32];
  uint32_t status;  // the client's log-in status value after the answer
};

typedef tagECEVENT tagECLOGOUTANS;
typedef tagECEVENT tagECFORCELOGOUTNOTIFY;
typedef tagECEVENT tagECACDLOGOUTNOTIFY;
typedef tagECEVENT tagECACDCALLAGENTANS;

struct tagECUSERINFO : tagECEVENT {
  char number[32];
  char user[64];
  uint32_t mask;        // which of the fields below carry values
  uint8_t status;       // 0x10
  uint8_t attribute;    // 0x08
  char name[32];        // 0x01
  char mobile[16];      // 0x02
  char email[256];      // 0x04
  char extraA[16];      // 0x20
  char extraB[256];     // 0x40
  char extraC[31];      // 0x80
  uint8_t reserved[3];  // always 0
};

struct tagECLISTANS : tagECEVENT {
  uint32_t total;
  uint32_t offset;
  uint32_t count;
  char list[8192];
};
typedef tagECLISTANS tagECSEARCHUSERANS;
typedef tagECLISTANS tagECLISTCONTACTANS;
typedef tagECLISTANS tagECLISTGROUPANS;

struct tagECLISTGROUPMEMBERSANS : tagECEVENT {
  char group[32];
  uint32_t total;
  uint32_t offset;
  uint32_t count;
  char list[8192];
};

struct tagECCONTACTANS : tagECEVENT {
  char number[32];
  char name[32];  // the "becn" notice only
};

struct tagECADDCONTACTREQ : tagECEVENT {
  char number[32];
  char name[32];
  char message[128];
};
typedef tagECADDCONTACTREQ tagECREFUSEADDCONTACT;

// The part every received chat shares.
struct tagECCHATMSG : tagECEVENT {
  char guid[64];
  char sender[32];
  char receiver[32];      // a chat number or a group number
  uint32_t receiverKind;  // 0 a person, 1 a group
  uint32_t reserved;      // always 0
  uint64_t sendTime;      // seconds since 1970
};

struct tagECTEXTMSG : tagECCHATMSG {
  char content[7464];
};

struct tagECFILEMSG : tagECCHATMSG {
  char fileType[16];
  char fileName[256];
  char url[256];
  char thumbUrl[256];
  char title[128];
  uint64_t fileSize;
  uint32_t duration;
  char fileId[64];
  char provider[32];
  uint16_t dataLength;
  uint8_t data[6002];
};

struct tagECSYSMSG : tagECCHATMSG {
  uint32_t level;
  uint32_t sysCode;
  char content[8192];
};

struct tagECCUSTOMMSG : tagECCHATMSG {
  char customType[16];
  char content[7464];
  uint32_t dataLength;
  uint8_t data[7468];
};

struct tagECCHATRECEIPT : tagECEVENT {
  char guid[64];
};

struct tagECLISTOFFLINECHATANS : tagECEVENT {
  uint32_t total;
  uint32_t offset;
  uint32_t count;
};

struct tagECGROUPINFO : tagECEVENT {
  uint32_t mask;  // 0x1 name, 0x2 board, 0x4 admin, 0x8 member nick
  uint32_t settings;
  char guid[64];
  char number[32];
  char name[32];
  char admin[32];
  char memberNick[32];
  char board[256];
  char operatorNumber[32];
  char operatorName[32];
  char members[8192];
};

struct tagECGIVEGROUPADMIN : tagECEVENT {
  char group[32];
  char name[32];
  char inviter[32];
};

struct tagECCALLANS : tagECEVENT {
  char channel[64];
  char sender[32];
  char receiver[32];
};
typedef tagECCALLANS tagECCREATECALLANS;
typedef tagECCALLANS tagECINVITECALLREQ;

struct tagECENDCALLNOTIFY : tagECEVENT {
  char channel[64];
  char number[32];
};

struct tagECACDLOGINANS : tagECEVENT {
  char group[128];
  uint8_t status;
  uint8_t reserved[3];
  uint32_t value;
};

struct tagECACDSTATUSNOTIFY : tagECEVENT {
  char group[128];
  uint8_t status;
  uint8_t workState;
  uint8_t reserved[2];
  uint32_t value;
};

struct tagECACDACCEPTCALLREQ : tagECEVENT {
  char number[32];
  char name[32];
  char mobile[16];
};

struct tagECACDPARTYNOTIFY : tagECEVENT {
  char number[32];
  char name[32];
};
typedef tagECACDPARTYNOTIFY tagECACDACCEPTCALLNOTIFY;
typedef tagECACDPARTYNOTIFY tagECACDCALLCONNECTNOTIFY;
typedef tagECACDPARTYNOTIFY tagECACDENDCALLNOTIFY;

struct tagECNEWORDERNOTIFY : tagECEVENT {
  char customerName[32];
  char customerNumber[32];
  char customerMobile[16];
  char station[128];
  char room[32];
  char orderNumber[32];
  char subject[256];
  uint32_t price;       // fen
  uint32_t reserved;    // always 0
  uint64_t commitTime;  // seconds since 1970
};

// The host's sink. Every operation's default answers 0; the library ignores
// the result. Slot order is part of the library's face.
class IEClientEvent {
 public:
  virtual uint32_t OnConnect(tagECEVENT*) { return 0; }
  virtual uint32_t OnDisconnect(tagECEVENT*) { return 0; }
  virtual uint32_t OnRegisterAns(tagECREGISTERANS*) { return 0; }
  virtual uint32_t OnGetUserAns(tagECUSERINFO*) { return 0; }
  virtual uint32_t OnSetUserAns(tagECUSERINFO*) { return 0; }
  virtual uint32_t OnSearchUserAns(tagECSEARCHUSERANS*) { return 0; }
  virtual uint32_t OnLoginAns(tagECLOGINANS*) { return 0; }
  virtual uint32_t OnLogoutAns(tagECLOGOUTANS*) { return 0; }
  virtual uint32_t OnForceLogout(tagECFORCELOGOUTNOTIFY*) { return 0; }
  virtual uint32_t OnChangeStatusAns(tagECUSERINFO*) { return 0; }
  virtual uint32_t OnAddContactAns(tagECCONTACTANS*) { return 0; }
  virtual uint32_t OnAddContactReq(tagECADDCONTACTREQ*) { return 0; }
  virtual uint32_t OnReplyAddContactAns(tagECCONTACTANS*) { return 0; }
  virtual uint32_t OnBecomeContactNotify(tagECCONTACTANS*) { return 0; }
  virtual uint32_t OnRefuseAddContactNotify(tagECREFUSEADDCONTACT*) { return 0; }
  virtual uint32_t OnRemoveContactAns(tagECCONTACTANS*) { return 0; }
  virtual uint32_t OnListContactAns(tagECLISTCONTACTANS*) { return 0; }
  virtual uint32_t OnContactInfoNotify(tagECUSERINFO*) { return 0; }
  virtual uint32_t OnTextMessage(tagECTEXTMSG*) { return 0; }
  virtual uint32_t OnFileMessage(tagECFILEMSG*) { return 0; }
  virtual uint32_t OnSystemMessage(tagECSYSMSG*) { return 0; }
  virtual uint32_t OnCustomMessage(tagECCUSTOMMSG*) { return 0; }
  virtual uint32_t OnChatReceipt(tagECCHATRECEIPT*) { return 0; }
  virtual uint32_t OnListOfflineChatAns(tagECLISTOFFLINECHATANS*) { return 0; }
  virtual uint32_t OnAddGroupAns(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnGetGroupAns(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnSetGroupAns(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnGroupChangeNotify(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnJoinGroupAns(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnJoinGroupNotify(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnQuitGroupAns(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnQuitGroupNotify(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnGiveGroupAdmin(tagECGIVEGROUPADMIN*) { return 0; }
  virtual uint32_t OnAddGroupMemberAns(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnAddGroupMembers(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnRemoveGroupMemberAns(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnRemoveGroupMembers(tagECGROUPINFO*) { return 0; }
  virtual uint32_t OnListGroupAns(tagECLISTGROUPANS*) { return 0; }
  virtual uint32_t OnListGroupMembersAns(tagECLISTGROUPMEMBERSANS*) { return 0; }
  virtual uint32_t OnCreateCallAns(tagECCREATECALLANS*) { return 0; }
  virtual uint32_t OnInviteCallReq(tagECINVITECALLREQ*) { return 0; }
  virtual uint32_t OnEndCallNotify(tagECENDCALLNOTIFY*) { return 0; }
  virtual uint32_t OnAcdLoginAns(tagECACDLOGINANS*) { return 0; }
  virtual uint32_t OnAcdLogoutNotify(tagECACDLOGOUTNOTIFY*) { return 0; }
  virtual uint32_t OnAcdStatusNotify(tagECACDSTATUSNOTIFY*) { return 0; }
  virtual uint32_t OnAcdCallAgentAnswer(tagECACDCALLAGENTANS*) { return 0; }
  virtual uint32_t OnAcdAcceptCallReq(tagECACDACCEPTCALLREQ*) { return 0; }
  virtual uint32_t OnAcdAcceptCallNotify(tagECACDACCEPTCALLNOTIFY*) { return 0; }
  virtual uint32_t OnAcdCallConnectNotify(tagECACDCALLCONNECTNOTIFY*) { return 0; }
  virtual uint32_t OnAcdEndCallNotify(tagECACDENDCALLNOTIFY*) { return 0; }
  virtual uint32_t OnNewOrder(tagECNEWORDERNOTIFY*) { return 0; }
};

// The C callback: when set, every event of the client goes to it and not to
// the sink. Its result is ignored.
typedef uint32_t (*ECEventCallback)(tagECEVENT* event);
