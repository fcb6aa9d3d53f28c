// The order lines whose kitchen bills are on their way to a printer. A send
// holds its lines per printer until it has marked them sent; a second send of
// the same lines to the same printer meanwhile (the order view's worker, the
// local API's workers) leaves them to the first, so no kitchen gets a dish
// twice.
#pragma once

#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/win/types.h"

class CUIntArray;

namespace pelkprint {

class CKitchenLinesInFlight {
 public:
  // The lines one send holds; what is still held goes with it.
  class CHold {
   public:
    explicit CHold(CKitchenLinesInFlight& lines) : m_lines(lines) {}
    ~CHold() { Release(); }
    CHold(const CHold&) = delete;
    CHold& operator=(const CHold&) = delete;

    // Held while a send reads its lines and claims them, and while it marks
    // them and lets them go: another send then either finds them held or
    // finds them marked, never unmarked and free.
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_lines.m_lock); }
    // Drops from ids the lines another send holds for the printer and holds
    // the rest; the count dropped.
    int Claim(UINT printerId, CUIntArray& ids);
    void Release();

   private:
    CKitchenLinesInFlight& m_lines;
    std::vector<std::pair<UINT, UINT>> m_held;  // (printer id, line id)
  };

 private:
  std::recursive_mutex m_lock;
  std::set<std::pair<UINT, UINT>> m_held;
};

}  // namespace pelkprint
