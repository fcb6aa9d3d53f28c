// One chat client: a TCP connection to the chat server, a control thread
// that owns all protocol work, a receive task that cuts packets from the
// socket, and a message queue between callers, receive task, timers and the
// control thread. Handlers are looked up in constant tables by log-in state
// and message kind (client_dispatch.cpp).
#pragma once

#include <netinet/in.h>
#include <stdint.h>

#include <atomic>
#include <string>

#include "chat/client/client_event_router.h"
#include "chat/client/client_interface.h"
#include "chat/client/client_messages.h"
#include "runtime/zul_queue.h"
#include "runtime/zul_sys.h"

class CECPacket;
class CECPChat;

// True while the calling thread runs a host's event callback or sink (which
// always runs on a client's control thread): what waits for the library's
// threads must not be called from there.
bool EcInEventCallback();

enum EClientStatus : uint32_t {
  EC_STATUS_OFFLINE = 0,
  EC_STATUS_LOGINING = 1,
  EC_STATUS_ONLINE = 2,
  EC_STATUS_LOGOUTING = 3,
  EC_STATUS_COUNT = 4,
};

// Bits of the client's flags word.
enum : uint32_t {
  EC_FLAG_CTRL_RUNNING = 0x01,
  EC_FLAG_RECV_RUNNING = 0x02,
  EC_FLAG_CONNECTED = 0x04,  // the connect event was raised, a disconnect event is due
  EC_FLAG_AUTO_RECONNECT = 0x08,
  EC_FLAG_CLOSING = 0x10,
  EC_FLAG_LOGGED_IN = 0x20,
  EC_FLAG_ACD_LOGGED_IN = 0x100,
};

// Rows of the timer table (client_timers.cpp).
enum ECTIMERINDEX : uint32_t {
  EC_TIMER_REGISTER = 0,
  EC_TIMER_LOGIN = 1,
  EC_TIMER_LOGOUT = 2,
  EC_TIMER_RECONNECT = 3,
  EC_TIMER_METHOD = 4,
  EC_TIMER_KEEPALIVE = 5,
  EC_TIMER_COUNT = 6,
};

class CEClient : public IEClient {
 public:
  CEClient(uint32_t index, const char* name, IEClientEvent* sink);
  virtual ~CEClient();
  CEClient(const CEClient&) = delete;
  CEClient& operator=(const CEClient&) = delete;

  // IEClient, in slot order.
  uint32_t SetDeviceName(const char* name) override;
  uint32_t SetDeviceMac(const char* mac) override;
  uint32_t SetOSType(const char* osType) override;
  const char* GetAppid() override;
  uint32_t SetAppid(const char* appid) override;
  uint32_t SetBusiness(const char* business) override;
  uint32_t SetServerAddress(const char* address, uint16_t port) override;
  uint32_t CreateId(char* buffer, uint32_t length) override;
  uint32_t Open() override;
  uint32_t Close() override;
  void SetEventHandler(IEClientEvent* sink) override;
  uint32_t SetEventCallback(ECEventCallback callback) override;
  void* GetUserData() override;
  uint32_t SetUserData(void* userData) override;
  uint32_t Register(tagECREGISTERREQ* request) override;
  uint32_t GetAccount(const char* user, uint32_t mask) override;
  uint32_t SetAccount(tagECSETUSERREQ* request) override;
  uint32_t SearchAccount(const char* text, uint32_t first, uint32_t offset) override;
  uint32_t Login(const char* number, const char* mobile, const char* email, const char* password) override;
  uint32_t Logout() override;
  uint32_t ChangeStatus(uint32_t status) override;
  uint32_t AddContact(const char* number, const char* text) override;
  uint32_t ReplyAddContact(const char* number, uint32_t accept, const char* reason) override;
  uint32_t RemoveContact(const char* number, const char* text) override;
  uint32_t ListContact(uint32_t first, uint32_t offset) override;
  uint32_t SendTextMessage(const char* guid, const char* receiver, const char* text, uint8_t option) override;
  uint32_t SendFileMessage(tagECSENDFILEMSG* message) override;
  uint32_t SendCustomMessage(tagECSENDCUSTOMMSG* message) override;
  uint32_t ListOfflineChats(uint32_t first, uint32_t offset) override;
  uint32_t AddGroup(const char* text1, const char* text2, const char* members) override;
  uint32_t GetGroup(const char* group, uint32_t mask) override;
  uint32_t SetGroup(tagECSETGROUPREQ* request) override;
  uint32_t ListGroup(uint32_t first, uint32_t offset) override;
  uint32_t QuitGroup(const char* group, const char* text2, const char* text3) override;
  uint32_t GiveGroupAdmin(const char* group, const char* user) override;
  uint32_t AcceptGroupAdmin(const char* group, const char* user) override;
  uint32_t RejectGroupAdmin(const char* group, const char* user, const char* reason) override;
  uint32_t ListGroupMembers(const char* group, uint32_t first, uint32_t offset) override;
  uint32_t AddGroupMembers(const char* group, const char* members) override;
  uint32_t RemoveGroupMembers(const char* group, const char* members) override;
  uint32_t SendGroupTextMessage(const char* guid, const char* group, const char* text) override;
  uint32_t SendGroupFileMessage(tagECSENDFILEMSG* message) override;
  uint32_t CreateCall(const char* receiver) override;
  uint32_t LeaveCall(const char* channel, const char* receiver) override;
  uint32_t AcdLogin(const char* group, uint8_t status) override;
  uint32_t AcdLogout() override;
  uint32_t AcdChangeStatus(const char* group, uint8_t status) override;
  uint32_t AcdCallAgent(const char* group) override;
  uint32_t AcdAcceptCall() override;
  uint32_t AcdRejectCall(const char* reason) override;
  uint32_t AcdEndCall() override;

  uint32_t GetIndex() const { return m_index; }
  const std::string& GetName() const { return m_name; }
  uint32_t GetStatus() const { return m_status.load(); }
  uint32_t GetFlags() const { return m_flags.load(); }
  // True on the client's own control thread (from an event).
  bool OnControlThread() const;

  typedef void (CEClient::*MSG_HANDLER)(CZulMsg* block);
  typedef void (CEClient::*PACKET_HANDLER)(const _ECPACKET* packet);
  // A received chat's content; receiverKind 0 a person, 1 a group.
  typedef void (CEClient::*CONTENT_HANDLER)(CECPChat& chat, uint32_t receiverKind);

 private:
  friend struct CEClientTables;

  // Queue a message for the control thread: 0, 6 when it does not fit a
  // block ("message too large"), 8 when no block is free ("message queue full").
  uint32_t PostMsg(const CECMsg& msg);
  // Started (control thread running) and in that state, else 7 with its log line.
  uint32_t CheckState(const char* function, uint32_t status);

  // Opening and closing (chat_client.cpp).
  uint32_t StartControlThread();
  uint32_t StopControlThread();
  static void CtrlThreadProc(void* arg);
  void CtrlRun();

  // Connection (client_connection.cpp).
  uint32_t CtrlConnect();
  uint32_t CtrlDisconnect();
  // Closes the socket and stops the receive task without a disconnect event.
  void CtrlDropConnection();
  uint32_t CtrlSend(CECPacket& packet);
  uint32_t StartRecvThread();
  void StopRecvThread();
  static void RecvThreadProc(void* arg);
  void RecvRun();
  // Waits for a free block (or the stop request) and queues one packet.
  bool PostRecvPacket(const uint8_t* data, uint32_t length);

  // Events (client_raise_event.cpp).
  void RaiseEvent(uint32_t id, tagECEVENT* record, uint32_t size);
  void RaiseConnectionEvent(uint32_t id);

  // Timers (client_timers.cpp).
  void CtrlInitTimer();
  void CtrlCloseTimer();
  void CtrlStartTimer(uint32_t index);
  void CtrlStopTimer(uint32_t index);
  static int OnTimerExpired(int id, struct zul_timer_record* item, void* user);

  // Log-in layer (client_login.cpp, client_logout.cpp, client_keepalive.cpp).
  void SendLoginRequest();
  void SendRegisterRequest();
  void RaiseLoginAns(uint32_t code, const char* text, const char* user);
  void RaiseRegisterAns(uint32_t code, const char* text);
  // A redirect answer: true when it was one (and was followed).
  bool FollowRedirect(const _ECPACKET* packet, bool isRegister);

  // Dispatch-table handlers.
  void OnInvalidStatus(CZulMsg* block);
  void offline_exitRecv(CZulMsg* block);
  void online_exitRecv(CZulMsg* block);
  void offline_onTimer(CZulMsg* block);
  void logining_onTimer(CZulMsg* block);
  void online_onTimer(CZulMsg* block);
  void logouting_onTimer(CZulMsg* block);
  void offline_register(CZulMsg* block);
  uint32_t offline_register2();
  void offline_loginReq(CZulMsg* block);
  void offline_relogin();
  void logining_recvPacket(CZulMsg* block);
  void online_recvPacket(CZulMsg* block);
  void logouting_recvPacket(CZulMsg* block);
  void online_logoutReq(CZulMsg* block);
  void online_changeStatus(CZulMsg* block);
  void online_keepAlive();
  void logining_onLoginAns(const _ECPACKET* packet);
  void logining_onRegisterAns(const _ECPACKET* packet);

  // Online packet handlers.
  void online_onKeepAliveAns(const _ECPACKET* packet);
  void online_onForceLogoutNotify(const _ECPACKET* packet);
  void online_onChangeStatusRes(const _ECPACKET* packet);

  // Chats (client_chat_send.cpp, client_chat_receive.cpp).
  uint32_t QueueText(uint32_t kind, const char* function, const char* guid, const char* receiver,
                     const char* text, uint8_t option);
  uint32_t QueueFile(uint32_t kind, const char* function, const tagECSENDFILEMSG* message);
  void SendChat(CZulMsg* block, bool group);
  void online_chat(CZulMsg* block);
  void online_groupChat(CZulMsg* block);
  void online_listOfflineChats(CZulMsg* block);
  void CtrlSendChatReceipt(uint32_t sequence, const std::string& guid);
  void online_onChat(const _ECPACKET* packet);
  void online_onGroupChat(const _ECPACKET* packet);
  void online_onChatReceipt(const _ECPACKET* packet);
  void online_onListOfflineChatAns(const _ECPACKET* packet);
  void OnRecvUserChatText(CECPChat& chat, uint32_t receiverKind);
  void OnRecvUserChatFile(CECPChat& chat, uint32_t receiverKind);
  void OnRecvUserChatSystem(CECPChat& chat, uint32_t receiverKind);
  void OnRecvUserChatCustom(CECPChat& chat, uint32_t receiverKind);
  void OnRecvNewOrder(CECPChat& chat, uint32_t receiverKind);

  // Accounts and contacts (client_account_requests.cpp, client_contact_requests.cpp).
  void online_getUser(CZulMsg* block);
  void online_setUser(CZulMsg* block);
  void online_searchUser(CZulMsg* block);
  void online_onGetUserAns(const _ECPACKET* packet);
  void online_onSetUserAns(const _ECPACKET* packet);
  void online_onSearchUserAns(const _ECPACKET* packet);
  void online_onContactInfoNotify(const _ECPACKET* packet);
  void online_addContact(CZulMsg* block);
  void online_replyAddContact(CZulMsg* block);
  void online_removeContact(CZulMsg* block);
  void online_listContact(CZulMsg* block);
  void online_onAddContactAns(const _ECPACKET* packet);
  void online_onReplyAddContactAns(const _ECPACKET* packet);
  void online_onRemoveContactAns(const _ECPACKET* packet);
  void online_onListContactAns(const _ECPACKET* packet);
  void OnRecvAddContactReq(CECPChat& chat, uint32_t receiverKind);
  void OnRecvBecomeContact(CECPChat& chat, uint32_t receiverKind);
  void OnRecvRefuseAddContact(CECPChat& chat, uint32_t receiverKind);

  // Groups (client_group_requests.cpp, client_group_notices.cpp).
  uint32_t QueueMembers(uint32_t kind, const char* function, const char* group, const char* members);
  void SendGroupAdminReply(CZulMsg* block, bool accept);
  void online_addGroup(CZulMsg* block);
  void online_getGroup(CZulMsg* block);
  void online_setGroup(CZulMsg* block);
  void online_listGroup(CZulMsg* block);
  void online_listGroupMembers(CZulMsg* block);
  void online_quitGroup(CZulMsg* block);
  void online_giveGroupAdmin(CZulMsg* block);
  void online_acceptGroupAdmin(CZulMsg* block);
  void online_rejectGroupAdmin(CZulMsg* block);
  void online_addGroupMember(CZulMsg* block);
  void online_removeGroupMember(CZulMsg* block);
  void online_onAddGroupAns(const _ECPACKET* packet);
  void online_onDeleteGroupAns(const _ECPACKET* packet);
  void online_onGetGroupAns(const _ECPACKET* packet);
  void online_onSetGroupAns(const _ECPACKET* packet);
  void online_onGiveGroupAdminAns(const _ECPACKET* packet);
  void online_onReplyBecomeGroupAdminAns(const _ECPACKET* packet);
  void online_onListGroupAns(const _ECPACKET* packet);
  void online_onListGroupMembersAns(const _ECPACKET* packet);
  void online_onJoinGroupAns(const _ECPACKET* packet);
  void online_onQuitGroupAns(const _ECPACKET* packet);
  void online_onAddGroupMemberAns(const _ECPACKET* packet);
  void online_onRemoveGroupMemberAns(const _ECPACKET* packet);
  void OnRecvGroupChanged(CECPChat& chat, uint32_t receiverKind);
  void OnRecvJoinGroupNotify(CECPChat& chat, uint32_t receiverKind);
  void OnRecvQuitGroupNotify(CECPChat& chat, uint32_t receiverKind);
  void OnRecvGiveGroupAdmin(CECPChat& chat, uint32_t receiverKind);
  void OnRecvGroupMemberChanged(CECPChat& chat, uint32_t receiverKind);

  // Calls and the call centre (client_call_requests.cpp, client_acd_requests.cpp).
  void online_createCall(CZulMsg* block);
  void online_leaveCall(CZulMsg* block);
  void online_onCreateCallAns(const _ECPACKET* packet);
  void online_onInviteCallReq(const _ECPACKET* packet);
  void online_onEndCallNotify(const _ECPACKET* packet);
  void CtrlAcdRejectCall(uint32_t sequence, uint32_t code, const std::string& reason,
                         const std::string& number);
  void SendAcdAcceptCallAnswer(uint32_t code, const std::string& text);
  void online_acdLogin(CZulMsg* block);
  void online_acdLogout(CZulMsg* block);
  void online_acdChangeStatus(CZulMsg* block);
  void online_acdCallAgent(CZulMsg* block);
  void online_acdAcceptCall(CZulMsg* block);
  void online_acdRejectCall(CZulMsg* block);
  void online_acdEndCall(CZulMsg* block);
  void online_onAcdLoginAns(const _ECPACKET* packet);
  void online_onAcdLogoutNotify(const _ECPACKET* packet);
  void online_onAcdStatusNotify(const _ECPACKET* packet);
  void online_onAcdCallAgentAnswer(const _ECPACKET* packet);
  void online_onAcdAcceptCallReq(const _ECPACKET* packet);
  void online_onAcdCallConnectNotify(const _ECPACKET* packet);
  void online_onAcdAcceptCallNotify(const _ECPACKET* packet);
  void online_onAcdEndCallNotify(const _ECPACKET* packet);

  // Fields, in the client's order.
  uint32_t m_index;
  std::string m_name;
  std::atomic<uint32_t> m_flags{EC_FLAG_AUTO_RECONNECT};
  std::string m_deviceName;
  std::string m_deviceMac;
  std::string m_osType;
  std::string m_appid;
  std::string m_business;
  std::string m_user;  // user GUID
  std::string m_number;
  std::string m_mobile;
  std::string m_email;
  std::string m_nickName;
  std::string m_password;  // never logged
  // The rest of the own profile, kept from get-user answers about the own user.
  std::string m_extraA;
  std::string m_extraB;
  std::string m_extraC;
  uint8_t m_userAttribute = 0;
  uint8_t m_presence = 0;
  std::atomic<uint32_t> m_status{EC_STATUS_OFFLINE};
  uint32_t m_loginStatus = 1;
  std::string m_acdGroup;
  uint32_t m_acdStatus = 1;
  uint32_t m_acdWorkState = 0;
  // The current call-centre call: the customer's side and the agent's.
  std::string m_callerNumber;
  std::string m_callerName;
  std::string m_callerMobile;
  std::string m_agentNumber;
  std::string m_agentName;
  uint16_t m_localPort = 0;
  std::string m_localAddress = "0.0.0.0";
  sockaddr_in m_localAddr = {};
  std::atomic<zul_socket_t> m_socket{ZUL_INVALID_SOCKET};
  uint16_t m_serverPort = 9876;
  std::string m_serverAddress = "127.0.0.1";
  sockaddr_in m_serverAddr = {};
  CEClientEvent m_event;
  ECEventCallback m_pfnCallback = nullptr;
  void* m_pUserData = nullptr;
  zul_thread_t m_ctrlThread = 0;
  CZulMsgQueue m_queue;
  zul_sem_t m_startSignal = nullptr;
  uint32_t m_counter = 1;
  CECMsgRegisterReq m_registerReq;
  zul_thread_t m_recvThread = 0;
  std::atomic<uint32_t> m_recvStop{0};

  // Beside the design's fields: the ends of the two threads (they are not
  // joinable), the control thread's id for the self-close check, the timer
  // ids and the unanswered keep-alives.
  zul_sem_t m_ctrlDone = nullptr;
  zul_sem_t m_recvDone = nullptr;
  std::atomic<DWORD> m_ctrlThreadId{0};
  int m_timerIds[EC_TIMER_COUNT] = {};
  uint32_t m_unansweredKeepAlives = 0;
};
