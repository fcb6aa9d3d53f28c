/*
 * Finds the current business, station, cashier and salesperson and caches each as a published
 * record. A load fills a fresh record with its search key, sets which columns to read and which to
 * match, queries the data manager, and publishes the record only on success. The first three can
 * be loaded on demand from settings or configuration; the salesperson changes only through
 * SetSalerId. Loads and replacements run under m_mutex, while readers just take the current
 * pointer.
 */
#include "data/runtime_manager.h"
#include "data/credentials/secret_records.h"

#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"

// Lets the manager be created from its run-time class, which needs the default constructor.
IMPLEMENT_DYNCREATE(CRuntimeManager, CManager)

#define RUNTIME_LOG(level, function, ...) \
  __LogOutputA(level, L"CRuntimeManager", this, function, __LINE__, __VA_ARGS__)

namespace {

// The release store in the constructor pairs with the acquire load in GetInstance, so a thread
// that sees the pointer also sees the four records already constructed.
std::atomic<CRuntimeManager*> g_pRuntimeManager{nullptr};

// Without a configuration manager the text is empty, which the loaders report as RESULT_NOT_EXIST,
// just like a value that was never set.
CString ConfigText(int row) {
  CConfigManager* config = CConfigManager::GetInstance();
  return config ? config->GetStr(row) : CString();
}

}  // namespace

CRuntimeManager::CRuntimeManager() { g_pRuntimeManager.store(this, std::memory_order_release); }

CRuntimeManager::~CRuntimeManager() {
  CRuntimeManager* self = this;
  // Clears the global only while it still points to this object, so destroying an older manager
  // does not unregister a newer one. The exchange needs a local copy because it overwrites its
  // first argument when it fails.
  g_pRuntimeManager.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CRuntimeManager* CRuntimeManager::GetInstance() { return g_pRuntimeManager.load(std::memory_order_acquire); }

DWORD CRuntimeManager::Initialize() { return CManager::Initialize(); }

DWORD CRuntimeManager::Startup() {
  CMethodLog log('i', L"CRuntimeManager", this, "CRuntimeManager::Startup", __LINE__, L"");
  return CManager::Startup();
}

void CRuntimeManager::Shutdown() {
  CMethodLog log('i', L"CRuntimeManager", this, "CRuntimeManager::Shutdown", __LINE__, L"");
  CManager::Shutdown();
}

void CRuntimeManager::Cleanup() { CManager::Cleanup(); }

template <class T>
T* CRuntimeManager::_Current(CRuntimeRecord<T>& record, DWORD (CRuntimeManager::*load)()) {
  // Get is never null, because each cache starts with an empty record; an id of 0 is what marks it
  // as not loaded. This first test spares the usual call the lock.
  if (T* current = record.Get(); current->id) return current;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Another thread may have finished the load while this one waited for the lock; without the
  // second test the query would run twice.
  if (T* current = record.Get(); current->id) return current;
  // The load passed in must be one of the underscore methods. The public Load calls lock m_mutex
  // themselves, and std::mutex must not be locked again by the thread that holds it.
  return (this->*load)() == RESULT_OK ? record.Get() : nullptr;
}

CBusiness* CRuntimeManager::GetBusiness() { return _Current(m_business, &CRuntimeManager::_LoadBusiness); }

UINT CRuntimeManager::GetBusinessId() {
  CBusiness* business = GetBusiness();
  // 0 stands for no business, whether none is set or the load failed.
  return business ? business->id : 0;
}

DWORD CRuntimeManager::LoadBusiness() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return _LoadBusiness();
}

DWORD CRuntimeManager::_LoadBusiness() {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  auto business = std::make_unique<CBusiness>();
  // The setting's default goes in before the lookup, which receives the same string to fill.
  business->bUsername = g_pelkSettings[SETTING_BUSINESS_USERNAME].defText;
  data->GetSettingStr(nullptr, nullptr, g_pelkSettings[SETTING_BUSINESS_USERNAME].section,
                      g_pelkSettings[SETTING_BUSINESS_USERNAME].key, business->bUsername);
  RUNTIME_LOG('i', "CRuntimeManager::LoadBusiness", L"business=%s", business->bUsername.GetString());
  if (business->bUsername.IsEmpty()) {
    RUNTIME_LOG('e', "CRuntimeManager::LoadBusiness", L"business has not been set!");
    return RESULT_NOT_EXIST;
  }
  // All columns are read and bUsername is the one matched. The id has to be among those read,
  // since _Current would otherwise take the record as not loaded and query again on each call.
  business->m_ullMask = BusinessCol::kAll;
  business->m_ullWhere = BusinessCol::bUsername;
  DWORD ret = data->GetBusiness(*business);
  if (ret != 0) {
    RUNTIME_LOG('e', "CRuntimeManager::LoadBusiness", L"get business fail:ret=%d,username=%s", ret,
                business->bUsername.GetString());
    return ret;
  }
  // The record is handed over last, when it is complete. The local pointer is empty afterwards and
  // must not be used.
  m_business.Publish(std::move(business));
  return RESULT_OK;
}

// Matches by id instead of account name and leaves the setting alone, so a later LoadBusiness
// returns to the business named there.
DWORD CRuntimeManager::SetBusinessId(UINT businessId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  auto business = std::make_unique<CBusiness>();
  business->id = businessId;
  business->m_ullMask = BusinessCol::kAll;
  business->m_ullWhere = BusinessCol::id;
  DWORD ret = data->GetBusiness(*business);
  if (ret != 0) {
    RUNTIME_LOG('e', "CRuntimeManager::SetBusinessId", L"get business fail:ret=%d,bid=%u", ret, businessId);
    return ret;
  }
  m_business.Publish(std::move(business));
  return RESULT_OK;
}

CStation* CRuntimeManager::GetStation() { return _Current(m_station, &CRuntimeManager::_LoadStation); }

UINT CRuntimeManager::GetStationId() {
  CStation* station = GetStation();
  return station ? station->id : 0;
}

DWORD CRuntimeManager::LoadStation() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return _LoadStation();
}

DWORD CRuntimeManager::_LoadStation() {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  auto station = std::make_unique<CStation>();
  // The configured name is the search key, so renaming a station means changing the configuration
  // as well.
  station->sName = ConfigText(INI_STATION_NAME);
  RUNTIME_LOG('i', "CRuntimeManager::LoadStation", L"station=%s", station->sName.GetString());
  if (station->sName.IsEmpty()) {
    RUNTIME_LOG('e', "CRuntimeManager::LoadStation", L"station has not been set!");
    return RESULT_NOT_EXIST;
  }
  station->m_ullMask = StationCol::kAll;
  station->m_ullWhere = StationCol::sName;
  DWORD ret = data->GetStation(*station);
  if (ret != 0) {
    RUNTIME_LOG('e', "CRuntimeManager::LoadStation", L"fail query station:ret=%d,station=%s", ret,
                station->sName.GetString());
    return ret;
  }
  // Logged before the move, while the local pointer still owns the record.
  RUNTIME_LOG('i', "CRuntimeManager::LoadStation", L"success find current station:sid=%u,name=%s",
              station->id, station->sName.GetString());
  m_station.Publish(std::move(station));
  return RESULT_OK;
}

// Selects a station by id without touching the configuration; a later LoadStation goes back to the
// configured name.
DWORD CRuntimeManager::SetStationId(UINT stationId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  auto station = std::make_unique<CStation>();
  station->id = stationId;
  station->m_ullMask = StationCol::kAll;
  station->m_ullWhere = StationCol::id;
  DWORD ret = data->GetStation(*station);
  if (ret != 0) {
    RUNTIME_LOG('e', "CRuntimeManager::SetStationId", L"fail query station:ret=%d,station=%s", ret,
                station->sName.GetString());
    return ret;
  }
  RUNTIME_LOG('i', "CRuntimeManager::SetStationId", L"success find current station:sid=%u,name=%s",
              station->id, station->sName.GetString());
  m_station.Publish(std::move(station));
  return RESULT_OK;
}

CCashier* CRuntimeManager::GetCashier() {
  // Besides an id, the cashier needs a clear outdated flag, which is why this does not go through
  // _Current. If a needed reload fails the result is null, although the old record stays cached
  // and GetCashierId still returns its id.
  if (CCashier* current = m_cashier.Get(); current->id && !m_bCashierOutdated.load()) return current;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (CCashier* current = m_cashier.Get(); current->id && !m_bCashierOutdated.load()) return current;
  return _LoadCashier() == RESULT_OK ? m_cashier.Get() : nullptr;
}

UINT CRuntimeManager::GetCashierId(int load) {
  CCashier* current = m_cashier.Get();
  // The outdated flag is not looked at here. With cashier 7 cached and marked outdated, the result
  // is 7 without a query.
  if (!load || current->id) return current->id;
  GetCashier();
  // Read again from the cache rather than from the result of GetCashier, which may be null; a
  // failed first load therefore gives 0.
  return m_cashier.Get()->id;
}

DWORD CRuntimeManager::LoadCashier() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return _LoadCashier();
}

DWORD CRuntimeManager::_LoadCashier() {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  auto cashier = std::make_unique<CCashier>();
  cashier->cGuid = ConfigText(INI_CASHIER_GUID);
  RUNTIME_LOG('i', "CRuntimeManager::LoadCashier", L"cashier guid=%s", cashier->cGuid.GetString());
  if (cashier->cGuid.IsEmpty()) {
    RUNTIME_LOG('e', "CRuntimeManager::LoadCashier", L"cashier has not been set!");
    return RESULT_NOT_EXIST;
  }
  // The GUID is the search key and is already in the record, so it is left out of the columns
  // read.
  cashier->m_ullMask = CashierCol::kAll & ~CashierCol::cGuid;
  cashier->m_ullWhere = CashierCol::cGuid;
  DWORD ret = data->GetCashier(*cashier);
  if (ret != 0) {
    RUNTIME_LOG('e', "CRuntimeManager::LoadCashier", L"fail query cashier:ret=%d,cashier id=%u,name=%s", ret,
                cashier->id, cashier->cName.GetString());
    return ret;
  }
  RUNTIME_LOG('i', "CRuntimeManager::LoadCashier", L"success find current cashier:cashier id=%u,name=%s",
              cashier->id, cashier->cName.GetString());
  // Needs the id the query has just filled in, and must run before Publish, since other threads
  // may read a published record without a lock.
  PelkGetCashierSecret(cashier->id, cashier->cPassword);  // the row holds none
  m_cashier.Publish(std::move(cashier));
  // Reached only after a successful read, so after a failure the flag stays set and the next
  // GetCashier tries again.
  m_bCashierOutdated.store(0);
  return RESULT_OK;
}

DWORD CRuntimeManager::SetCashierId(UINT cashierId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  auto cashier = std::make_unique<CCashier>();
  cashier->id = cashierId;
  cashier->m_ullMask = CashierCol::kAll;
  cashier->m_ullWhere = CashierCol::id;
  DWORD ret = data->GetCashier(*cashier);
  if (ret != 0) {
    RUNTIME_LOG('e', "CRuntimeManager::SetCashierId", L"fail query cashier:ret=%d,cashier id=%u", ret,
                cashierId);
    return ret;
  }
  PelkGetCashierSecret(cashier->id, cashier->cPassword);
  m_cashier.Publish(std::move(cashier));
  m_bCashierOutdated.store(0);
  // Uses the parameter because the local record has been moved away by now.
  RUNTIME_LOG('i', "CRuntimeManager::SetCashierId", L"success find current cashier:cashier id=%u", cashierId);
  return RESULT_OK;
}

// Compares with the cached id only; it neither loads a cashier nor looks at the outdated flag.
int CRuntimeManager::IsCashier(UINT cashierId) { return m_cashier.Get()->id == cashierId ? 1 : 0; }

// Takes no lock and keeps the record, so pointers already handed out go on working until the next
// GetCashier replaces it.
void CRuntimeManager::SetCashierOutdate() { m_bCashierOutdated.store(1); }

// Loads nothing, unlike the other Get calls, because only SetSalerId knows which user to read.
CUser* CRuntimeManager::GetSaler() { return m_saler.Get(); }

UINT CRuntimeManager::GetSalerId() { return m_saler.Get()->id; }

DWORD CRuntimeManager::SetSalerId(UINT userId) {
  std::lock_guard<std::mutex> lock(m_mutex);
  CUser* current = m_saler.Get();
  // Handled before the data manager is needed, so logging out works without one.
  if (userId == 0) {
    // Clears a copy, because other threads may be reading the current record. The copy also
    // carries over the numbers and times that Clear leaves alone.
    auto empty = std::make_unique<CUser>(*current);
    empty->Clear();
    m_saler.Publish(std::move(empty));
    return RESULT_OK;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  auto user = std::make_unique<CUser>();
  user->id = userId;
  user->m_ullMask = UserCol::kAll;
  user->m_ullWhere = UserCol::id;
  DWORD ret = data->GetUser(*user);
  if (ret != 0) {
    RUNTIME_LOG('e', "CRuntimeManager::SetSalerId", L"fail query user:ret=%d,uid=%u", ret, userId);
    return ret;
  }
  RUNTIME_LOG('i', "CRuntimeManager::SetSalerId", L"success find user cashier:uid=%u", userId);
  // Until this point the previous salesperson stays current, so a failed log-in does not log
  // anyone out.
  m_saler.Publish(std::move(user));
  return RESULT_OK;
}
