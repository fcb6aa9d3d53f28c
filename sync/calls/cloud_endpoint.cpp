#include "sync/calls/cloud_endpoint.h"

#include <atomic>

namespace {

std::atomic<ICloudEndpoint*> g_endpoint{nullptr};

}  // namespace

void PelkRegisterCloudEndpoint(ICloudEndpoint* endpoint) {
  g_endpoint.store(endpoint, std::memory_order_release);
}

void PelkWithdrawCloudEndpoint(ICloudEndpoint* endpoint) {
  g_endpoint.compare_exchange_strong(endpoint, nullptr, std::memory_order_acq_rel);
}

ICloudEndpoint* PelkCloudEndpoint() { return g_endpoint.load(std::memory_order_acquire); }
