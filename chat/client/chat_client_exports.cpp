// The flat functions: the manager's set-up, and each client operation with a
// null client refused with 6.
#include "chat/client/chat_client_exports.h"

#include <string.h>

#include "chat/client/chat_client.h"
#include "chat/client/client_event_router.h"
#include "chat/client/client_log.h"
#include "chat/client/client_manager.h"

// Gives callers plain functions over two kinds of object: the one manager, which holds the
// defaults and creates and destroys clients, and the client handle, which takes the rest. Most
// client functions pass their arguments on untouched through EC_FORWARD, so checks on anything but
// the handle are left to the client's method. The macro names its client argument twice, so give
// it a plain variable, not an expression with side effects. With a null client the call and its
// arguments are not evaluated. The 6u keeps both arms unsigned, matching the uint32_t the
// operations return.
#define EC_FORWARD(client, call) ((client) != nullptr ? (client)->call : 6u)

uint32_t ECInit() { return CEClientManager::GetInstance()->Startup(); }

// A refused cleanup returns before the manager is touched, so its clients stay as they were and
// the host can call again from outside the callback.
uint32_t ECCleanup() {
  // Cleaning up closes every client and waits for its control thread: from an
  // event that thread would wait for itself.
  if (EcInEventCallback()) {
    EC_LOG('e', "CEClientManager", nullptr, "ECCleanup", "cleanup called in event callback");
    return EC_ERR_STATE;
  }
  // Nothing is taken from Cleanup here, so the 0 below says that it ran, not how it went.
  CEClientManager::GetInstance()->Cleanup();
  return 0;
}

// The caller's pointer is set to null before the manager runs, so a creation that fails without
// writing to it leaves null there, not an old handle.
uint32_t ECCreateClient(const char* name, IEClientEvent* sink, IEClient** client) {
  if (client == nullptr) return 6;
  *client = nullptr;
  return CEClientManager::GetInstance()->CreateClient(name, sink, client);
}

// Goes to the manager and not through EC_FORWARD, so a null client is passed on as it is and the
// result is the manager's own.
uint32_t ECDestroyClient(IEClient* client) { return CEClientManager::GetInstance()->DestroyClient(client); }

// The 0 is fixed: this and the other two default setters report nothing about the value they were
// given.
uint32_t ECSetDefaultDeviceName(const char* name) {
  CEClientManager::GetInstance()->SetDefaultDeviceName(name);
  return 0;
}

uint32_t ECSetDefaultDeviceMac(const char* mac) {
  CEClientManager::GetInstance()->SetDefaultDeviceMac(mac);
  return 0;
}

uint32_t ECSetDefaultOSType(const char* osType) {
  CEClientManager::GetInstance()->SetDefaultOSType(osType);
  return 0;
}

// Filters go straight to the zul log functions, without the manager.
uint32_t ECSetLogFilter(ZUL_LOG_FILTER filter) {
  zul_log_add_filter(filter);
  return 0;
}

uint32_t ECRemoveLogFilter(ZUL_LOG_FILTER filter) {
  zul_log_remove_filter(filter);
  return 0;
}

// The router is built around the sink for this one event and is gone when the call returns.
// Neither pointer is checked here.
uint32_t ECDispatchEvent(tagECEVENT* event, IEClientEvent* sink) {
  CEClientEvent router(sink);
  return router.ProcessEvent(event);
}

uint32_t ECOpen(IEClient* client) { return EC_FORWARD(client, Open()); }
uint32_t ECClose(IEClient* client) { return EC_FORWARD(client, Close()); }
uint32_t ECSetDevicName(IEClient* client, const char* name) {
  return EC_FORWARD(client, SetDeviceName(name));
}
uint32_t ECSetDeviceMac(IEClient* client, const char* mac) { return EC_FORWARD(client, SetDeviceMac(mac)); }
uint32_t ECSetOSType(IEClient* client, const char* osType) { return EC_FORWARD(client, SetOSType(osType)); }

// Bounded copy: with the appid "abcdef" and length 4, copied is 3, the buffer gets "abc" and its
// terminator, and 6 is returned. With length 7 all six characters and the terminator fit, and the
// result is 0. Length 6 still cuts, because the terminator needs a byte.
uint32_t ECGetAppid(IEClient* client, char* buffer, uint32_t length) {
  if (client == nullptr) return 6;
  // Has to come before the copy: with length 0, length - 1 would wrap round to the largest
  // uint32_t and the copy would run past the buffer.
  if (buffer == nullptr || length == 0) return 0;
  // strlen reads this at once, so GetAppid has to return a terminated string and not null.
  const char* appid = client->GetAppid();
  const size_t size = strlen(appid);
  // Always terminated; a cut appid is reported.
  const size_t copied = size < length ? size : length - 1;
  memcpy(buffer, appid, copied);
  buffer[copied] = '\0';
  // The same 6 also stands for a null client, so only a caller that knows its handle is set can
  // read it as a cut appid.
  return copied < size ? 6 : 0;
}

uint32_t ECSetBusiness(IEClient* client, const char* business) {
  return EC_FORWARD(client, SetBusiness(business));
}

uint32_t ECSetServerAddress(IEClient* client, const char* address, uint16_t port) {
  return EC_FORWARD(client, SetServerAddress(address, port));
}

uint32_t ECCreateId(IEClient* client, char* buffer, uint32_t length) {
  return EC_FORWARD(client, CreateId(buffer, length));
}

uint32_t ECSetEventCallback(IEClient* client, ECEventCallback callback) {
  return EC_FORWARD(client, SetEventCallback(callback));
}

// Written out because EC_FORWARD would yield a number where a pointer is returned.
void* ECGetUserData(IEClient* client) { return client != nullptr ? client->GetUserData() : nullptr; }
uint32_t ECSetUserData(IEClient* client, void* userData) { return EC_FORWARD(client, SetUserData(userData)); }

uint32_t ECRegister(IEClient* client, tagECREGISTERREQ* request) {
  return EC_FORWARD(client, Register(request));
}

// The account does not come back through this call: the operation posts a message, and the answer
// is raised later as EC_EVENT_GET_USER_ANS.
uint32_t ECGetAccount(IEClient* client, const char* user, uint32_t mask) {
  return EC_FORWARD(client, GetAccount(user, mask));
}

// A 6 has two sources here: a null client, refused at once, and a null request, which SetAccount
// refuses only after its online check has passed.
uint32_t ECSetAccount(IEClient* client, tagECSETUSERREQ* request) {
  return EC_FORWARD(client, SetAccount(request));
}

uint32_t ECSearchAccount(IEClient* client, const char* text, uint32_t first, uint32_t offset) {
  return EC_FORWARD(client, SearchAccount(text, first, offset));
}

uint32_t ECLogin(IEClient* client, const char* number, const char* mobile, const char* email,
                 const char* password) {
  return EC_FORWARD(client, Login(number, mobile, email, password));
}

uint32_t ECLogout(IEClient* client) { return EC_FORWARD(client, Logout()); }
uint32_t ECChangeStatus(IEClient* client, uint32_t status) {
  return EC_FORWARD(client, ChangeStatus(status));
}

uint32_t ECAddContact(IEClient* client, const char* number, const char* text) {
  return EC_FORWARD(client, AddContact(number, text));
}

uint32_t ECReplyAddContact(IEClient* client, const char* number, uint32_t accept, const char* reason) {
  return EC_FORWARD(client, ReplyAddContact(number, accept, reason));
}

uint32_t ECRemoveContact(IEClient* client, const char* number, const char* text) {
  return EC_FORWARD(client, RemoveContact(number, text));
}

uint32_t ECListContact(IEClient* client, uint32_t first, uint32_t offset) {
  return EC_FORWARD(client, ListContact(first, offset));
}

uint32_t ECSendTextMessage(IEClient* client, const char* guid, const char* receiver, const char* text,
                           uint8_t option) {
  return EC_FORWARD(client, SendTextMessage(guid, receiver, text, option));
}

// EC_FORWARD guards the client alone; the message pointer reaches the client unchecked.
uint32_t ECSendFileMessage(IEClient* client, tagECSENDFILEMSG* message) {
  return EC_FORWARD(client, SendFileMessage(message));
}

uint32_t ECListOfflineChats(IEClient* client, uint32_t first, uint32_t offset) {
  return EC_FORWARD(client, ListOfflineChats(first, offset));
}

uint32_t ECAddGroup(IEClient* client, const char* text1, const char* text2, const char* members) {
  return EC_FORWARD(client, AddGroup(text1, text2, members));
}

uint32_t ECGetGroup(IEClient* client, const char* group, uint32_t mask) {
  return EC_FORWARD(client, GetGroup(group, mask));
}

uint32_t ECSetGroup(IEClient* client, tagECSETGROUPREQ* request) {
  return EC_FORWARD(client, SetGroup(request));
}

uint32_t ECListGroupMembers(IEClient* client, const char* group, uint32_t first, uint32_t offset) {
  return EC_FORWARD(client, ListGroupMembers(group, first, offset));
}

uint32_t ECAddGroupMembers(IEClient* client, const char* group, const char* members) {
  return EC_FORWARD(client, AddGroupMembers(group, members));
}

uint32_t ECRemoveGroupMembers(IEClient* client, const char* group, const char* members) {
  return EC_FORWARD(client, RemoveGroupMembers(group, members));
}

uint32_t ECSendGroupTextMessage(IEClient* client, const char* guid, const char* group, const char* text) {
  return EC_FORWARD(client, SendGroupTextMessage(guid, group, text));
}

// Takes the same record type as ECSendFileMessage; the client method called is what makes it a
// group message.
uint32_t ECSendGroupFileMessage(IEClient* client, tagECSENDFILEMSG* message) {
  return EC_FORWARD(client, SendGroupFileMessage(message));
}
