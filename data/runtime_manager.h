// Who and where the till is: the current business, station, cashier and
// salesperson, loaded from the local database on first use and cached.
//
// It is the till's one session: the main window loads it and logs the
// salesperson in and out, and the views, the order book and the tasks read
// it. Callers read the records in place through the pointers handed out, from
// any thread. A reload never rewrites a record another thread may be
// reading: it loads a new record and publishes it whole, and a failed load
// leaves the current one as it was. Replaced records are kept until the
// manager goes, so a pointer handed out earlier stays valid (reloads are
// rare: first run, log-in, log-out, a cashier sync). A reload that brings
// nothing new makes the version already kept current again, so a till that
// reloads for months keeps one version per distinct state, not one per reload.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "data/record_copy.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "foundation/framework/manager.h"

// The current version of one cached record and every version handed out.
template <class T>
class CRuntimeRecord {
 public:
  CRuntimeRecord() { Publish(std::make_unique<T>()); }
  T* Get() const { return m_pCurrent.load(std::memory_order_acquire); }
  // Call with the owner's lock held.
  T* Publish(std::unique_ptr<T> record) {
    for (const auto& kept : m_versions) {
      if (kept->m_ullMask == record->m_ullMask && kept->m_ullWhere == record->m_ullWhere &&
          PelkSameColumns(kept.get(), record.get(), T::GetFieldDefine())) {
        m_pCurrent.store(kept.get(), std::memory_order_release);
        return kept.get();
      }
    }
    T* p = record.get();
    m_versions.push_back(std::move(record));
    m_pCurrent.store(p, std::memory_order_release);
    return p;
  }

 private:
  std::atomic<T*> m_pCurrent{nullptr};
  std::vector<std::unique_ptr<T>> m_versions;
};

class CRuntimeManager : public CManager {
  DECLARE_DYNCREATE(CRuntimeManager)

 public:
  CRuntimeManager();
  ~CRuntimeManager() override;

  static CRuntimeManager* GetInstance();

  DWORD Initialize() override;
  DWORD Startup() override;
  void Shutdown() override;
  void Cleanup() override;

  // The Get calls load a record on first use; the Load and Set calls always
  // read it again (also for the id already held). A failed read keeps the
  // current record and returns its code.

  // Null when no business is set or it cannot be found.
  CBusiness* GetBusiness();
  UINT GetBusinessId();
  // The business of the settings' business account.
  DWORD LoadBusiness();
  DWORD SetBusinessId(UINT businessId);

  CStation* GetStation();
  UINT GetStationId();
  // The station named in the configuration.
  DWORD LoadStation();
  DWORD SetStationId(UINT stationId);

  CCashier* GetCashier();
  // The cashier of the configuration's GUID, with its settings password.
  DWORD LoadCashier();
  // With load nonzero and no cashier cached, loads it first.
  UINT GetCashierId(int load);
  DWORD SetCashierId(UINT cashierId);
  int IsCashier(UINT cashierId);
  // The next GetCashier reads the cashier again.
  void SetCashierOutdate();

  // Never null; its id is 0 while nobody is logged in.
  CUser* GetSaler();
  UINT GetSalerId();
  // Loads that user; 0 empties the record.
  DWORD SetSalerId(UINT userId);

 private:
  // The current record, loaded first (under m_mutex) while it has no id.
  template <class T>
  T* _Current(CRuntimeRecord<T>& record, DWORD (CRuntimeManager::*load)());
  // Each with m_mutex held.
  DWORD _LoadBusiness();
  DWORD _LoadStation();
  DWORD _LoadCashier();

  // Serialises loads and replacements; readers take no lock.
  std::mutex m_mutex;
  CRuntimeRecord<CBusiness> m_business;
  CRuntimeRecord<CStation> m_station;
  CRuntimeRecord<CCashier> m_cashier;
  CRuntimeRecord<CUser> m_saler;
  std::atomic<int> m_bCashierOutdated{1};
};
