/*
 * Runs the maker's admin commands: runAdmin picks a handler by the first argument, and each
 * handler matches the subcommand and argument count, parses identifiers and options, calls one
 * Storage method and prints plain text to the standard output. Problems go to the standard error
 * through usage or refused, whose return values are the exit codes; success returns kDone. Times
 * are taken from the wall clock in whole seconds and printed back in UTC. A release is checked in
 * full by readReleaseFolder before Storage sees any of it.
 */
#include "admin/admin.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>

#include "admin/releasefolder.h"
#include "protocol/answer.h"

namespace velmora::service {
namespace {

// Each handler returns one of these three, and runAdmin passes it on unchanged as the exit code.
constexpr int kDone = 0;
constexpr int kUsage = 1;
constexpr int kRefused = 2;

// Whole seconds since the epoch. Every time this file hands to Storage comes from here, and dateOf
// prints such values back.
std::int64_t now() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// Accepts only a positive decimal number that fills the whole text: "12" gives 12, while "12x",
// "0", "-3", "+5", " 7" or a value beyond the int32 range give nothing. Callers treat nothing as a
// usage error.
std::optional<std::int32_t> idOf(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
    return std::nullopt;
  }
  return value;
}

// Formats seconds as UTC "YYYY-MM-DD HH:MM", so 0 prints as "1970-01-01 00:00"; the 32-byte buffer
// holds that form with room to spare.
std::string dateOf(std::int64_t seconds) {
  char text[32];
  const std::time_t time = seconds;
  std::tm utc{};
  gmtime_r(&time, &utc);
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
  return text;
}

// Kinds 1 to 3 get a name; any other number prints as "?" rather than failing.
const char* kindName(std::int32_t kind) {
  switch (kind) {
    case 1:
      return "audio";
    case 2:
      return "video";
    case 3:
      return "kniha";
    default:
      return "?";
  }
}

// Prints the shared usage text from admin.h and returns the usage exit code, so a handler can
// return it directly.
int usage() {
  std::fputs("usage:\n", stderr);
  std::fputs(kAdminUsage, stderr);
  return kUsage;
}

// The reason is printed after the service's name; the exit code tells a script the command was
// understood but refused.
int refused(const std::string& why) {
  std::fprintf(stderr, "velmora-service: %s\n", why.c_str());
  return kRefused;
}

// The value after a --name option, or nothing.
std::optional<std::string> option(const std::vector<std::string>& args, std::string_view name) {
  // The loop stops one short of the end, so an option given last with no value counts as absent.
  // With {"news","publish","--title"}, option(args, "--title") gives nothing. The first occurrence
  // wins, and the value is taken as it stands even if it looks like another option.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) {
      return args[i + 1];
    }
  }
  return std::nullopt;
}

// Prints the record's head on one line, then each item kept in its fields text, parsed the same
// way the service's answers are.
void printRecord(const TitleRecord& record) {
  std::printf("  %s | %s | %s | %s\n", kindName(record.kind), record.nazev.c_str(),
              record.puvodniNazev.c_str(), record.interpret.c_str());
  for (const online::AnswerItem& item : online::parseAnswer(record.fields)) {
    std::printf("    %s: %s\n", item.name.c_str(), item.text.c_str());
  }
}

// args[0] is "news" and args[1] the subcommand; list and publish ignore extra arguments, while
// withdraw needs exactly one identifier.
int news(Storage& storage, const std::vector<std::string>& args) {
  if (args.size() >= 2 && args[1] == "list") {
    for (const News& n : storage.listNews()) {
      std::printf("%d  %s  %s%s\n  %s\n  %s\n", n.id, dateOf(n.published).c_str(), n.title.c_str(),
                  n.withdrawn ? "  (withdrawn)" : "", n.body.c_str(), n.link.c_str());
    }
    return kDone;
  }
  if (args.size() >= 2 && args[1] == "publish") {
    const auto title = option(args, "--title");
    const auto text = option(args, "--text");
    const auto link = option(args, "--link");
    // All three options must be present, but only the title must be non-empty; an empty text or
    // link is published as given.
    if (!title || !text || !link || title->empty()) {
      return usage();
    }
    const News published = storage.publishNews(*title, *text, *link, now());
    std::printf("news %d published\n", published.id);
    return kDone;
  }
  if (args.size() == 3 && args[1] == "withdraw") {
    const auto id = idOf(args[2]);
    if (!id) {
      return usage();
    }
    // A false from withdrawNews is reported as an unknown identifier and gives the refused exit
    // code.
    if (!storage.withdrawNews(*id)) {
      return refused("no news " + args[2]);
    }
    std::printf("news %d withdrawn\n", *id);
    return kDone;
  }
  return usage();
}

// Same layout as news: list, publish FOLDER with an optional key, and withdraw VERSION with
// exactly three arguments.
int release(Storage& storage, const std::vector<std::string>& args) {
  if (args.size() >= 2 && args[1] == "list") {
    for (const Release& r : storage.listReleases()) {
      std::printf("%d  %s%s\n", r.version, dateOf(r.published).c_str(),
                  r.withdrawn ? "  (withdrawn)" : "");
      for (const ReleaseFile& f : r.files) {
        std::printf("  %s  %s  %lld bytes  %s\n", f.folder.c_str(), f.name.c_str(),
                    static_cast<long long>(f.size), f.sha256.c_str());
      }
    }
    return kDone;
  }
  if (args.size() >= 3 && args[1] == "publish") {
    // The built-in key is used unless --update-key is given; a hex string that fromHex rejects for
    // this key's size is a usage error, not a refusal.
    online::UpdatePublicKey key = online::kMakerUpdateKey;
    if (const auto hex = option(args, "--update-key")) {
      if (!online::fromHex(*hex, key.data(), key.size())) {
        return usage();
      }
    }
    std::string why;
    // args[2] is the folder. Every check happens here, before storage, and why carries the English
    // reason on failure.
    const std::optional<ReleaseFolder> folder = readReleaseFolder(args[2], key, why);
    if (!folder) {
      return refused(why);
    }
    // A false from publishRelease is reported as the version already existing; nothing has been
    // printed before this point.
    if (!storage.publishRelease(folder->release, folder->contents, now())) {
      return refused("version " + std::to_string(folder->release.version) +
                     " is published already");
    }
    std::printf("release %d published: %zu files\n", folder->release.version,
                folder->release.files.size());
    return kDone;
  }
  if (args.size() == 3 && args[1] == "withdraw") {
    const auto version = idOf(args[2]);
    if (!version) {
      return usage();
    }
    if (!storage.withdrawRelease(*version)) {
      return refused("no release " + args[2]);
    }
    std::printf("release %d withdrawn\n", *version);
    return kDone;
  }
  return usage();
}

// list, show, approve, reject and merge; all but list require the exact argument count.
int titles(Storage& storage, const std::vector<std::string>& args) {
  if (args.size() >= 2 && args[1] == "list") {
    bool all = false;
    // --all is looked for among every argument, so it may stand anywhere on the line, even as the
    // value of --limit.
    for (const std::string& arg : args) {
      all = all || arg == "--all";
    }
    const auto limit = option(args, "--limit");
    // Without --limit at most 100 titles are listed; a limit that is not a positive number is a
    // usage error. listTitles gets true unless --all was given.
    const std::optional<std::int32_t> most = limit ? idOf(*limit) : 100;
    if (!most) {
      return usage();
    }
    for (const Title& t : storage.listTitles(!all, *most)) {
      std::printf("%d  %s  %s  %s | %s | %s  (%d submissions)\n", t.id,
                  t.approved ? "approved" : "pending ", kindName(t.record.kind),
                  t.record.nazev.c_str(), t.record.puvodniNazev.c_str(), t.record.interpret.c_str(),
                  t.submissions);
    }
    return kDone;
  }
  if (args.size() == 3 && args[1] == "show") {
    const auto id = idOf(args[2]);
    if (!id) {
      return usage();
    }
    // An empty list is refused, whether the title is unknown or simply has no submissions.
    const std::vector<Submission> submissions = storage.listSubmissions(*id);
    if (submissions.empty()) {
      return refused("no submissions of title " + args[2]);
    }
    for (const Submission& s : submissions) {
      std::printf("submission %d  %s  installation %d  %s\n", s.id, s.state.c_str(),
                  s.installationId, dateOf(s.received).c_str());
      printRecord(s.record);
    }
    return kDone;
  }
  if (args.size() == 3 && (args[1] == "approve" || args[1] == "reject")) {
    const auto id = idOf(args[2]);
    if (!id) {
      return usage();
    }
    // approve and reject share the parsing and differ only in which Storage call is made and the
    // word printed.
    const bool approve = args[1] == "approve";
    const bool done =
        approve ? storage.approveSubmission(*id, now()) : storage.rejectSubmission(*id, now());
    if (!done) {
      return refused("no submission " + args[2]);
    }
    std::printf("submission %d %s\n", *id, approve ? "approved" : "rejected");
    return kDone;
  }
  if (args.size() == 4 && args[1] == "merge") {
    const auto from = idOf(args[2]);
    const auto into = idOf(args[3]);
    if (!from || !into) {
      return usage();
    }
    // Both identifiers must be positive numbers; Storage decides whether the pair can be merged,
    // and any false is reported as a refusal.
    if (!storage.mergeTitles(*from, *into, now())) {
      return refused("titles " + args[2] + " and " + args[3] + " cannot be merged");
    }
    std::printf("title %d merged into %d\n", *from, *into);
    return kDone;
  }
  return usage();
}

// Takes only the --limit option, defaulting to 100 as titles list does; other arguments after
// "wanted" are ignored.
int wanted(Storage& storage, const std::vector<std::string>& args) {
  const auto limit = option(args, "--limit");
  const std::optional<std::int32_t> most = limit ? idOf(*limit) : 100;
  if (!most) {
    return usage();
  }
  for (const WantedTitle& w : storage.listWanted(*most)) {
    // Requests are printed as a count followed by ×, then the title's kind, names and when it was
    // last asked for.
    std::printf("%lld×  %s  %s | %s | %s  (last %s)\n", static_cast<long long>(w.requests),
                kindName(w.kind), w.nazev.c_str(), w.puvodniNazev.c_str(), w.interpret.c_str(),
                dateOf(w.lastAsked).c_str());
  }
  return kDone;
}

// The day and week figures are computed by Storage relative to the time passed in.
int stats(Storage& storage) {
  const Statistics s = storage.statistics(now());
  std::printf("installations seen: %lld in the last day, %lld in the last week, %lld in all\n",
              static_cast<long long>(s.installationsDay),
              static_cast<long long>(s.installationsWeek), static_cast<long long>(s.installations));
  std::printf("uploads: %lld in the last day, %lld in the last week\n",
              static_cast<long long>(s.uploadsDay), static_cast<long long>(s.uploadsWeek));
  std::printf("fills with a match: %lld in the last day, %lld in the last week\n",
              static_cast<long long>(s.fillsFoundDay), static_cast<long long>(s.fillsFoundWeek));
  std::printf("fills without a match: %lld in the last day, %lld in the last week\n",
              static_cast<long long>(s.fillsMissedDay), static_cast<long long>(s.fillsMissedWeek));
  std::printf("recommendations: %lld in the last day\n",
              static_cast<long long>(s.recommendationsDay));
  std::printf("titles: %lld (%lld approved), submissions waiting: %lld, wanted titles: %lld\n",
              static_cast<long long>(s.titles), static_cast<long long>(s.approvedTitles),
              static_cast<long long>(s.pendingSubmissions), static_cast<long long>(s.wantedTitles));
  return kDone;
}

}  // namespace

// An empty argument list, an unknown command, or stats followed by anything all print the usage
// and return the usage code.
int runAdmin(Storage& storage, const std::vector<std::string>& args) {
  if (args.empty()) {
    return usage();
  }
  const std::string& command = args[0];
  if (command == "news") {
    return news(storage, args);
  }
  if (command == "release") {
    return release(storage, args);
  }
  if (command == "titles") {
    return titles(storage, args);
  }
  if (command == "wanted") {
    return wanted(storage, args);
  }
  if (command == "stats" && args.size() == 1) {
    return stats(storage);
  }
  return usage();
}

}  // namespace velmora::service
