/*
 * Chooses catalogue records to upload, builds their request addresses and writes the service's
 * answers back into the catalogue. nextUpload finds the first eligible record via
 * nextUploadPosition, and uploadQuery turns it into query pairs from the field tables.
 * uploadAddress puts the application identifiers before that query, and applyUploadAnswer stores
 * the returned record id and sent mark. UploadLedger remembers, per catalogue file and record ID,
 * the change stamp that was sent, so sent records are skipped and their marks restored after a
 * reload. UploadPacing is an atomic counter that tick raises toward kStart and take resets to 0.
 */
#include "core/online/upload.h"

#include <algorithm>
#include <limits>

#include "core/app/productinfo.h"
#include "core/catalogue/medialist.h"
#include "core/online/service.h"
#include "core/online/servicefields.h"
#include "protocol/urlencoding.h"

namespace velmora::online {
namespace {

using fields::Field;
using fields::Form;

template <class Part, std::size_t N>
void appendPart(std::string& query, const Field<Part> (&table)[N], const Part& part) {
  // Each field not marked fillOnly becomes "&item=value". The field's form selects which member
  // pointer gives the value: text is URL-encoded, numbers are decimal, and YesNo is sent as 1 or
  // 0.
  for (const Field<Part>& field : table) {
    if (field.fillOnly) {
      continue;
    }
    query += '&';
    query += field.item;
    query += '=';
    switch (field.form) {
      case Form::Text:
        query += urlEncode((part.*field.text).view());
        break;
      case Form::Number:
      case Form::Choice:
      case Form::Named:
        query += std::to_string(part.*field.number);
        break;
      case Form::DatePart:
        // A date field is reached in two steps: the date member of the part, then the chosen
        // component of that date.
        query += std::to_string((part.*field.date).*field.datePart);
        break;
      case Form::YesNo:
        query += part.*field.flag != 0 ? '1' : '0';
        break;
    }
  }
}

// The names of the entries, each followed by ";"; identifiers of removed entries are left out.
std::string namesOf(const std::vector<std::int32_t>& ids, const TNLookupList& list) {
  std::string names;
  for (const std::int32_t id : ids) {
    // Example: ids {3,7,9} with names "Rock" and "Jazz" for 3 and 7, and 9 removed, give
    // "Rock;Jazz;".
    if (const TNString* name = list.nameOf(id)) {
      names += name->view();
      names += ';';
    }
  }
  return names;
}

// The upload state of a record sent at that moment: above 1 means sent, so a clock before 1970
// still counts as sent.
std::int32_t sentMark(std::int64_t sentAt) {
  // Example: sentAt 0 or negative becomes 2, and a value above INT32_MAX becomes INT32_MAX, so the
  // mark always exceeds 1.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(sentAt, 2, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void UploadLedger::remember(const Entry& entry) {
  // Entries without a file name are not kept. A later entry for the same file and record replaces
  // the earlier one.
  if (!entry.file.empty()) {
    files_[entry.file][entry.recordId] = entry;
  }
}

bool UploadLedger::sent(std::string_view file, const TNMediaItem& record) const {
  const auto found = files_.find(file);
  if (found == files_.end()) {
    return false;
  }
  const auto entry = found->second.find(record.ID);
  // Sent only while the stored change stamp equals the record's current Zmeneno, so a record
  // edited after its upload counts as unsent.
  return entry != found->second.end() && entry->second.changed == record.Zmeneno;
}

int UploadLedger::restore(TNMediaList& catalogue) const {
  const auto found = files_.find(catalogue.fileName.view());
  if (found == files_.end()) {
    return 0;
  }
  int restored = 0;
  for (std::int32_t position = 0; position < catalogue.count(); ++position) {
    TNMediaItem& record = catalogue.record(position);
    const auto entry = found->second.find(record.ID);
    // Records with IDZaznamu -2 are left untouched, as nextUploadPosition never picks them either.
    if (entry == found->second.end() || record.IDZaznamu == -2) {
      continue;
    }
    bool changed = false;
    // The service's id is filled in only when the record has none of its own.
    if (record.IDZaznamu <= 0 && entry->second.idZaznamu > 0) {
      record.IDZaznamu = entry->second.idZaznamu;
      changed = true;
    }
    // The sent mark is restored only when the record is not yet marked sent and has not changed
    // since the recorded upload.
    if (record.Odeslano <= 1 && record.Zmeneno == entry->second.changed) {
      record.Odeslano = sentMark(entry->second.sentAt);
      changed = true;
    }
    restored += changed ? 1 : 0;
  }
  if (restored > 0) {
    // The catalogue is marked once when at least one record changed.
    catalogue.mark(false, true);
  }
  return restored;
}

void UploadPacing::tick() {
  std::int32_t current = counter_.load();
  // Raises the counter by one only while it is between 1 and kStart-1, so 0 and kStart stay put.
  // On a failed exchange, current is reloaded and the test repeats.
  while (current >= 1 && current < kStart &&
         !counter_.compare_exchange_weak(current, current + 1)) {
  }
}

bool UploadPacing::take() {
  std::int32_t current = counter_.load();
  // Succeeds only at kStart or above, resetting to 0 atomically so that one caller takes it. A
  // failed exchange reloads current and tests again.
  while (current >= kStart) {
    if (counter_.compare_exchange_weak(current, 0)) {
      return true;
    }
  }
  return false;
}

std::int32_t nextUploadPosition(const TNMediaList& catalogue, const UploadLedger* ledger) {
  for (std::int32_t position = 0; position < catalogue.count(); ++position) {
    const TNMediaItem& record = catalogue.record(position);
    // Eligible: not deleted, upload allowed, not yet sent (Odeslano at most 1), IDZaznamu not -2,
    // and not recorded in the ledger for this change stamp.
    if (record.Smazano == 0 && record.PovolitOdeslaniNaInternet != 0 && record.Odeslano <= 1 &&
        record.IDZaznamu != -2 &&
        (ledger == nullptr || !ledger->sent(catalogue.fileName.view(), record))) {
      return position;
    }
  }
  return -1;
}

std::string uploadQuery(const TNMediaItem& record, const CatalogueLookups& lookups) {
  // The query begins with "&" because uploadAddress appends it after its own parameters.
  std::string query = "&IDZaznamu=" + urlEncode(std::to_string(record.IDZaznamu));
  query += "&Typ=" + std::to_string(record.Typ);
  appendPart(query, fields::kHead, record);
  appendPart(query, fields::kCommon, record);
  query += "&Kategorie=" + urlEncode(namesOf(record.Kategorie, lookups.kategorie));
  query += "&Keywords=" + urlEncode(namesOf(record.Keywords, lookups.keyWords));
  // At most one type-specific part is added, tried in the order audio, video, book.
  if (const TNMediaAudio* audio = record.audio()) {
    appendPart(query, fields::kAudio, *audio);
  } else if (const TNMediaVideo* video = record.video()) {
    appendPart(query, fields::kVideo, *video);
  } else if (const TNMediaKniha* book = record.kniha()) {
    appendPart(query, fields::kBook, *book);
  }
  return query;
}

std::optional<UploadJob> nextUpload(const TNMediaList& catalogue, const UploadLedger* ledger) {
  const std::int32_t position = nextUploadPosition(catalogue, ledger);
  if (position < 0) {
    return std::nullopt;
  }
  const TNMediaItem& record = catalogue.record(position);
  return UploadJob{.recordId = record.ID, .query = uploadQuery(record, catalogue.lookups)};
}

std::string uploadAddress(std::string_view base, std::int32_t installationId,
                          std::string_view recordQuery) {
  std::string address(base);
  // The address is the base, the script name, the application id and prefix, the installation id
  // and the program version, followed by the record's query.
  address += "uloz-mediaitem.php?appid=" + std::to_string(product::kApplicationId);
  address += "&appprefix=" + std::string(product::kFilePrefix);
  address += "&idinst=" + std::to_string(installationId);
  address += "&verze=" + std::to_string(kVersionNumber);
  address += recordQuery;
  return address;
}

bool applyUploadAnswer(TNMediaList& catalogue, std::int32_t recordId, std::int32_t idZaznamu,
                       std::int64_t sentAt, const TNDatumCas* sentVersion) {
  const std::int32_t position = catalogue.findById(recordId);
  if (position < 0) {
    return false;
  }
  TNMediaItem& record = catalogue.record(position);
  // A non-positive id from the service leaves the record's id unchanged.
  if (idZaznamu > 0) {
    record.IDZaznamu = idZaznamu;
  }
  // With a version given, the record counts as sent only if it has not changed since that version
  // was sent. An edit made during the upload keeps it queued.
  if (sentVersion == nullptr || *sentVersion == record.Zmeneno) {
    record.Odeslano = sentMark(sentAt);
  }
  // The catalogue is marked whenever the record was found, even if neither value changed.
  catalogue.mark(false, true);
  return true;
}

}  // namespace velmora::online
