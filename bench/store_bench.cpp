// The cost of the store's committed sets and of its reads, on a real file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

// A store file in a directory of its own, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "store_bench_XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    store_.Open((dir_ / "store.sqlite").string());
  }
  ~TempStore() {
    store_.Close();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  engine::Store& Get() { return store_; }

 private:
  fs::path dir_;
  engine::Store store_;
};

// One committed transaction per set, as the game writes its gold.
void BM_StoreSetInt(benchmark::State& state) {
  TempStore temp;
  int value = 0;
  for (auto _ : state) temp.Get().SetInt("Gold", ++value);
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
  TempStore temp;
  temp.Get().SetInt("Gold", 42);
  for (auto _ : state) benchmark::DoNotOptimize(temp.Get().GetInt("Gold", 0));
}
BENCHMARK(BM_StoreGetInt);

}  // namespace
