#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {
class TNMediaItem;
class TNMediaList;
struct CatalogueLookups;
}  // namespace velmora

// Sending the user's records to the maker's internet database of titles, one at a time, each
// once. The records belong to the user-interface thread: it picks the record and writes its
// query (nextUpload), the online thread sends it, and the answer goes back to the
// user-interface thread (applyUploadAnswer), which finds the record again by its identifier.
namespace velmora::online {

// One record on its way: its identifier in the catalogue and its part of the address.
struct UploadJob {
  std::int32_t recordId = 0;
  std::string query;  // from "&IDZaznamu=" on
};

// The pacing of the uploads: 15 at start, so the first record goes at once; the one-second
// clock counts 1 up to 15, so a record goes about every 14 seconds. Shared by the two threads.
class UploadPacing {
 public:
  static constexpr std::int32_t kStart = 15;

  // The one-second clock: one up while the counter is between 1 and 14.
  void tick();
  // The online thread: true (and the counter is 0) when a record may go now.
  [[nodiscard]] bool take();
  // A step has ended: the counter starts again from 1.
  void restart() { counter_.store(1); }
  [[nodiscard]] std::int32_t value() const { return counter_.load(); }

 private:
  std::atomic<std::int32_t> counter_{kStart};
};

// The first record in catalogue order that waits to be sent: not in the bin, allowed to be
// sent, Odeslano 1 or less, IDZaznamu not -2. Its position, or -1.
std::int32_t nextUploadPosition(const TNMediaList& catalogue);

// The record's part of the address: IDZaznamu (its decimal text URL-encoded, so -1 goes as
// %2D1), the kind, the common fields, the names of its categories and keywords each followed
// by ";", then the fields of its kind. The rating is not sent.
std::string uploadQuery(const TNMediaItem& record, const CatalogueLookups& lookups);

// The job of the next record to send, or nothing when none waits.
std::optional<UploadJob> nextUpload(const TNMediaList& catalogue);

// The whole address of a job.
std::string uploadAddress(std::string_view base, std::int32_t installationId,
                          std::string_view recordQuery);

// The service answered with IDZaznamu for the record with that identifier: a number above 0
// becomes its IDZaznamu; in any case the record counts as sent at that moment (seconds since
// 1970) and the catalogue as modified. False when the record is no longer there.
bool applyUploadAnswer(TNMediaList& catalogue, std::int32_t recordId, std::int32_t idZaznamu,
                       std::int64_t sentAt);

}  // namespace velmora::online
