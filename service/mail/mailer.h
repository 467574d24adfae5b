#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "storage/storage.h"

// Delivery of the queued recommendations: written as e-mail files into a spool folder (the
// default), or handed to an SMTP relay. Each process runs one; the queue in the database makes
// sure one message goes once.
namespace velmora::service {

struct MailSettings {
  std::filesystem::path spoolFolder;
  std::string smtpUrl;  // smtp://host:port or smtps://…; empty: the spool folder
  std::string smtpUser;
  std::string smtpPassword;
  std::string from = "Velmora <velmora@localhost>";
};

// The message of a recommendation, lines ended by CR LF.
std::string composeRecommendation(const Recommendation& recommendation, const std::string& from,
                                  std::int64_t now);

class Mailer {
 public:
  Mailer(Storage& storage, MailSettings settings);
  ~Mailer();
  Mailer(const Mailer&) = delete;
  Mailer& operator=(const Mailer&) = delete;

  void start();
  // Finishes the message being sent, then ends.
  void stop();
  // Delivers what is queued now; false when one failed.
  bool deliverQueued();

 private:
  bool deliver(const Recommendation& recommendation);
  bool writeToSpool(const std::string& message, std::int32_t id);
  bool sendSmtp(const std::string& message, const Recommendation& recommendation);

  Storage& storage_;
  MailSettings settings_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace velmora::service
