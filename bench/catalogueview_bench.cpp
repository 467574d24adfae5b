// The catalogue page at the catalogue's full size, on the offscreen platform: showing a tab
// after a change (rebuild, sort, rows), switching between built tabs, a sort change from the
// header, and painting the rows in view after a jump.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "benchdata.h"
#include "core/app/appobjects.h"
#include "core/base/clock.h"
#include "core/listview/tabs.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguelistmodel.h"
#include "ui/mainwindow/cataloguerowdelegate.h"
#include "ui/mainwindow/catalogueview.h"

namespace {

using namespace velmora;
using bench::programFolder;

// The objects of the program with a full catalogue, and the list area over them.
struct Page {
  Page()
      : objects(AppPaths{programFolder(), std::filesystem::temp_directory_path() / "velmora-bench",
                         std::filesystem::temp_directory_path() / "velmora-bench"}),
        view(objects, clock) {
    if (!bench::makeListCatalogue(objects.catalogue, clock)) {
      std::abort();
    }
    view.resize(900, 600);
    view.show();
    view.refresh();
  }

  SystemClock clock;
  AppObjects objects;
  ui::CatalogueView view;
};

// Made on first use; main destroys it while the application object still exists.
std::unique_ptr<Page>& pageHolder() {
  static std::unique_ptr<Page> holder;
  return holder;
}

Page& page() {
  if (!pageHolder()) {
    pageHolder() = std::make_unique<Page>();
  }
  return *pageHolder();
}

void BM_ShowTabAfterAChange(benchmark::State& state) {
  Page& shown = page();
  for (auto _ : state) {
    listview::markAllForRebuild(shown.objects.catalogue.tabs);
    shown.view.showTab(listview::kTabDatabaze);
  }
  state.counters["rows"] = shown.view.model().rowCount();
}
BENCHMARK(BM_ShowTabAfterAChange)->Unit(benchmark::kMillisecond);

void BM_SwitchBetweenBuiltTabs(benchmark::State& state) {
  Page& shown = page();
  for (auto _ : state) {
    shown.view.showTab(listview::kTabSeznamPrani);
    shown.view.showTab(listview::kTabDatabaze);
  }
}
BENCHMARK(BM_SwitchBetweenBuiltTabs)->Unit(benchmark::kMillisecond);

void BM_SortFromTheHeader(benchmark::State& state) {
  Page& shown = page();
  shown.view.showTab(listview::kTabDatabaze);
  const int sections[] = {2, 6};  // title and rating
  int i = 0;
  for (auto _ : state) {
    emit shown.view.header()->sectionClicked(sections[i++ % 2]);
  }
}
BENCHMARK(BM_SortFromTheHeader)->Unit(benchmark::kMillisecond);

void BM_PaintAfterAJump(benchmark::State& state) {
  Page& shown = page();
  shown.view.showTab(listview::kTabDatabaze);
  std::mt19937 random(7);
  ui::CatalogueList* list = shown.view.list();
  QImage target(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    list->setTopRow(static_cast<int>(random() % static_cast<unsigned>(bench::recordCount())));
    list->viewport()->render(&target);
  }
  state.counters["rowsInView"] = list->viewport()->height() / shown.view.delegate().rowHeight();
}
BENCHMARK(BM_PaintAfterAJump)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  pageHolder().reset();
  return 0;
}
