// The eight operations of the query family on a table of 10,000 stations.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/data_bench_env.h"
#include "data/records/station.h"
#include "database/smart_query.h"

namespace {

// Times data manager calls on stations: add, get, count, exist, set, add with delete, and list.
// The benchmarks share one table behind Rows(), built on its first use and kept until main resets
// it, so what one benchmark leaves behind the next one sees. ById() prepares the station that
// carries the key, the column mask and the condition for calls aimed at one row.
constexpr int kRows = 10000;
constexpr ULONGLONG kCode = 0x10;

struct Table {
  Table() {
    CDataManager& data = env.Data();
    // One transaction around the whole fill: SQLite otherwise commits each insert on its own,
    // which would make adding 10,000 rows far slower.
    data.Begin();
    for (int i = 0; i < kRows; ++i) {
      CStation station;
      station.InitStation(1);
      station.sName.Format(L"station %d", i);
      station.sCode.Format(L"C%05d", i);
      data.AddStation(station);
      // Read after AddStation; i = 5000 picks the row named "station 5000" with code C05000.
      if (i == kRows / 2) middle = station.id;
    }
    data.Commit();
  }
  DataBenchEnv env;
  UINT middle = 0;
};

std::unique_ptr<Table> g_table;

Table& Rows() {
  if (!g_table) g_table = std::make_unique<Table>();
  return *g_table;
}

CStation ById(UINT id, ULONGLONG mask) {
  CStation station;
  station.id = id;
  station.m_ullMask = mask;
  station.m_ullWhere = StationCol::id;
  return station;
}

void BM_Add(benchmark::State& state) {
  CDataManager& data = Rows().env.Data();
  CStation station;
  station.InitStation(2);
  station.sName = L"bench";
  for (auto _ : state) benchmark::DoNotOptimize(data.AddStation(station));
  CStation added;
  added.sBusinessId = 2;
  added.m_ullWhere = 0x4;
  data.DeleteStation(added);
}
BENCHMARK(BM_Add)->Unit(benchmark::kMicrosecond);

void BM_GetById(benchmark::State& state) {
  CStation station = ById(Rows().middle, StationCol::kAll);
  for (auto _ : state) benchmark::DoNotOptimize(Rows().env.Data().GetStation(station));
}
BENCHMARK(BM_GetById)->Unit(benchmark::kMicrosecond);

void BM_CountByUnindexedColumn(benchmark::State& state) {
  CStation station;
  // The code the fill gives to i = 4321, which %05d pads to five digits.
  station.sCode = L"C04321";
  station.m_ullWhere = kCode;
  LONG count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Rows().env.Data().GetStationCount(station, nullptr, count));
}
BENCHMARK(BM_CountByUnindexedColumn)->Unit(benchmark::kMicrosecond);

void BM_ExistById(benchmark::State& state) {
  CStation station = ById(Rows().middle, 0);
  for (auto _ : state) benchmark::DoNotOptimize(Rows().env.Data().IsStationExist(station));
}
BENCHMARK(BM_ExistById)->Unit(benchmark::kMicrosecond);

void BM_SetById(benchmark::State& state) {
  CStation station = ById(Rows().middle, StationCol::sName);
  station.sName = L"renamed";
  for (auto _ : state) benchmark::DoNotOptimize(Rows().env.Data().SetStation(station));
}
BENCHMARK(BM_SetById)->Unit(benchmark::kMicrosecond);

void BM_AddThenDeleteById(benchmark::State& state) {
  CDataManager& data = Rows().env.Data();
  CStation station;
  station.InitStation(3);
  for (auto _ : state) {
    data.AddStation(station);
    // Deletes by the id the station holds after the add, so the table does not grow from pass to
    // pass; the time covers both calls.
    CStation gone = ById(station.id, 0);
    benchmark::DoNotOptimize(data.DeleteStation(gone));
  }
}
BENCHMARK(BM_AddThenDeleteById)->Unit(benchmark::kMicrosecond);

void BM_ListAllRows(benchmark::State& state) {
  CDataManager& data = Rows().env.Data();
  for (auto _ : state) {
    // Made anew for each pass because the same object sets up the query and then receives the
    // fetched rows.
    CStation row;
    row.m_ullMask = StationCol::kAll;
    CDBSmartQuery* cursor = data.StartGetStation(row, 0, 0, nullptr, StationCol::id, 1);
    int n = 0;
    while (data.GetNextStation(cursor, row)) ++n;
    data.EndQuery(cursor);
    benchmark::DoNotOptimize(n);
  }
  // Counts 10,000 items a pass, so the item rate reads as rows per second.
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ListAllRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return PelkRunDataBenchmarks(argc, argv, [] { g_table.reset(); });
}
