#pragma once

#include <memory>

#include "storage/sql.h"
#include "storage/storage.h"

namespace velmora::service {

// The storage on any SQL engine: the statements are shared, the engine is the pool's
// connections (SqliteConnection today; a PostgreSQL connection reads the same statements).
class SqlStorage final : public Storage {
 public:
  // Applies the migrations on one of the pool's connections first.
  explicit SqlStorage(std::unique_ptr<ConnectionPool> pool);

  Installation visit(std::int32_t requestedId, std::int32_t appId, const std::string& prefix,
                     std::int32_t version, std::int64_t now) override;
  bool installationKnown(std::int32_t id) override;
  bool withinLimit(const RateLimit& limit, const std::string& subject, std::int64_t now) override;
  void count(std::string_view name, std::int64_t now) override;

  std::optional<News> newsAfter(std::int32_t seenId, std::int64_t seenTime) override;
  News publishNews(const std::string& title, const std::string& body, const std::string& link,
                   std::int64_t now) override;
  bool withdrawNews(std::int32_t id) override;
  std::vector<News> listNews() override;

  std::optional<Release> newestRelease() override;
  std::optional<std::int32_t> newestVersion() override;
  std::optional<Release> release(std::int32_t version) override;
  std::optional<std::string> releaseBytes(std::int32_t version, const std::string& name,
                                          std::int64_t offset, std::int64_t length) override;
  bool publishRelease(const Release& release, const std::vector<std::string>& contents,
                      std::int64_t now) override;
  bool withdrawRelease(std::int32_t version) override;
  std::vector<Release> listReleases() override;

  std::optional<FoundTitle> findTitle(const TitleQuery& query) override;
  StoredSubmission storeSubmission(std::int32_t installationId, std::int32_t recordId,
                                   const TitleRecord& record, std::int64_t now) override;
  void addWanted(const TitleQuery& query, std::int64_t now) override;

  std::vector<Title> listTitles(bool pendingOnly, std::int32_t limit) override;
  std::vector<Submission> listSubmissions(std::int32_t titleId) override;
  bool approveSubmission(std::int32_t submissionId, std::int64_t now) override;
  bool mergeTitles(std::int32_t fromTitleId, std::int32_t intoTitleId, std::int64_t now) override;
  bool rejectSubmission(std::int32_t submissionId, std::int64_t now) override;
  std::vector<WantedTitle> listWanted(std::int32_t limit) override;

  void queueRecommendation(const Recommendation& recommendation) override;
  std::optional<Recommendation> claimRecommendation(std::int64_t now,
                                                    std::int64_t staleSeconds) override;
  void finishRecommendation(std::int32_t id, bool sent, std::int64_t now) override;

  Statistics statistics(std::int64_t now) override;
  void prune(std::int64_t now) override;

  // Release files are kept in chunks of this size.
  static constexpr std::int64_t kChunkBytes = 65536;

 private:
  std::unique_ptr<ConnectionPool> pool_;
};

// Opens the SQLite database DIR/velmora-service.sqlite (made on the first start) with a pool of
// `connections` connections, and migrates it.
std::unique_ptr<Storage> openSqliteStorage(const std::string& dataFolder, std::size_t connections);

}  // namespace velmora::service
