/*
 * Clears earlier routes and requests before serving the shop, and drops the routes at the end.
 */
#include "cashier/tests/support/wizard_cloud.h"

namespace cashier::wizardtest {

WizardCloud::WizardCloud(pelk::testing::FakeCloud& cloud) : cloud_(cloud) {
  cloud_.ClearRoutes();
  cloud_.ClearRequests();
  shop_.Serve(cloud_);
}

WizardCloud::~WizardCloud() { cloud_.ClearRoutes(); }

}  // namespace cashier::wizardtest
