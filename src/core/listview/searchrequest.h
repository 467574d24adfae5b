#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The search request shared by the user-interface thread and the search worker.
//
// A request made while a search runs does not stop it: the running search ends with its own
// phrase, its result is dropped (no result is published, no completion is reported) and the
// latest request runs next. Of several requests made during one run only the last one runs.
class SearchRequest {
 public:
  // The search box's limit, in characters (bytes of code page 1250).
  static constexpr std::size_t kMaxPhraseLength = 512;
  static constexpr std::size_t kMinPhraseLength = 2;

  enum class State : std::int32_t { Idle = 0, Requested = 1, Running = 2 };

  // What the worker searches for, copied when a run starts.
  struct Job {
    std::string phrase;  // code page 1250
    std::int32_t fieldChoice = 0;
  };

  // comboKdeHledat: item 0 searches all seven fields, 1 to 7 one field each.
  static constexpr std::array<std::string_view, 8> kFieldChoices = {
      "Všechny položky", "Název",    "Původní název", "Interpret / Režie / Autor",
      "Popis",           "Poznámka", "Jazyk",         "Země původu"};
  static constexpr std::string_view kTooShortMessage = "Pro hledání zadejte nejméně dva znaky!";
  static constexpr std::string_view kTooShortHint =
      "Nejprve zadejte minimálně dvoupísmenný hledaný výraz.";
  static constexpr std::string_view kReadyHint = "Klikněte pro vyhledání výrazu.";

  // btnNajit's first check.
  [[nodiscard]] static bool phraseLongEnough(std::string_view phrase) {
    return phrase.size() >= kMinPhraseLength;
  }

  // User-interface thread, after switching to the search tab: clears the result, stores the
  // phrase (cut to kMaxPhraseLength) and the field choice and asks for a run. A phrase that is
  // too short changes nothing and returns false.
  bool request(std::string_view phrase, std::int32_t fieldChoice);

  [[nodiscard]] State state() const;
  // A completed result exists; the search tab lists records only while this is set.
  [[nodiscard]] bool resultPresent() const;
  // The worker ended after a failure; the clock timer starts a replacement.
  [[nodiscard]] bool restartNeeded() const;

  // Worker side.
  // Waits up to the timeout for a request; returns early when closing is set (after wake()).
  void waitForRequest(std::chrono::milliseconds timeout, const std::atomic<bool>& closing);
  // Requested becomes running; the job is a copy. Nothing when no request waits.
  [[nodiscard]] std::optional<Job> begin();
  // The run is done. True when its result is published (result present, state idle); false
  // when a newer request came in meanwhile (that request stays waiting).
  [[nodiscard]] bool finish();
  // The run failed: a running state goes back to idle, a newer request keeps waiting, and
  // restart needed is set.
  void fail();
  // Clears restart needed; returns whether it was set.
  bool takeRestartNeeded();
  // Wakes a waiting worker (used when closing).
  void wake();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::string phrase_;
  std::int32_t fieldChoice_ = 0;
  State state_ = State::Idle;
  bool resultPresent_ = false;
  bool restartNeeded_ = false;
};

}  // namespace velmora
