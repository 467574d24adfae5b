/*
 * Turns queued recommendations into e-mail messages and delivers them from a background thread.
 * start launches a loop that calls deliverQueued, then sleeps up to two seconds. Each round claims
 * recommendations from Storage one at a time, composes the message, and either writes it into the
 * spool folder or sends it through curl's SMTP client, depending on whether smtpUrl is empty. The
 * outcome of each is reported back with finishRecommendation. stop sets a flag under the mutex and
 * wakes the loop, which ends after its current round; the destructor calls stop.
 */
#include "mail/mailer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace velmora::service {
namespace {

std::int64_t nowSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// Drops every CR and writes every LF as CR LF, so "a\r\nb" and "a\nb" both become "a\r\nb", and a
// lone CR vanishes; the message then has the line ends SMTP and .eml readers expect.
std::string withCrLf(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      continue;
    }
    if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string base64(std::string_view bytes) {
  // sodium_base64_encoded_len counts the terminating NUL too, so the text is cut at the first NUL
  // to leave only the encoded characters.
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.find('\0'));
  return out;
}

}  // namespace

std::string composeRecommendation(const Recommendation& recommendation, const std::string& from,
                                  std::int64_t now) {
  char date[64];
  const std::time_t seconds = now;
  std::tm utc{};
  // gmtime_r fills a caller-owned struct, so several threads can format dates at once; the fixed
  // "+0000" zone matches the UTC fields.
  gmtime_r(&seconds, &utc);
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  // The addresses passed the check of the recommendation page: letters, digits and "_.@-"
  // only, so they cannot start another header.
  std::string message;
  message += "From: " + from + "\r\n";
  message += "Reply-To: " + recommendation.sender + "\r\n";
  message += "To: " + recommendation.recipient + "\r\n";
  // Header values must be ASCII, so the subject with its accented letters goes as an RFC 2047
  // encoded word: UTF-8 bytes in base64 between "=?UTF-8?B?" and "?=".
  message += "Subject: =?UTF-8?B?" + base64("Doporučení programu Velmora") + "?=\r\n";
  message += std::string("Date: ") + date + "\r\n";
  // The id and queue time of the recommendation make the Message-ID, so the same record gives the
  // same id each time it is composed.
  message += "Message-ID: <velmora-" + std::to_string(recommendation.id) + "-" +
             std::to_string(recommendation.queued) + "@velmora-service>\r\n";
  message += "MIME-Version: 1.0\r\n";
  message += "Content-Type: text/plain; charset=UTF-8\r\n";
  message += "Content-Transfer-Encoding: 8bit\r\n\r\n";
  message += withCrLf(recommendation.sender + " Vám doporučuje program Velmora:\n\n");
  message += withCrLf(recommendation.body);
  message += "\r\n";
  return message;
}

Mailer::Mailer(Storage& storage, MailSettings settings)
    : storage_(storage), settings_(std::move(settings)) {}

Mailer::~Mailer() {
  stop();
}

void Mailer::start() {
  // The lock is released while delivering so stop can set the flag meanwhile; wait_for then sleeps
  // two seconds or returns at once when stop_ is already true, so a stop during a round ends the
  // loop right after it.
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      lock.unlock();
      try {
        deliverQueued();
      } catch (const std::exception&) {
        // The database is busy or gone for a moment; the next round tries again.
      }
      lock.lock();
      wake_.wait_for(lock, std::chrono::seconds(2), [this] { return stop_; });
    }
  });
}

// Joinable is false after the first join, so the explicit stop and the one in the destructor may
// both run.
void Mailer::stop() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

bool Mailer::deliverQueued() {
  bool allSent = true;
  // At most 100 messages per round, claimed one at a time; the loop ends early when the queue is
  // empty or a delivery fails, and the failure is still recorded with finishRecommendation before
  // leaving.
  for (int i = 0; i < 100; ++i) {
    const std::optional<Recommendation> next = storage_.claimRecommendation(nowSeconds(), 600);
    if (!next) {
      break;
    }
    const bool sent = deliver(*next);
    storage_.finishRecommendation(next->id, sent, nowSeconds());
    allSent = allSent && sent;
    if (!sent) {
      break;  // the relay or the folder fails: wait for the next round
    }
  }
  return allSent;
}

bool Mailer::deliver(const Recommendation& recommendation) {
  const std::string message = composeRecommendation(recommendation, settings_.from, nowSeconds());
  return settings_.smtpUrl.empty() ? writeToSpool(message, recommendation.id)
                                   : sendSmtp(message, recommendation);
}

bool Mailer::writeToSpool(const std::string& message, std::int32_t id) {
  std::error_code error;
  // An error from create_directories is not checked here; if the folder is missing, the open below
  // fails and the message counts as not delivered.
  std::filesystem::create_directories(settings_.spoolFolder, error);
  // The file is named "<seconds>-<id>.eml", for recommendation 42 "<seconds>-42.eml"; the
  // temporary twin starts with a dot and ends in ".tmp".
  const std::string name = std::to_string(nowSeconds()) + "-" + std::to_string(id) + ".eml";
  const std::filesystem::path target = settings_.spoolFolder / name;
  const std::filesystem::path temporary = settings_.spoolFolder / ("." + name + ".tmp");
  // Written aside and renamed: a reader of the spool sees whole messages only.
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0640);
  if (fd < 0) {
    return false;
  }
  // A short write counts as failure; fsync runs before the rename so the name never points at data
  // not yet on disk.
  const bool written =
      ::write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size()) &&
      ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written) {
    ::unlink(temporary.c_str());
    return false;
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool Mailer::sendSmtp(const std::string& message, const Recommendation& recommendation) {
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    return false;
  }
  struct Source {
    std::string_view rest;
  } source{message};
  // The unary plus turns the captureless lambda into a plain function pointer, which
  // curl_easy_setopt needs for its variadic argument. Each call copies as much of the rest as fits
  // and advances the view; returning 0 once it is empty ends the upload.
  const auto read = +[](char* buffer, std::size_t size, std::size_t count, void* data) {
    auto* from = static_cast<Source*>(data);
    const std::size_t n = std::min(size * count, from->rest.size());
    std::copy_n(from->rest.data(), n, buffer);
    from->rest.remove_prefix(n);
    return n;
  };
  curl_slist* recipients =
      curl_slist_append(nullptr, ("<" + recommendation.recipient + ">").c_str());
  // Takes the part between angle brackets of a "Name <address>" sender, so "Velmora
  // <velmora@localhost>" gives "<velmora@localhost>"; without brackets the whole text is wrapped
  // in them.
  const std::string from = [&] {
    const std::size_t open = settings_.from.find('<');
    const std::size_t close = settings_.from.find('>');
    return open != std::string::npos && close != std::string::npos && close > open
               ? settings_.from.substr(open, close - open + 1)
               : "<" + settings_.from + ">";
  }();
  curl_easy_setopt(curl, CURLOPT_URL, settings_.smtpUrl.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // TLS is tried but the upload goes on in plain text when the relay does not offer it.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, read);
  curl_easy_setopt(curl, CURLOPT_READDATA, &source);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  // NOSIGNAL keeps curl from using signals for its timeouts, which matters with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (!settings_.smtpUser.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings_.smtpUser.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings_.smtpPassword.c_str());
  }
  // The recipient list must stay alive until perform returns and is freed only after it.
  const CURLcode result = curl_easy_perform(curl);
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  return result == CURLE_OK;
}

}  // namespace velmora::service
