// Kitchen bills sent from the order view. The print manager waits for the
// printer program of every kitchen printer (a second or two; up to a minute
// when the print server hangs), so each send runs on a worker thread of its
// own and the screen keeps answering; the outcome comes back to the GUI
// thread as the UI event FORM_EVENT_KITCHEN_PRINTED, which logs a failure and
// shows the cashier which printers did not get the order.
#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/types.h"

// What the cashier chose in the kitchen print chooser.
struct KitchenSend {
  UINT orderId = 0;
  bool all = false;              // every printer with its lines not yet sent; the ids are not used
  std::vector<UINT> lineIds;     // else these lines
  std::vector<UINT> printerIds;  // on these printers (empty: all)
  std::wstring note;             // printed on the bills
  HWND owner = nullptr;          // handed to the printer program's start
};

class CKitchenSender {
 public:
  CKitchenSender() = default;
  // Waits for the sends still running: they use the managers, which go after the views.
  ~CKitchenSender();
  CKitchenSender(const CKitchenSender&) = delete;
  CKitchenSender& operator=(const CKitchenSender&) = delete;

  // Starts the send on a worker; false (logged) when no thread could be made.
  // Called on the GUI thread only.
  bool Send(KitchenSend send);
  // Sends still running.
  int Running() const;

 private:
  struct Worker {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  // Joins the workers that are done.
  void Reap();

  std::list<std::unique_ptr<Worker>> m_workers;
};
