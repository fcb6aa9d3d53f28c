/*
 * Reuses prepared statements by looking them up by their exact SQL text. Acquire marks an entry as
 * lent and records its pointer in m_lent. Release looks the pointer up there: a kept statement is
 * reset and becomes idle again, while any other is finalized. Adding an entry to a full cache
 * first evicts the idle one with the lowest clock value. A borrowed statement has to come back
 * through Release, or its entry stays lent and cannot be evicted.
 */
#include "database/sqlite/sqlite_statement_cache.h"

namespace {

sqlite3_stmt* PrepareOne(sqlite3* db, const std::string& sql, unsigned flags, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    if (stmt) sqlite3_finalize(stmt);
    return nullptr;
  }
  return stmt;
}

}  // namespace

sqlite3_stmt* CSqliteStatementCache::Acquire(sqlite3* db, const std::string& sql, int& rc) {
  rc = SQLITE_MISUSE;
  if (!db) return nullptr;
  auto it = m_entries.find(sql);
  if (it != m_entries.end()) {
    // Left out of m_lent, so Release finalizes this one.
    if (it->second.lent) return PrepareOne(db, sql, 0, rc);  // a second user of the same text
    it->second.lent = true;
    it->second.used = ++m_clock;
    m_lent.emplace(it->second.stmt, sql);
    rc = SQLITE_OK;
    return it->second.stmt;
  }
  sqlite3_stmt* stmt = PrepareOne(db, sql, SQLITE_PREPARE_PERSISTENT, rc);
  if (!stmt) return nullptr;
  // Evicting before the insert keeps the new entry out of the search.
  if (m_entries.size() >= kCapacity) EvictOne();
  Entry& entry = m_entries[sql];
  entry.stmt = stmt;
  entry.lent = true;
  entry.used = ++m_clock;
  m_lent.emplace(stmt, sql);
  return stmt;
}

void CSqliteStatementCache::Release(sqlite3_stmt* stmt) {
  if (!stmt) return;
  auto lent = m_lent.find(stmt);
  if (lent == m_lent.end()) {
    sqlite3_finalize(stmt);
    return;
  }
  sqlite3_reset(stmt);
  // A reset keeps the bindings, so without this the next borrower could run with old values.
  sqlite3_clear_bindings(stmt);
  auto it = m_entries.find(lent->second);
  if (it != m_entries.end()) it->second.lent = false;
  m_lent.erase(lent);
}

void CSqliteStatementCache::EvictOne() {
  auto oldest = m_entries.end();
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->second.lent) continue;
    if (oldest == m_entries.end() || it->second.used < oldest->second.used) oldest = it;
  }
  if (oldest == m_entries.end()) return;  // all lent out: the cache grows for a while
  sqlite3_finalize(oldest->second.stmt);
  m_entries.erase(oldest);
}

void CSqliteStatementCache::Clear() {
  for (auto& [text, entry] : m_entries)
    if (!entry.lent) sqlite3_finalize(entry.stmt);
  m_entries.clear();
  m_lent.clear();  // lent statements are finalized when they come back
}
