// The chat client library's flat functions. Each client function returns 6
// for a null client and otherwise what the client's operation returns.
#pragma once

#include <stdint.h>

#include "chat/client/client_interface.h"
#include "runtime/zul_log.h"

// Declares the library's entry points around an opaque use of IEClient: a handle comes from
// ECCreateClient, is passed first to each operation and goes back through ECDestroyClient. EC_API
// gives C linkage, so a function can be looked up by its plain name, and default visibility, which
// keeps it exported even when the library is built with hidden symbols. C linkage also rules out
// overloads, so a new variant needs a new name.
#define EC_API extern "C" __attribute__((visibility("default")))

EC_API uint32_t ECInit();
// Must not be called from an event callback, where it returns EC_ERR_STATE and cleans up nothing.
EC_API uint32_t ECCleanup();
// Returns 6 when the client out pointer is null; otherwise the pointer is cleared first and the
// result is the manager's.
EC_API uint32_t ECCreateClient(const char* name, IEClientEvent* sink, IEClient** client);
EC_API uint32_t ECDestroyClient(IEClient* client);
EC_API uint32_t ECSetDefaultDeviceName(const char* name);
EC_API uint32_t ECSetDefaultDeviceMac(const char* mac);
EC_API uint32_t ECSetDefaultOSType(const char* osType);
EC_API uint32_t ECSetLogFilter(ZUL_LOG_FILTER filter);
EC_API uint32_t ECRemoveLogFilter(ZUL_LOG_FILTER filter);
// Hands one event record to a sink and returns what the processing yields; no client handle is
// involved.
EC_API uint32_t ECDispatchEvent(tagECEVENT* event, IEClientEvent* sink);

EC_API uint32_t ECOpen(IEClient* client);
EC_API uint32_t ECClose(IEClient* client);
// The spelling is the exported symbol itself, so changing it would break callers already linked
// against it.
EC_API uint32_t ECSetDevicName(IEClient* client, const char* name);
EC_API uint32_t ECSetDeviceMac(IEClient* client, const char* mac);
EC_API uint32_t ECSetOSType(IEClient* client, const char* osType);
// Copies the appid with its terminator; 6 when it had to be cut to length - 1 bytes.
EC_API uint32_t ECGetAppid(IEClient* client, char* buffer, uint32_t length);
EC_API uint32_t ECSetBusiness(IEClient* client, const char* business);
EC_API uint32_t ECSetServerAddress(IEClient* client, const char* address, uint16_t port);
EC_API uint32_t ECCreateId(IEClient* client, char* buffer, uint32_t length);
EC_API uint32_t ECSetEventCallback(IEClient* client, ECEventCallback callback);
// Null means either a null client or user data that is null; the two cannot be told apart here.
EC_API void* ECGetUserData(IEClient* client);
EC_API uint32_t ECSetUserData(IEClient* client, void* userData);

EC_API uint32_t ECRegister(IEClient* client, tagECREGISTERREQ* request);
EC_API uint32_t ECGetAccount(IEClient* client, const char* user, uint32_t mask);
// Needs an online client; the mask in the request decides which of its texts are sent.
EC_API uint32_t ECSetAccount(IEClient* client, tagECSETUSERREQ* request);
// The matches arrive as EC_EVENT_SEARCH_USER_ANS, not through the return value.
EC_API uint32_t ECSearchAccount(IEClient* client, const char* text, uint32_t first, uint32_t offset);
EC_API uint32_t ECLogin(IEClient* client, const char* number, const char* mobile, const char* email,
                        const char* password);
EC_API uint32_t ECLogout(IEClient* client);
EC_API uint32_t ECChangeStatus(IEClient* client, uint32_t status);
EC_API uint32_t ECAddContact(IEClient* client, const char* number, const char* text);
EC_API uint32_t ECReplyAddContact(IEClient* client, const char* number, uint32_t accept, const char* reason);
EC_API uint32_t ECRemoveContact(IEClient* client, const char* number, const char* text);
EC_API uint32_t ECListContact(IEClient* client, uint32_t first, uint32_t offset);
EC_API uint32_t ECSendTextMessage(IEClient* client, const char* guid, const char* receiver, const char* text,
                                  uint8_t option);
EC_API uint32_t ECSendFileMessage(IEClient* client, tagECSENDFILEMSG* message);
EC_API uint32_t ECListOfflineChats(IEClient* client, uint32_t first, uint32_t offset);
EC_API uint32_t ECAddGroup(IEClient* client, const char* text1, const char* text2, const char* members);
EC_API uint32_t ECGetGroup(IEClient* client, const char* group, uint32_t mask);
EC_API uint32_t ECSetGroup(IEClient* client, tagECSETGROUPREQ* request);
EC_API uint32_t ECListGroupMembers(IEClient* client, const char* group, uint32_t first, uint32_t offset);
EC_API uint32_t ECAddGroupMembers(IEClient* client, const char* group, const char* members);
EC_API uint32_t ECRemoveGroupMembers(IEClient* client, const char* group, const char* members);
EC_API uint32_t ECSendGroupTextMessage(IEClient* client, const char* guid, const char* group,
                                       const char* text);
EC_API uint32_t ECSendGroupFileMessage(IEClient* client, tagECSENDFILEMSG* message);
