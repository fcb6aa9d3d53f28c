/*
 * Keeps the process's clients in a table keyed by name and hands them out through a small wrapper
 * that forwards to the one manager. A client is created under a unique name, given the current
 * defaults, and stays registered until it is destroyed or the manager is cleaned up. In both cases
 * it is closed before it is deleted.
 */
#include "chat/client/client_manager.h"

#include <mutex>

#include "chat/client/chat_client.h"
#include "chat/client/client_log.h"
#include "chat/client/client_text.h"
#include "runtime/zul_timer.h"

namespace {

constexpr const char* kClass = "CEClientManager";

CEClientManager* g_manager = nullptr;

}  // namespace

uint32_t CIEClientManagerWrap::CreateClient(const char* name, IEClientEvent* sink, IEClient** client) {
  return m_pOwner->CreateClient(name, sink, client);
}

uint32_t CIEClientManagerWrap::DestroyClient(IEClient* client) { return m_pOwner->DestroyClient(client); }

IEClientManager* IEClientManager::GetInstance() { return CEClientManager::GetInstance()->GetWrap(); }

CEClientManager* CEClientManager::GetInstance() {
  static std::once_flag made;
  // Startup runs inside the once block, so a second thread calling at the same time waits until
  // the manager is started, not merely constructed.
  std::call_once(made, [] {
    g_manager = new CEClientManager;
    g_manager->Startup();
  });
  return g_manager;
}

CEClientManager::CEClientManager() : m_wrap(this) { zul_log_init(EC_LOG_MODULE); }

CEClientManager::~CEClientManager() {
  if (g_manager == this) g_manager = nullptr;
  zul_log_cleanup();
}

uint32_t CEClientManager::Startup() {
  EC_TRACE(kClass, this, "CEClientManager::Startup", "");
  m_defaultOSType = "Windows";
  zul_timer_init();
  return 0;
}

uint32_t CEClientManager::Cleanup() {
  EC_TRACE(kClass, this, "CEClientManager::Cleanup", "");
  ZUL_POSITION pos = ZUL_START_POSITION;
  const char* name = nullptr;
  CEClient* client = nullptr;
  // Deleted clients leave stale pointers in the table until Clear, so nothing may look up a client
  // in between. The timer runtime is stopped last, when no client is left to use it.
  while (m_clients.Iterate(pos, name, client)) {
    client->Close();
    delete client;
  }
  m_clients.Clear();
  zul_timer_cleanup();
  return 0;
}

uint32_t CEClientManager::CreateClient(const char* name, IEClientEvent* sink, IEClient** client) {
  EC_TRACE(kClass, this, "CEClientManager::CreateClient", "name=%s", EcText(name));
  // Bad arguments give 6 and a taken name gives 2. On each failure the caller's pointer is left
  // unwritten.
  if (zul_is_empty_str(name)) {
    EC_LOG('e', kClass, this, "CEClientManager::CreateClient", "client name should not be emtpy!");
    return 6;
  }
  if (client == nullptr) {
    EC_LOG('e', kClass, this, "CEClientManager::CreateClient", "ppClient should not be null!");
    return 6;
  }
  CEClient* found = nullptr;
  if (m_clients.Lookup(name, found)) {
    EC_LOG('e', kClass, this, "CEClientManager::CreateClient", "client with name \"%s\" already exist", name);
    return 2;
  }
  CEClient** slot = m_clients.SetSlot(name);
  if (slot == nullptr) return 6;
  // Indexes start at 1 and are used up only here, after the checks pass. They are not reused: if
  // client 1 is destroyed, the next one still gets 2.
  CEClient* made = new CEClient(m_nextIndex++, name, sink);
  *slot = made;
  made->SetDeviceName(m_defaultDeviceName.c_str());
  made->SetDeviceMac(m_defaultDeviceMac.c_str());
  made->SetOSType(m_defaultOSType.c_str());
  *client = made;
  return 0;
}

uint32_t CEClientManager::DestroyClient(IEClient* client) {
  EC_TRACE(kClass, this, "CEClientManager::DestroyClient", "pIClient=%p", static_cast<void*>(client));
  // The cast gives null for a null pointer or another implementation of the interface. The lookup
  // then compares pointers too, since a different client may be registered under the same name.
  CEClient* target = dynamic_cast<CEClient*>(client);
  CEClient* registered = nullptr;
  // Only a client of this registry is deleted.
  if (target == nullptr || !m_clients.Lookup(target->GetName().c_str(), registered) || registered != target) {
    return 6;
  }
  // Closing waits for the control thread, which cannot wait for itself.
  if (target->OnControlThread()) {
    EC_LOG('e', kClass, this, "CEClientManager::DestroyClient", "destroy called on control thread");
    // The client stays registered and open, so it can still be destroyed later from another
    // thread.
    return 7;
  }
  target->Close();
  // The key is read from the client itself, so the entry must be removed before the delete.
  m_clients.Remove(target->GetName().c_str());
  delete target;
  return 0;
}

void CEClientManager::SetDefaultDeviceName(const char* name) {
  EC_LOG('i', kClass, this, "ECSetDefaultDeviceName", "device name=%s", EcText(name));
  m_defaultDeviceName = EcText(name);
}

void CEClientManager::SetDefaultDeviceMac(const char* mac) {
  EC_LOG('i', kClass, this, "ECSetDefaultDeviceMac", "device mac=%s", EcText(mac));
  m_defaultDeviceMac = EcText(mac);
}

void CEClientManager::SetDefaultOSType(const char* osType) {
  EC_LOG('i', kClass, this, "ECSetDefaultOSType", "os type=%s", EcText(osType));
  m_defaultOSType = EcText(osType);
}
