// The bare preload as a benchmark body, shared by the preload benchmark and the launch-to-home
// benchmark that prints it beside the whole start-up: the nineteen configuration tables and the
// default dictionary read from the package in assets/ into fresh data-table and localization
// components per iteration (asset reads, row parsing, dictionary parsing).
#pragma once

#include "shell/ConfigDataRows.h"
#include "shell/DataTableExtension.h"
#include "shell/XmlLocalizationHelper.h"
#include "startup/ProcedurePreload.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Event.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Resource.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>

namespace preload_bench {

namespace fs = std::filesystem;

// The package of the source tree the benchmark was built in, wherever it is started from.
inline fs::path packagePath() {
  return fs::path(QUORVEL_TEST_SOURCE_DIR) / "assets";
}

inline const char* const kDictionaryAsset = "Assets/GameMain/Localization/English/Dictionaries/Default.xml";

class XmlDictionaryHelper : public platform::LocalizationHelper {
 public:
  bool ParseDictionary(const platform::DictionaryData& data, const platform::UserData&) override {
    const auto* text = std::get_if<std::string_view>(&data);
    return text != nullptr && Quorvel::XmlLocalizationHelper(dictionary).ParseDictionary(*text);
  }
  Quorvel::LocalizationDictionary dictionary;
};

inline void PreloadTablesAndDictionary(benchmark::State& state) {
  platform::log::setConsoleEnabled(false);
  const fs::path package = packagePath();
  std::size_t rows = 0;
  for (auto _ : state) {
    platform::EventComponent events;
    platform::ResourceComponent resources;
    resources.setPackagePath(package);
    platform::DataTableComponent tables;
    tables.setResourceComponent(&resources);
    tables.setEventComponent(&events);
    platform::LocalizationComponent localization;
    localization.setResourceComponent(&resources);
    localization.setEventComponent(&events);
    localization.setHelper(std::make_unique<XmlDictionaryHelper>());

    for (std::string_view name : Quorvel::ProcedurePreload::DataTableNames)
      Quorvel::DataTableExtension::LoadDataTable(&tables, std::string(name), false, {});
    localization.loadDictionary(kDictionaryAsset, 100);
    while (resources.loadingCount() > 0) resources.update(0.0, 0.0);
    if (tables.dataTableCount() != Quorvel::ProcedurePreload::DataTableNames.size()) {
      state.SkipWithError("a table did not load");
      break;
    }
    rows = tables.getDataTable<Quorvel::DRUIForm>()->count();
    benchmark::DoNotOptimize(rows);
    tables.shutdown();
  }
  state.counters["uiform_rows"] = static_cast<double>(rows);
  platform::log::setConsoleEnabled(true);
}
}  // namespace preload_bench
