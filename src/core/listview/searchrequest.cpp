/*
 * Keeps the request state machine under one mutex: request moves any state to Requested, begin
 * takes Requested to Running, and finish or fail return Running to Idle. A request during a run
 * leaves Requested, which finish then refuses to publish.
 */
#include "core/listview/searchrequest.h"

namespace velmora {

bool SearchRequest::request(std::string_view phrase, std::int32_t fieldChoice) {
  if (!phraseLongEnough(phrase)) {
    return false;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    resultPresent_ = false;
    phrase_.assign(phrase.substr(0, kMaxPhraseLength));
    fieldChoice_ = fieldChoice;
    state_ = State::Requested;
  }
  changed_.notify_all();
  return true;
}

SearchRequest::State SearchRequest::state() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

bool SearchRequest::resultPresent() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return resultPresent_;
}

bool SearchRequest::restartNeeded() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return restartNeeded_;
}

void SearchRequest::waitForRequest(std::chrono::milliseconds timeout,
                                   const std::atomic<bool>& closing) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate also catches a request made before the wait began, so it is not missed.
  changed_.wait_for(lock, timeout, [&] { return closing.load() || state_ == State::Requested; });
}

std::optional<SearchRequest::Job> SearchRequest::begin() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != State::Requested) {
    return std::nullopt;
  }
  state_ = State::Running;
  return Job{phrase_, fieldChoice_};
}

bool SearchRequest::finish() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // The state is Requested here when a newer request arrived during the run.
  if (state_ != State::Running) {
    return false;
  }
  state_ = State::Idle;
  resultPresent_ = true;
  return true;
}

void SearchRequest::fail() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (state_ == State::Running) {
    state_ = State::Idle;
  }
  // Set even when the state was not Running.
  restartNeeded_ = true;
}

bool SearchRequest::takeRestartNeeded() {
  const std::lock_guard<std::mutex> lock(mutex_);
  const bool was = restartNeeded_;
  restartNeeded_ = false;
  return was;
}

void SearchRequest::wake() {
  { const std::lock_guard<std::mutex> lock(mutex_); }
  changed_.notify_all();
}

}  // namespace velmora
