// The chat client library's face: result codes, the client interface, the
// client manager and the records callers fill for requests.
#pragma once

#include <stdint.h>

#include "chat/client/client_events.h"

// Result codes of the chat client library.
enum : uint32_t {
  EC_OK = 0,
  EC_ERR_EXIST = 2,         // a client with that name already exists
  EC_ERR_ALREADY_OPEN = 3,  // the client is already open
  EC_ERR_INVALID_ARG = 6,   // invalid argument; also a message too large for a queue block
  EC_ERR_STATE = 7,         // not started, wrong log-in state, or control thread running
  EC_ERR_QUEUE = 8,         // the message queue could not be made; also no free block
  EC_ERR_THREAD = 9,        // a thread could not be started
  EC_ERR_SOCKET_INIT = 10,  // the socket library could not be started
  EC_ERR_SOCKET = 13,       // socket creation failed
  EC_ERR_BIND = 14,         // binding the local address failed
  EC_ERR_CONNECT = 15,      // connecting to the server failed
  EC_ERR_TIMEOUT = 10025,   // register or log-in answer missing (event records only)
};

// Register: the caller's account data. With mask 0, Register sets the bits of
// the non-empty nick name (0x1), mobile (0x2) and e-mail (0x4).
struct tagECREGISTERREQ {
  const char* pszUser;
  const char* pszText2;
  const char* pszText3;
  uint8_t kind;
  uint8_t sex;  // sent when mask bit 0x08 is set
  uint32_t mask;
  const char* pszNickName;  // 0x01
  const char* pszMobile;    // 0x02
  const char* pszEmail;     // 0x04
  const char* pszExtraA;    // 0x20
};

struct tagECSETUSERREQ {
  const char* pszUser;
  uint32_t mask;
  const char* pszNickName;  // 0x01
  const char* pszMobile;    // 0x02
  const char* pszEmail;     // 0x04
};

struct tagECSENDFILEMSG {
  const char* pszGuid;
  uint32_t reserved1;
  const char* pszReceiver;  // a group number for group sends
  uint32_t reserved2[3];
  const char* pszFileType;  // "image", "audio", "video" or "file"
  const char* pszFileName;
  const char* pszUrl;
  const char* pszThumbUrl;
  const char* pszTitle;
  uint32_t reserved3;
  uint64_t fileSize;
  uint32_t duration;
  const char* pszFileId;
  const char* pszProvider;
  uint16_t dataLength;
  const uint8_t* pData;
};

struct tagECSENDCUSTOMMSG {
  const char* pszGuid;
  uint32_t reserved1;
  const char* pszReceiver;
  uint32_t reserved2[3];
  const char* pszMimeType;
  const char* pszCustomType;
  const char* pszContent;
  uint16_t dataLength;
  const uint8_t* pData;
};

struct tagECSETGROUPREQ {
  const char* pszGroup;
  uint32_t mask;
  uint32_t settings;
  const char* pszName;        // 0x1
  const char* pszBoard;       // 0x2
  const char* pszAdmin;       // 0x4
  const char* pszMemberNick;  // 0x8
};

// One chat client: a connection to the chat server with its own control
// thread. Requests only queue a message; results arrive as events. A pure
// interface: slot order is part of the library's face.
class IEClient {
 public:
  virtual uint32_t SetDeviceName(const char* name) = 0;
  virtual uint32_t SetDeviceMac(const char* mac) = 0;
  virtual uint32_t SetOSType(const char* osType) = 0;
  virtual const char* GetAppid() = 0;
  virtual uint32_t SetAppid(const char* appid) = 0;
  virtual uint32_t SetBusiness(const char* business) = 0;
  virtual uint32_t SetServerAddress(const char* address, uint16_t port) = 0;
  virtual uint32_t CreateId(char* buffer, uint32_t length) = 0;
  virtual uint32_t Open() = 0;
  virtual uint32_t Close() = 0;
  virtual void SetEventHandler(IEClientEvent* sink) = 0;
  virtual uint32_t SetEventCallback(ECEventCallback callback) = 0;
  virtual void* GetUserData() = 0;
  virtual uint32_t SetUserData(void* userData) = 0;
  virtual uint32_t Register(tagECREGISTERREQ* request) = 0;
  virtual uint32_t GetAccount(const char* user, uint32_t mask) = 0;
  virtual uint32_t SetAccount(tagECSETUSERREQ* request) = 0;
  virtual uint32_t SearchAccount(const char* text, uint32_t first, uint32_t offset) = 0;
  virtual uint32_t Login(const char* number, const char* mobile, const char* email, const char* password) = 0;
  virtual uint32_t Logout() = 0;
  virtual uint32_t ChangeStatus(uint32_t status) = 0;
  virtual uint32_t AddContact(const char* number, const char* text) = 0;
  virtual uint32_t ReplyAddContact(const char* number, uint32_t accept, const char* reason) = 0;
  virtual uint32_t RemoveContact(const char* number, const char* text) = 0;
  virtual uint32_t ListContact(uint32_t first, uint32_t offset) = 0;
  virtual uint32_t SendTextMessage(const char* guid, const char* receiver, const char* text,
                                   uint8_t option) = 0;
  virtual uint32_t SendFileMessage(tagECSENDFILEMSG* message) = 0;
  virtual uint32_t SendCustomMessage(tagECSENDCUSTOMMSG* message) = 0;
  virtual uint32_t ListOfflineChats(uint32_t first, uint32_t offset) = 0;
  virtual uint32_t AddGroup(const char* text1, const char* text2, const char* members) = 0;
  virtual uint32_t GetGroup(const char* group, uint32_t mask) = 0;
  virtual uint32_t SetGroup(tagECSETGROUPREQ* request) = 0;
  virtual uint32_t ListGroup(uint32_t first, uint32_t offset) = 0;
  virtual uint32_t QuitGroup(const char* group, const char* text2, const char* text3) = 0;
  virtual uint32_t GiveGroupAdmin(const char* group, const char* user) = 0;
  virtual uint32_t AcceptGroupAdmin(const char* group, const char* user) = 0;
  virtual uint32_t RejectGroupAdmin(const char* group, const char* user, const char* reason) = 0;
  virtual uint32_t ListGroupMembers(const char* group, uint32_t first, uint32_t offset) = 0;
  virtual uint32_t AddGroupMembers(const char* group, const char* members) = 0;
  virtual uint32_t RemoveGroupMembers(const char* group, const char* members) = 0;
  virtual uint32_t SendGroupTextMessage(const char* guid, const char* group, const char* text) = 0;
  virtual uint32_t SendGroupFileMessage(tagECSENDFILEMSG* message) = 0;
  virtual uint32_t CreateCall(const char* receiver) = 0;
  virtual uint32_t LeaveCall(const char* channel, const char* receiver) = 0;
  virtual uint32_t AcdLogin(const char* group, uint8_t status) = 0;
  virtual uint32_t AcdLogout() = 0;
  virtual uint32_t AcdChangeStatus(const char* group, uint8_t status) = 0;
  virtual uint32_t AcdCallAgent(const char* group) = 0;
  virtual uint32_t AcdAcceptCall() = 0;
  virtual uint32_t AcdRejectCall(const char* reason) = 0;
  virtual uint32_t AcdEndCall() = 0;

 protected:
  ~IEClient() = default;
};

// The process-wide registry of named clients.
class IEClientManager {
 public:
  virtual uint32_t CreateClient(const char* name, IEClientEvent* sink, IEClient** client) = 0;
  virtual uint32_t DestroyClient(IEClient* client) = 0;

  // The manager, created and started on first use.
  static IEClientManager* GetInstance();

 protected:
  ~IEClientManager() = default;
};
