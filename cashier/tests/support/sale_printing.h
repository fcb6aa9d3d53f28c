// A sale's bill on paper, for the till's end-to-end tests: the till of a
// SaleEnv set up so that a paid order's bill goes through the real printer
// program (copied into the till's program folder) into the private CUPS of
// tools/test-services, and readers of the jobs the test printer kept.
//
//   bill template  "bill 80x200": custom 80 x 200 mm, the bill's built-in
//                  layout, font 10 pt; its printer is the first private queue
//   cashier        the template as its cPrintBillTemplateId (reloaded into
//                  the runtime context)
//   pelkdesk.ini   INI_PRINT_AUTO_PRINT_BILL set
#pragma once

#include <string>

#include "cashier/tests/support/sale_env.h"

namespace cashier::tilltest {

class SalePrinting {
 public:
  // Fails the test (Ready false) when a step cannot be done, also when the
  // tests do not run under tools/test-services.
  explicit SalePrinting(SaleEnv& sale);

  bool Ready() const { return ready_; }
  UINT BillTemplate() const { return template_; }
  const std::string& Queue() const { return queue_; }

  // Remembers the test printer's last job; the jobs counted and read below
  // are those after it. The constructor marks too.
  void Mark();
  // Jobs the printer received since the mark.
  int JobsSinceMark() const;
  // Those of them, whole now, that hold needle (see WaitJobTextWith).
  int JobsSinceMarkWith(const std::string& needle) const;
  // The text (pdftotext, layout kept) of the first job after the mark that
  // holds needle, once it is whole. Test programs running beside this one
  // print on the same printer, and a job sent just before the mark may land
  // after it: a job is known by what it says. When none came within ms, the
  // last job read (for the failure message), else empty.
  std::string WaitJobTextWith(const std::string& needle, int ms = 30000) const;

 private:
  bool ready_ = false;
  UINT template_ = 0;
  std::string queue_;
  int mark_ = 0;
};

// Money as the bill prints it: "%ld.%02ld" of fen.
std::string BillMoney(LONG fen);

}  // namespace cashier::tilltest
