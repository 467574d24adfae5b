#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the service keeps: installations, news, releases, the shared titles with their
// submissions, wanted titles, queued recommendations, rate counters and statistics. The
// endpoints and the maker's commands see only this interface; an engine (SQLite, PostgreSQL)
// implements it. Every text is UTF-8. Nothing here is kept in the process: several processes
// may serve from one database at once.
namespace velmora::service {

struct Installation {
  std::int32_t id = 0;
  std::int64_t firstSeen = 0;
  std::int64_t lastSeen = 0;
  std::int32_t appId = 0;
  std::string prefix;
  std::int32_t version = 0;
};

struct News {
  std::int32_t id = 0;
  std::int64_t published = 0;
  std::string title;
  std::string body;
  std::string link;
  bool withdrawn = false;
};

struct ReleaseFile {
  std::string name;
  std::string folder;  // "?" for the program folder, "plugins\x" below it
  std::int64_t size = 0;
  std::string sha256;
};

struct Release {
  std::int32_t version = 0;
  std::int64_t published = 0;
  std::string fileList;    // SeznamSouboru: names, each followed by ";"
  std::string folderList;  // SeznamSlozek: folders, each followed by ";"
  bool withdrawn = false;
  std::vector<ReleaseFile> files;
};

// The three looked-up fields of a title and its other items (answer items, UTF-8 values).
struct TitleRecord {
  std::int32_t kind = 0;
  std::string nazev;
  std::string puvodniNazev;
  std::string interpret;
  std::string fields;
};

struct TitleQuery {
  std::int32_t kind = 0;
  std::string nazev;
  std::string puvodniNazev;
  std::string interpret;
  std::int32_t position = 0;  // 0 the best match, 1 the next, …
};

struct FoundTitle {
  std::int32_t id = 0;
  bool approved = false;
  std::string matchedBy;  // "Nazev", "PuvodniNazev" or "Interpret"
  TitleRecord record;
  std::int32_t matches = 0;  // how many titles matched in all
};

struct Title {
  std::int32_t id = 0;
  bool approved = false;
  TitleRecord record;
  std::int32_t submissions = 0;
};

struct Submission {
  std::int32_t id = 0;
  std::int32_t installationId = 0;
  std::int32_t titleId = 0;  // 0: none (its title was merged away or rejected)
  std::string state;         // "pending", "approved", "merged" or "rejected"
  std::int64_t received = 0;
  TitleRecord record;
};

struct StoredSubmission {
  std::int32_t id = 0;
  bool created = false;  // a new submission (the IDZaznamu sent was not the installation's)
};

struct WantedTitle {
  std::int32_t kind = 0;
  std::string nazev;
  std::string puvodniNazev;
  std::string interpret;
  std::int64_t requests = 0;
  std::int64_t lastAsked = 0;
};

struct Recommendation {
  std::int32_t id = 0;
  std::int32_t installationId = 0;
  std::string sender;
  std::string recipient;
  std::string body;
  std::int64_t queued = 0;
  std::int32_t attempts = 0;
};

struct Statistics {
  std::int64_t installationsDay = 0;
  std::int64_t installationsWeek = 0;
  std::int64_t installations = 0;
  std::int64_t uploadsDay = 0;
  std::int64_t uploadsWeek = 0;
  std::int64_t fillsFoundDay = 0;
  std::int64_t fillsFoundWeek = 0;
  std::int64_t fillsMissedDay = 0;
  std::int64_t fillsMissedWeek = 0;
  std::int64_t recommendationsDay = 0;
  std::int64_t titles = 0;
  std::int64_t approvedTitles = 0;
  std::int64_t pendingSubmissions = 0;
  std::int64_t wantedTitles = 0;
};

// A rate limit: at most `limit` hits of one subject in a window of `seconds`.
struct RateLimit {
  std::string_view bucket;
  std::int64_t limit = 0;
  std::int64_t seconds = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;

  // Installations. A known id is seen again; an unknown one (or -1) gets a new random id.
  virtual Installation visit(std::int32_t requestedId, std::int32_t appId,
                             const std::string& prefix, std::int32_t version, std::int64_t now) = 0;
  [[nodiscard]] virtual bool installationKnown(std::int32_t id) = 0;

  // Rate limits: counts one hit and tells whether the subject is still within the limit.
  virtual bool withinLimit(const RateLimit& limit, const std::string& subject,
                           std::int64_t now) = 0;
  // Statistics counters by day.
  virtual void count(std::string_view name, std::int64_t now) = 0;

  // News: the newest that is not withdrawn and newer than what the program has seen.
  virtual std::optional<News> newsAfter(std::int32_t seenId, std::int64_t seenTime) = 0;
  virtual News publishNews(const std::string& title, const std::string& body,
                           const std::string& link, std::int64_t now) = 0;
  virtual bool withdrawNews(std::int32_t id) = 0;
  virtual std::vector<News> listNews() = 0;

  // Releases: their files are kept in the database in chunks, so every process serves them.
  virtual std::optional<Release> newestRelease() = 0;
  // The newest release's version alone (every login asks).
  virtual std::optional<std::int32_t> newestVersion() = 0;
  virtual std::optional<Release> release(std::int32_t version) = 0;
  // The bytes [offset, offset + length) of a file of a release that is not withdrawn.
  virtual std::optional<std::string> releaseBytes(std::int32_t version, const std::string& name,
                                                  std::int64_t offset, std::int64_t length) = 0;
  // Stores a release whose files were checked; contents[i] are the bytes of files[i]. False
  // when the version exists already.
  virtual bool publishRelease(const Release& release, const std::vector<std::string>& contents,
                              std::int64_t now) = 0;
  virtual bool withdrawRelease(std::int32_t version) = 0;
  virtual std::vector<Release> listReleases() = 0;

  // The shared titles.
  virtual std::optional<FoundTitle> findTitle(const TitleQuery& query) = 0;
  // Stores an upload of an installation: an IDZaznamu the installation owns is updated; any
  // other (-1, unknown, another's) makes a new submission. A submission belongs to the title
  // of the same kind and folded fields, made (not approved) when there is none.
  virtual StoredSubmission storeSubmission(std::int32_t installationId, std::int32_t recordId,
                                           const TitleRecord& record, std::int64_t now) = 0;
  virtual void addWanted(const TitleQuery& query, std::int64_t now) = 0;

  // Moderation.
  virtual std::vector<Title> listTitles(bool pendingOnly, std::int32_t limit) = 0;
  virtual std::vector<Submission> listSubmissions(std::int32_t titleId) = 0;
  // The title takes the submission's fields and is approved; false for an unknown submission.
  virtual bool approveSubmission(std::int32_t submissionId, std::int64_t now) = 0;
  // The submissions of one title move to another; the emptied title goes.
  virtual bool mergeTitles(std::int32_t fromTitleId, std::int32_t intoTitleId,
                           std::int64_t now) = 0;
  // The submission is rejected; a title left without a live submission and not approved goes.
  virtual bool rejectSubmission(std::int32_t submissionId, std::int64_t now) = 0;
  virtual std::vector<WantedTitle> listWanted(std::int32_t limit) = 0;

  // Recommendations: queued by a request, sent by one of the processes.
  virtual void queueRecommendation(const Recommendation& recommendation) = 0;
  // Claims the oldest queued one (a claim older than staleSeconds counts as abandoned).
  virtual std::optional<Recommendation> claimRecommendation(std::int64_t now,
                                                            std::int64_t staleSeconds) = 0;
  virtual void finishRecommendation(std::int32_t id, bool sent, std::int64_t now) = 0;

  virtual Statistics statistics(std::int64_t now) = 0;
  // Drops rate counters of finished windows.
  virtual void prune(std::int64_t now) = 0;
};

}  // namespace velmora::service
