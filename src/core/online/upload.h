#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/base/tndatumcas.h"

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

// What the service took in this run, so that no record goes twice. The catalogue in memory
// may be replaced while a record is on its way or after its answer was stored (another
// account, the same file read again after a login), so the answers are kept here by the
// catalogue's file, the record's identifier and its change time, and go back into that file's
// records when it is open again.
class UploadLedger {
 public:
  struct Entry {
    std::string file;  // the catalogue's file as the record was sent
    std::int32_t recordId = 0;
    TNDatumCas changed;          // the record's Zmeneno as it was sent
    std::int32_t idZaznamu = 0;  // the service's answer
    std::int64_t sentAt = 0;     // seconds since 1970
  };

  // An answer. A catalogue without a file keeps nothing here: two unnamed catalogues share
  // their record identifiers.
  void remember(const Entry& entry);
  // True when the record, as it is now, went to the service from that file in this run.
  [[nodiscard]] bool sent(std::string_view file, const TNMediaItem& record) const;
  // Puts the answers kept for the catalogue's file back into its records: the service's
  // identifier into a record that has none, and the sent mark into a record that waits and is
  // unchanged since it was sent (an edit made since goes as an update). The catalogue is
  // marked modified when a record changed; returns how many did.
  int restore(TNMediaList& catalogue) const;

 private:
  std::map<std::string, std::unordered_map<std::int32_t, Entry>, std::less<>> files_;
};

// The first record in catalogue order that waits to be sent: not in the bin, allowed to be
// sent, Odeslano 1 or less, IDZaznamu not -2, and (with a ledger) not sent from this file in
// this run as it is now. Its position, or -1.
std::int32_t nextUploadPosition(const TNMediaList& catalogue, const UploadLedger* ledger = nullptr);

// The record's part of the address: IDZaznamu (its decimal text URL-encoded, so -1 goes as
// %2D1), the kind, the common fields, the names of its categories and keywords each followed
// by ";", then the fields of its kind. The rating is not sent.
std::string uploadQuery(const TNMediaItem& record, const CatalogueLookups& lookups);

// The job of the next record to send, or nothing when none waits.
std::optional<UploadJob> nextUpload(const TNMediaList& catalogue,
                                    const UploadLedger* ledger = nullptr);

// The whole address of a job.
std::string uploadAddress(std::string_view base, std::int32_t installationId,
                          std::string_view recordQuery);

// The service answered with IDZaznamu for the record with that identifier: a number above 0
// becomes its IDZaznamu; the record counts as sent at that moment (seconds since 1970) and the
// catalogue as modified. With sentVersion (the record's Zmeneno as it was sent) a record edited
// while it was on its way keeps waiting, so the edit goes too. False when the record is no
// longer there.
bool applyUploadAnswer(TNMediaList& catalogue, std::int32_t recordId, std::int32_t idZaznamu,
                       std::int64_t sentAt, const TNDatumCas* sentVersion = nullptr);

}  // namespace velmora::online
