#include "core/listview/hledani.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/base/tncommon.h"
#include "core/catalogue/sloupce.h"
#include "core/listview/recordcommands.h"
#include "core/listview/recordguard.h"
#include "core/listview/searchmark.h"
#include "core/listview/tabs.h"
#include "support/tempdir.h"
#include "testcatalogue.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using test::cp;
using test::TestCatalogue;

// What the worker reported, as the user-interface thread would receive it.
class Reports {
 public:
  THledani::Callbacks callbacks() {
    return {
        [this](std::int32_t count) {
          note([&] { started.push_back(count); });
          if (onStarted) {
            onStarted(static_cast<int>(started.size()));
          }
        },
        [this](std::int32_t position) { note([&] { progress.push_back(position); }); },
        [this] { note([&] { ++completed; }); },
        [this] { note([&] { ++failed; }); },
    };
  }

  // Waits until the condition holds; false after ten seconds.
  template <class Condition>
  bool waitFor(Condition condition) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, 10s, condition);
  }
  bool waitForCompleted(int count) {
    return waitFor([&] { return completed >= count; });
  }

  template <class Change>
  void note(Change change) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      change();
    }
    changed_.notify_all();
  }

  // Read these only after a wait, or under note().
  std::vector<std::int32_t> started;
  std::vector<std::int32_t> progress;
  int completed = 0;
  int failed = 0;
  // Runs on the worker when a walk starts, with the number of walks so far.
  std::function<void(int)> onStarted;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

class HledaniTest : public testing::Test {
 protected:
  HledaniTest() {
    catalogue_.add(TNMediaItem::kAudio, "čaj");                          // 0
    catalogue_.add(TNMediaItem::kAudio, "Mlýn").Poznamka = cp("xABCx");  // 1
    catalogue_.add(TNMediaItem::kVideo, "Čaj o páté");                   // 2
    catalogue_.add(TNMediaItem::kKniha, "Kniha").Interpret = cp("abc");  // 3
    catalogue_.add(TNMediaItem::kKniha, "ab c");                         // 4
  }

  THledani makeWorker() {
    return THledani(
        request_, guard_, [this] { return catalogue_.span(); }, reports_.callbacks());
  }

  std::vector<bool> marks() {
    std::vector<bool> result;
    for (const auto& record : catalogue_.records) {
      result.push_back(searchMark(*record));
    }
    return result;
  }

  TestCatalogue catalogue_;
  SearchRequest request_;
  RecordGuard guard_;
  Reports reports_;
};

TEST_F(HledaniTest, ASearchMarksTheHitsAndReportsItsCompletion) {
  THledani worker = makeWorker();
  EXPECT_FALSE(request_.resultPresent());
  ASSERT_TRUE(worker.start());
  EXPECT_FALSE(worker.start());

  // "Všechny položky": abc finds xABCx in the note and abc in the performer.
  ASSERT_TRUE(request_.request("abc", 0));
  ASSERT_TRUE(reports_.waitForCompleted(1));
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, true, false}));
  EXPECT_TRUE(request_.resultPresent());
  EXPECT_EQ(request_.state(), SearchRequest::State::Idle);
  EXPECT_EQ(reports_.started, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(reports_.progress.back(), 5);

  // Accented letters are not folded: Čaj does not find čaj.
  ASSERT_TRUE(request_.request(cp("Čaj").view(), 1));
  ASSERT_TRUE(reports_.waitForCompleted(2));
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true, false, false}));

  // Only the chosen field: the note.
  ASSERT_TRUE(request_.request("abc", 5));
  ASSERT_TRUE(reports_.waitForCompleted(3));
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false, false}));

  // A search without hits clears every mark: the search tab is empty.
  ASSERT_TRUE(request_.request("nic takového", 0));
  ASSERT_TRUE(reports_.waitForCompleted(4));
  EXPECT_EQ(marks(), (std::vector<bool>(5, false)));
  EXPECT_TRUE(request_.resultPresent());
}

TEST(SearchRequestTest, ARequestClearsTheResultUntilItsRunIsDone) {
  SearchRequest request;
  ASSERT_TRUE(request.request("abc", 2));
  const auto job = request.begin();
  ASSERT_TRUE(job.has_value());
  EXPECT_EQ(job->phrase, "abc");
  EXPECT_EQ(job->fieldChoice, 2);
  EXPECT_FALSE(request.begin().has_value());  // one run per request
  ASSERT_TRUE(request.finish());
  EXPECT_TRUE(request.resultPresent());
  ASSERT_TRUE(request.request("xyz", 0));
  EXPECT_FALSE(request.resultPresent());
  EXPECT_EQ(request.state(), SearchRequest::State::Requested);
}

TEST_F(HledaniTest, AOneCharacterPhraseStartsNoSearch) {
  EXPECT_FALSE(SearchRequest::phraseLongEnough("a"));
  EXPECT_FALSE(request_.request("a", 0));
  EXPECT_EQ(request_.state(), SearchRequest::State::Idle);
  EXPECT_TRUE(SearchRequest::phraseLongEnough("ab"));
}

TEST_F(HledaniTest, ThePhraseIsCutToTheBoxsLimit) {
  THledani worker = makeWorker();
  ASSERT_TRUE(worker.start());
  // The hit lies past the limit: the search sees only the first 512 characters of the phrase.
  catalogue_[4].Popis = TNString(std::string(512, 'q'));
  ASSERT_TRUE(request_.request(std::string(512, 'q') + "zzz", 0));
  ASSERT_TRUE(reports_.waitForCompleted(1));
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(HledaniTest, ARequestDuringARunIsRunAfterItAndOnlyItsResultIsPublished) {
  std::mutex gate;
  std::condition_variable opened;
  bool running = false;
  bool requestedAgain = false;
  reports_.onStarted = [&](int walk) {
    if (walk != 1) {
      return;
    }
    std::unique_lock<std::mutex> lock(gate);
    running = true;
    opened.notify_all();
    opened.wait(lock, [&] { return requestedAgain; });
  };
  THledani worker = makeWorker();
  ASSERT_TRUE(worker.start());
  ASSERT_TRUE(request_.request("abc", 0));
  {
    std::unique_lock<std::mutex> lock(gate);
    ASSERT_TRUE(opened.wait_for(lock, 10s, [&] { return running; }));
    EXPECT_EQ(request_.state(), SearchRequest::State::Running);
    ASSERT_TRUE(request_.request(cp("čaj").view(), 0));
    requestedAgain = true;
  }
  opened.notify_all();

  ASSERT_TRUE(reports_.waitForCompleted(1));
  // The first run finished with its own phrase but was not published; the second ran after it.
  ASSERT_TRUE(reports_.waitFor([&] { return reports_.started.size() == 2; }));
  EXPECT_EQ(reports_.completed, 1);
  EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(request_.resultPresent());
  EXPECT_EQ(request_.state(), SearchRequest::State::Idle);
}

TEST_F(HledaniTest, AFailedWorkerEndsAndTheClockTimerStartsOneReplacement) {
  reports_.onStarted = [](int walk) {
    if (walk == 1) {
      throw std::runtime_error("simulated failure");
    }
  };
  THledani worker = makeWorker();
  ASSERT_TRUE(worker.start());
  EXPECT_FALSE(worker.restartIfNeeded());  // nothing failed yet
  ASSERT_TRUE(request_.request("abc", 0));
  ASSERT_TRUE(reports_.waitFor([&] { return reports_.failed == 1; }));
  EXPECT_TRUE(request_.restartNeeded());
  EXPECT_FALSE(request_.resultPresent());
  EXPECT_EQ(request_.state(), SearchRequest::State::Idle);
  EXPECT_EQ(reports_.completed, 0);

  // The clock timer ticks until the worker has ended, then starts exactly one replacement.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!worker.restartIfNeeded()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_FALSE(request_.restartNeeded());
  EXPECT_FALSE(worker.restartIfNeeded());
  EXPECT_TRUE(worker.running());

  ASSERT_TRUE(request_.request("abc", 0));
  ASSERT_TRUE(reports_.waitForCompleted(1));
  EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(HledaniTest, RecordsAreNotAddedOrRemovedWhileASearchWalksThem) {
  std::mutex gate;
  std::condition_variable opened;
  bool walking = false;
  bool release = false;
  reports_.onStarted = [&](int) {
    std::unique_lock<std::mutex> lock(gate);
    walking = true;
    opened.notify_all();
    opened.wait(lock, [&] { return release; });
  };
  THledani worker = makeWorker();
  ASSERT_TRUE(worker.start());
  ASSERT_TRUE(request_.request("abc", 0));
  {
    std::unique_lock<std::mutex> lock(gate);
    ASSERT_TRUE(opened.wait_for(lock, 10s, [&] { return walking; }));
  }

  std::atomic<bool> locked{false};
  std::vector<bool> marksWhenLocked;
  std::thread userInterface([&] {
    const RecordGuard::StructureLock noSearch = guard_.lockStructure();
    marksWhenLocked = marks();
    locked = true;
    std::int32_t next = catalogue_.nextId;
    EXPECT_EQ(recordcommands::duplicateRecord(catalogue_.records, next, 1, noSearch).result,
              recordcommands::DuplicateResult::Added);
  });
  // Not taken while the walk is held; the marks seen under the lock (below) show it waited.
  EXPECT_FALSE(locked.load()) << "the lock was taken while the walk ran";
  {
    const std::lock_guard<std::mutex> lock(gate);
    release = true;
  }
  opened.notify_all();
  userInterface.join();
  EXPECT_TRUE(locked.load());
  // The walk had finished: every mark of the run was written.
  EXPECT_EQ(marksWhenLocked, (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(catalogue_.records.size(), 6u);
}

// Searches while the user-interface thread edits, reads marks, rebuilds the search tab and adds
// records. Run under ThreadSanitizer this shows the sharing is race-free.
TEST_F(HledaniTest, EditingAndListingDuringSearchesIsRaceFree) {
  const TNCommon common(test::executableFolder());
  for (int i = 0; i < 20000; ++i) {
    catalogue_.add(TNMediaItem::kAudio, i % 3 == 0 ? "abc" : "xyz").Poznamka =
        cp(i % 5 == 0 ? "ABC" : "nic");
  }
  THledani worker = makeWorker();
  ASSERT_TRUE(worker.start());
  TNSloupce columns;
  ASSERT_TRUE(columns.restoreDefaults(0));
  TNFiltr searchTab;
  std::size_t edit = 0;
  for (int round = 1; round <= 4; ++round) {
    ASSERT_TRUE(request_.request("abc", 0));
    while (request_.state() != SearchRequest::State::Idle) {
      // Texts change all over the catalogue, ahead of and behind the walk.
      edit = (edit + 997) % catalogue_.records.size();
      {
        const RecordGuard::ContentLock editing = guard_.lockContent();
        catalogue_[edit].Nazev = cp(edit % 2 ? "abc" : "xyz");
        catalogue_[edit].Poznamka = cp("poznámka, která se mění");
      }
      searchTab.needsRebuild = true;
      (void)listview::rebuildTab(searchTab, listview::kTabHledani, catalogue_.span(),
                                 request_.resultPresent(), columns, common.collation());
      if (round == 3) {
        const RecordGuard::StructureLock adding = guard_.lockStructure();
        catalogue_.add(TNMediaItem::kVideo, "abc");
      }
    }
    ASSERT_TRUE(reports_.waitForCompleted(round));
  }
  // Nothing changes now: one more search gives exactly the records that contain the phrase.
  ASSERT_TRUE(request_.request("abc", 0));
  ASSERT_TRUE(reports_.waitForCompleted(5));
  for (const auto& record : catalogue_.records) {
    EXPECT_EQ(searchMark(*record), record->containsText("abc", 0));
  }
}

}  // namespace
}  // namespace velmora
