// The process-wide client manager: the registry of named clients and the
// defaults copied into each new client.
#pragma once

#include <stdint.h>

#include <string>

#include "chat/client/client_interface.h"
#include "runtime/zul_hash_table.h"

class CEClient;
class CEClientManager;

// The IEClientManager handed out by GetInstance.
class CIEClientManagerWrap : public IEClientManager {
 public:
  explicit CIEClientManagerWrap(CEClientManager* owner) : m_pOwner(owner) {}
  virtual ~CIEClientManagerWrap() = default;

  uint32_t CreateClient(const char* name, IEClientEvent* sink, IEClient** client) override;
  uint32_t DestroyClient(IEClient* client) override;

 private:
  CEClientManager* m_pOwner;
};

// Not locked: the host creates, destroys and sets defaults from one thread at a time.
class CEClientManager {
 public:
  // The manager, made and started on first use; never deleted.
  static CEClientManager* GetInstance();

  virtual ~CEClientManager();
  CEClientManager(const CEClientManager&) = delete;
  CEClientManager& operator=(const CEClientManager&) = delete;

  // 0; the socket library needs no start here, so never 10.
  virtual uint32_t Startup();
  // Closes and deletes every client, then stops the runtime's timer.
  virtual uint32_t Cleanup();

  uint32_t CreateClient(const char* name, IEClientEvent* sink, IEClient** client);
  uint32_t DestroyClient(IEClient* client);

  IEClientManager* GetWrap() { return &m_wrap; }
  void SetDefaultDeviceName(const char* name);
  void SetDefaultDeviceMac(const char* mac);
  void SetDefaultOSType(const char* osType);

 private:
  CEClientManager();

  CIEClientManagerWrap m_wrap;
  CZulHashTable<const char*, CEClient*> m_clients;
  uint32_t m_nextIndex = 1;
  std::string m_defaultDeviceName;
  std::string m_defaultDeviceMac;
  std::string m_defaultOSType;
};
