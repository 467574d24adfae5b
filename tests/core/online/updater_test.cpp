/*
 * Tests Updater: check() asks aktualizace.php for the new version's file and folder lists, fetches
 * each file in chunks from download.php into Update/<version>/, records progress in update.dat and
 * checks the files against a signed list, while install() moves them into the program folder at
 * close. The fixture generates a key pair, serves file bytes from a map keyed by name or
 * name@folder, and signs a list over them. It answers download.php four bytes at a time by
 * default, so resuming and chunk handling show. Events land in a mutex-guarded vector that count()
 * and lastMessage() search. The tests cover resuming, damaged answers, refusals of duplicate or
 * escaping targets, linked folders and broken signatures, a bin/share layout, read-only folders
 * and the threaded path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/online/update.h"
#include "core/online/updatepaths.h"
#include "core/online/updater.h"
#include "protocol/updatemanifest.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "support/testservice.h"

namespace velmora::online {
namespace {

namespace fs = std::filesystem;
using Kind = UpdateEvent::Kind;

// Bytes the service's item syntax must carry escaped.
const std::string kExeBytes = std::string("MZ:]\\x\0:end", 11);
const std::string kDllBytes = "plugin library bytes";

// A backslash goes before each backslash, ':' and ']', e.g. "a:b" becomes "a\:b", so data and
// lists cannot end an item of the "[Name:value:]" form early.
std::string escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (c == '\\' || c == ':' || c == ']') {
      out.push_back('\\');
    }
    out.push_back(c);
  }
  return out;
}

// '+' becomes a space and "%XX" the byte with that hex value, e.g. "a+b%2Eexe" becomes "a b.exe".
std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::map<std::string, std::string> queryOf(const std::string& query) {
  std::map<std::string, std::string> values;
  std::size_t start = 0;
  // Splits on '&' and each pair at its first '='; a repeated key keeps the later value. A pair
  // without '=' makes equals + 1 wrap to 0, so its value is the whole pair.
  while (start <= query.size()) {
    const std::size_t end = std::min(query.find('&', start), query.size());
    const std::string pair = query.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    values[pair.substr(0, equals)] = percentDecoded(pair.substr(equals + 1));
    start = end + 1;
  }
  return values;
}

// The digest is taken through a handle on the folder, as the updater does; the result is
// dereferenced without a check, so the file must exist.
std::string sha256Of(const fs::path& folder, const std::string& name) {
  const FolderHandle handle = openFolderBelow(folder, {}, false);
  return digestOf(handle, name)->sha256Hex;
}

void writeFile(const fs::path& path, std::string_view bytes) {
  // Parent folders are created first, so paths such as Update/109/plugins/x/b.dll can be written
  // directly.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class UpdaterTest : public testing::Test {
 protected:
  void SetUp() override {
    // Fresh keys for each run; loops that call SetUp again re-sign and re-register the handlers
    // with a new pair.
    makeUpdateKeys(key, secret);
    serve("a b.exe", kExeBytes);
    serve("b.dll", kDllBytes);
    signFiles({{"a b.exe", "?"}, {"b.dll", "plugins\\x"}});
    service.on("download.php", [this](const test::TestService::Request& request) {
      return chunkAnswer(queryOf(request.query));
    });
    // The lists are item text: "plugins\\\\x" in the source is the escaped form of plugins\x, and
    // "?" stands for the program folder.
    service.answer("aktualizace.php",
                   "[NovaVerze:109:][SeznamSouboru:a b.exe;b.dll;velmora-update.manifest;:]"
                   "[SeznamSlozek:?;plugins\\\\x;?;:]");
  }

  void serve(const std::string& name, std::string bytes) {
    const std::lock_guard lock(servedMutex);
    served[name] = std::move(bytes);
  }
  // What the service hands out for a name. The service's threads read it while the test changes
  // it between cases, so both sides hold servedMutex.
  std::string servedBytes(const std::string& name) {
    const std::lock_guard lock(servedMutex);
    return served[name];
  }
  // The bytes of the file of that name in that folder: its own ("name@folder") where the
  // service has them, else those of the name.
  std::string servedFor(const std::string& name, const std::string& folder) {
    const std::lock_guard lock(servedMutex);
    const auto own = served.find(name + "@" + folder);
    return own != served.end() ? own->second : served[name];
  }
  // Runs the change under the lock, so the service's threads never see the map half changed.
  void changeServed(const std::function<void(std::map<std::string, std::string>&)>& change) {
    const std::lock_guard lock(servedMutex);
    change(served);
  }

  // The signed list over the bytes served; the files as (name, folder).
  void signFiles(const std::vector<std::pair<std::string, std::string>>& files,
                 std::int32_t version = 109) {
    UpdateManifest manifest;
    manifest.version = version;
    test::TempDir scratch;
    for (const auto& [name, folder] : files) {
      const std::string bytes = servedFor(name, folder);
      writeFile(scratch / name, bytes);
      manifest.files.push_back(
          {sha256Of(scratch.path(), name), static_cast<long long>(bytes.size()), folder, name});
    }
    serve(std::string(kManifestName), signManifest(*manifestBody(manifest), secret));
  }

  // A chunk of at most chunkBytes from odkud on.
  test::TestService::Reply chunkAnswer(std::map<std::string, std::string> query) {
    // odkud is clamped to the size, and StazenoVse is 1 once the chunk reaches the end. For the
    // 11-byte executable with chunkBytes 4, odkud 0, 4 and 8 give 4, 4 and 3 bytes, the last
    // marked complete.
    const std::string bytes = servedFor(query["soubor"], query["slozka"]);
    const std::size_t from = std::min<std::size_t>(std::stoul(query["odkud"]), bytes.size());
    const std::string chunk = bytes.substr(from, chunkBytes.load());
    const bool all = from + chunk.size() >= bytes.size();
    return {200,
            "[Velikost:" + std::to_string(bytes.size()) +
                ":][Delka:" + std::to_string(chunk.size()) + ":][StazenoVse:" + (all ? "1" : "0") +
                ":][Data:" + escaped(chunk) + ":]",
            {}};
  }

  Updater::Settings settings() const {
    Updater::Settings s;
    s.programFolder = program.path();
    s.executable = program / "velmora";
    s.baseAddress = service.baseAddress();
    // A 1 ms pause and a limit of 20 idle repeats keep the test of repeats without progress fast.
    s.repeatDelay = std::chrono::milliseconds(1);
    s.mostIdleRepeats = 20;
    s.key = key;
    return s;
  }

  Updater makeUpdater() {
    // The updater may report from its own thread, so events are appended under the lock that
    // count() also takes.
    return Updater(settings(), [this](UpdateEvent event) {
      const std::lock_guard lock(eventsMutex);
      events.push_back(std::move(event));
    });
  }

  [[nodiscard]] int count(Kind kind) const {
    const std::lock_guard lock(eventsMutex);
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [kind](const UpdateEvent& e) { return e.kind == kind; }));
  }
  [[nodiscard]] std::string lastMessage() const {
    for (auto e = events.rbegin(); e != events.rend(); ++e) {
      if (e->kind == Kind::Message) {
        return e->text;
      }
    }
    return {};
  }
  [[nodiscard]] std::vector<std::map<std::string, std::string>> downloads() const {
    std::vector<std::map<std::string, std::string>> queries;
    for (const auto& request : service.requestsTo("download.php")) {
      queries.push_back(queryOf(request.query));
    }
    return queries;
  }
  bool install(test::ScriptedMessages& messages, Updater& updater) {
    // Records each busy toggle install() makes, so a test can see whether it started at all.
    return updater.install(messages, [this](bool on) { busy.push_back(on); });
  }

  test::TempDir program;
  UpdatePublicKey key{};
  UpdateSecretKey secret{};
  std::map<std::string, std::string> served;
  // Atomic because the service's threads read it while a test may change it.
  std::atomic<std::size_t> chunkBytes{4};
  std::mutex servedMutex;
  mutable std::mutex eventsMutex;
  std::vector<UpdateEvent> events;
  std::vector<bool> busy;
  // Last, so it is gone first: a request an updater cut short may still be answered from the
  // data above.
  test::TestService service;
};

TEST_F(UpdaterTest, DownloadsInChunksAndInstallsIntoTheFoldersAtClose) {
  Updater updater = makeUpdater();
  updater.check();
  ASSERT_EQ(count(Kind::Downloaded), 1) << lastMessage();
  EXPECT_EQ(events.back().text, "Kliknutím získáte více informací.");
  // One MarkerOn per download request, each matched by a MarkerOff.
  EXPECT_EQ(count(Kind::MarkerOn), static_cast<int>(downloads().size()));
  EXPECT_EQ(count(Kind::MarkerOff), count(Kind::MarkerOn));
  EXPECT_EQ(service.requestsTo("aktualizace.php").at(0).query, "verze=108");
  // The name goes URL-encoded; every chunk from the bytes held.
  const auto raw = service.requestsTo("download.php");
  // The name is percent-encoded with '.' as %2E and the space as '+', the folder "?" as %3F; the
  // second chunk starts at 4 because chunkBytes is 4.
  EXPECT_EQ(raw.at(0).query, "soubor=a+b%2Eexe&verze=109&odkud=0&maxlength=65536&slozka=%3F");
  EXPECT_EQ(raw.at(1).query, "soubor=a+b%2Eexe&verze=109&odkud=4&maxlength=65536&slozka=%3F");
  EXPECT_EQ(test::slurp(program / "Update/109/a b.exe"), kExeBytes);

  TNUpdate stored;
  ASSERT_EQ(stored.load(program.path()), ReadStatus::Ok);
  // After the download the state file is marked both started and complete, and the library's entry
  // holds all 20 bytes.
  EXPECT_TRUE(stored.started && stored.complete);
  EXPECT_EQ(stored.files.at(1)->held, static_cast<std::int32_t>(kDllBytes.size()));

  test::ScriptedMessages messages;
  ASSERT_TRUE(install(messages, updater));
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(test::slurp(program / "a b.exe"), kExeBytes);
  // The folder plugins\x maps to plugins/x below the program folder.
  EXPECT_EQ(test::slurp(program / "plugins/x/b.dll"), kDllBytes);
  EXPECT_FALSE(fs::exists(program / std::string(kManifestName))) << "the list is not installed";
  EXPECT_FALSE(fs::exists(program / "update.dat"));
  EXPECT_FALSE(fs::exists(program / "Update/109"));
}

TEST_F(UpdaterTest, AStoredDownloadResumesFromTheBytesHeld) {
  // A file below a folder is kept in that folder's place; an older version kept every file
  // directly in Update/<version>/, and what it fetched is taken over.
  for (const char* kept : {"Update/109/plugins/x/b.dll", "Update/109/b.dll"}) {
    SCOPED_TRACE(kept);
    // SetUp runs again so each layout starts from a fresh service and signed list; the Update
    // folder is removed for the same reason.
    SetUp();
    events.clear();
    fs::remove_all(program / "Update");
    {
      TNUpdate state;
      // takeLists gets the lists as plain text, not the escaped item form the service sends.
      ASSERT_TRUE(state.takeLists(109, service.baseAddress(),
                                  "a b.exe;b.dll;velmora-update.manifest;", "?;plugins\\x;?;"));
      state.started = true;
      state.files[0]->downloaded = true;
      state.files[2]->downloaded = true;
      ASSERT_TRUE(state.save(program.path()));
    }
    writeFile(program / "Update/109/a b.exe", kExeBytes);
    writeFile(program / "Update/109/velmora-update.manifest",
              servedBytes(std::string(kManifestName)));
    // Three bytes of the library are held, so the resume must ask from odkud 3 and finish the file
    // in the folder's place.
    writeFile(program / kept, kDllBytes.substr(0, 3));
    const std::size_t before = downloads().size();

    Updater updater = makeUpdater();
    updater.check();
    ASSERT_EQ(count(Kind::Downloaded), 1) << lastMessage();
    const auto queries = downloads();
    ASSERT_GT(queries.size(), before);
    for (std::size_t i = before; i < queries.size(); ++i) {
      EXPECT_EQ(queries[i].at("soubor"), "b.dll") << "only the file not yet downloaded";
      EXPECT_EQ(queries[i].at("slozka"), "plugins\\x");
    }
    EXPECT_EQ(queries[before].at("odkud"), "3");
    EXPECT_EQ(test::slurp(program / "Update/109/plugins/x/b.dll"), kDllBytes);
    EXPECT_FALSE(fs::exists(program / "Update/109/b.dll"));
  }
}

TEST_F(UpdaterTest, AChunkAnswerIsTakenOnlyWhenWholeAndAShortFileIsAskedAgain) {
  // First answer without Delka: nothing is written. Second says "all" but leaves the file
  // short. Then the service answers as usual.
  // The service's threads take turns at it.
  std::atomic<int> answers{0};
  service.on("download.php", [&](const test::TestService::Request& request) {
    auto query = queryOf(request.query);
    const std::string bytes = servedBytes(query["soubor"]);
    // Only the library's first two requests are scripted: the first lacks Delka and must be
    // ignored, the second claims completion with 5 bytes and leaves the file short.
    if (query["soubor"] == "b.dll" && answers.load() < 2) {
      const int answer = ++answers;
      const std::string size = "[Velikost:" + std::to_string(bytes.size()) + ":]";
      return test::TestService::Reply{
          200,
          answer == 1 ? size + "[StazenoVse:1:][Data:" + bytes + ":]"
                      : size + "[Delka:5:][StazenoVse:1:][Data:" + bytes.substr(0, 5) + ":]",
          {}};
    }
    return chunkAnswer(query);
  });
  // With 64-byte chunks the rest of the 20-byte library comes in one answer, giving the requests
  // from 0, 0 and 5.
  chunkBytes = 64;
  Updater updater = makeUpdater();
  updater.check();
  ASSERT_EQ(count(Kind::Downloaded), 1) << lastMessage();
  std::vector<std::string> from;
  for (const auto& query : downloads()) {
    if (query.at("soubor") == "b.dll") {
      from.push_back(query.at("odkud"));
    }
  }
  EXPECT_EQ(from, (std::vector<std::string>{"0", "0", "5"}));
  EXPECT_EQ(test::slurp(program / "Update/109/plugins/x/b.dll"), kDllBytes);
}

TEST_F(UpdaterTest, ADownloadFinishedInAnEarlierRunIsAnnouncedOnlyWhenItPassesTheCheck) {
  {
    Updater earlier = makeUpdater();
    // The first run finishes the download; the second finds it complete and must announce it
    // without fetching again.
    earlier.check();
    ASSERT_EQ(count(Kind::Downloaded), 1) << lastMessage();
  }
  const std::size_t fetched = downloads().size();
  events.clear();
  {
    Updater next = makeUpdater();
    next.check();
    EXPECT_EQ(count(Kind::Downloaded), 1) << lastMessage();
    EXPECT_EQ(downloads().size(), fetched) << "nothing is fetched again";
  }

  // A file changed since (or a state file from elsewhere) is no update to announce.
  events.clear();
  // A file changed after the download fails the check against the signed list, and the download
  // and the state file are deleted.
  writeFile(program / "Update/109/plugins/x/b.dll", "something else");
  Updater changed = makeUpdater();
  changed.check();
  EXPECT_EQ(count(Kind::Downloaded), 0);
  EXPECT_EQ(lastMessage(),
            "Aktualizaci aplikace nelze nainstalovat: soubor „b.dll“ nesouhlasí s podepsaným "
            "seznamem.\nStažené soubory byly smazány.");
  EXPECT_FALSE(fs::exists(program / "Update/109"));
  EXPECT_FALSE(fs::exists(program / "update.dat"));
  EXPECT_EQ(downloads().size(), fetched);

  events.clear();
  TNUpdate foreign;
  // A state file for another version, complete but with no signed list, is refused and removed.
  ASSERT_TRUE(foreign.takeLists(107, "", "x;", "?;"));
  foreign.started = true;
  foreign.complete = true;
  ASSERT_TRUE(foreign.save(program.path()));
  Updater unsigned_ = makeUpdater();
  unsigned_.check();
  EXPECT_EQ(count(Kind::Downloaded), 0);
  EXPECT_EQ(lastMessage(),
            "Aktualizaci aplikace nelze nainstalovat: chybí podepsaný seznam souborů.\nStažené "
            "soubory byly smazány.");
  EXPECT_FALSE(fs::exists(program / "update.dat"));
}

TEST_F(UpdaterTest, FilesOfOneNameInDifferentFoldersAreFetchedAndInstalledEachOnItsOwn) {
  // The library is served per folder, so each copy's digest in the signed list and its bytes on
  // disk differ.
  serve("b.dll@?", "library for the program folder");
  serve("b.dll@plugins\\x", "library of the plugin");
  signFiles({{"b.dll", "?"}, {"b.dll", "plugins\\x"}});
  service.answer("aktualizace.php",
                 "[NovaVerze:109:][SeznamSouboru:b.dll;b.dll;velmora-update.manifest;:]"
                 "[SeznamSlozek:?;plugins\\\\x;?;:]");
  Updater updater = makeUpdater();
  updater.check();
  ASSERT_EQ(count(Kind::Downloaded), 1) << lastMessage();
  test::ScriptedMessages messages;
  ASSERT_TRUE(install(messages, updater))
      << (messages.shown().empty() ? "" : messages.shown()[0].text);
  EXPECT_EQ(test::slurp(program / "b.dll"), "library for the program folder");
  EXPECT_EQ(test::slurp(program / "plugins/x/b.dll"), "library of the plugin");
}

TEST_F(UpdaterTest, AListNamingOneTargetTwiceIsRefusedAsDamaged) {
  struct Case {
    std::string files;
    std::string folders;
    std::string reason;
  };
  const Case cases[] = {
      {"b.dll;b.dll;", "plugins\\x;plugins\\x\\;", "„plugins\\x\\b.dll“ je v něm dvakrát."},
      {"a.exe;a.exe;", "?;;", "„a.exe“ je v něm dvakrát."},
      {"plugins;b.dll;", "?;plugins;", "„plugins“ je v něm souborem i složkou."},
  };
  for (const Case& c : cases) {
    events.clear();
    service.answer("aktualizace.php", "[NovaVerze:109:][SeznamSouboru:" + escaped(c.files) +
                                          ":][SeznamSlozek:" + escaped(c.folders) + ":]");
    Updater updater = makeUpdater();
    updater.check();
    EXPECT_EQ(lastMessage(),
              "Aktualizaci aplikace nelze nainstalovat: seznam souborů nové verze "
              "je poškozen: " +
                  c.reason + "\nStažené soubory byly smazány.")
        << c.files;
    EXPECT_EQ(count(Kind::Downloaded), 0) << c.files;
    EXPECT_FALSE(fs::exists(program / "update.dat")) << c.files;
  }
  // Every list is refused before any download.
  EXPECT_TRUE(service.requestsTo("download.php").empty());

  // The signed list likewise.
  UpdateManifest twice;
  twice.version = 109;
  // The signed list itself is refused as malformed when two entries name the same target.
  twice.files = {{std::string(64, 'a'), 1, "?", "a.exe"}, {std::string(64, 'b'), 2, "", "a.exe"}};
  ManifestProblem problem = ManifestProblem::None;
  EXPECT_FALSE(verifyManifest(signManifest(*manifestBody(twice), secret), key, &problem));
  EXPECT_EQ(problem, ManifestProblem::Malformed);
}

TEST_F(UpdaterTest, TheServicesErrorIsShownAndNothingIsStored) {
  // The error text arrives in a single-byte encoding and is shown converted; nothing is stored.
  service.answer("aktualizace.php", "[ErrorCode:Aktualizace nen\xED dostupn\xE1:]");
  Updater updater = makeUpdater();
  updater.check();
  ASSERT_EQ(count(Kind::Message), 1);
  EXPECT_EQ(events.back().title, "Chyba Automatické aktualizace");
  EXPECT_EQ(events.back().text, "Aktualizace není dostupná");
  EXPECT_FALSE(fs::exists(program / "update.dat"));
}

TEST_F(UpdaterTest, RepeatsWithoutProgressEndInTheNoticeOnce) {
  service.answer("download.php", "[ErrorCode:5:]");
  Updater updater = makeUpdater();
  updater.check();
  // Every chunk answer is an error, so after the 20 idle repeats check() gives up with one notice
  // and keeps the incomplete state for the next run.
  EXPECT_EQ(service.requestsTo("download.php").size(), 20U);
  EXPECT_EQ(count(Kind::NewVersionNotice), 1);
  EXPECT_EQ(count(Kind::Downloaded), 0);
  TNUpdate stored;
  ASSERT_EQ(stored.load(program.path()), ReadStatus::Ok) << "kept for the next run";
  EXPECT_FALSE(stored.complete);
}

TEST_F(UpdaterTest, ADownloadThatDoesNotMatchTheSignedListIsDeleted) {
  UpdatePublicKey otherKey{};
  UpdateSecretKey otherSecret{};
  makeUpdateKeys(otherKey, otherSecret);
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::string reason;
  };
  const std::string manifest(kManifestName);
  // A changed byte keeps the size but fails the digest; an extra byte changes the size. Cutting
  // from "signature" removes the signature, and re-signing with the other secret gives a wrong
  // one.
  const std::vector<Case> cases = {
      {"tampered file", [&] { changeServed([](auto& files) { files["b.dll"][0] = 'P'; }); },
       "soubor „b.dll“ nesouhlasí s podepsaným seznamem."},
      {"wrong size", [&] { changeServed([](auto& files) { files["b.dll"] += "!"; }); },
       "soubor „b.dll“ nesouhlasí s podepsaným seznamem."},
      {"unsigned list",
       [&] {
         changeServed(
             [&](auto& files) { files[manifest].erase(files[manifest].rfind("signature")); });
       },
       "chybí podpis seznamu souborů."},
      {"another signature",
       [&] {
         changeServed([&](auto& files) {
           files[manifest] = signManifest(
               files[manifest].substr(0, files[manifest].rfind("signature")), otherSecret);
         });
       },
       "podpis seznamu souborů nesouhlasí."},
      {"file not listed",
       [&] {
         signFiles({{"a b.exe", "?"}});
       },
       "soubor „b.dll“ není v podepsaném seznamu."},
      {"other folder listed",
       [&] {
         // Listing the library under plugins instead of plugins\x counts as not listed.
         signFiles({{"a b.exe", "?"}, {"b.dll", "plugins"}});
       },
       "soubor „b.dll“ není v podepsaném seznamu."},
      {"list of another version",
       [&] {
         // A list signed for 110 does not match the announced version 109.
         signFiles({{"a b.exe", "?"}, {"b.dll", "plugins\\x"}}, 110);
       },
       "podepsaný seznam souborů patří k jiné verzi."},
      {"no list at all",
       [&] {
         service.answer("aktualizace.php",
                        "[NovaVerze:109:][SeznamSouboru:a b.exe;:][SeznamSlozek:?;:]");
       },
       "chybí podepsaný seznam souborů."},
  };
  for (const Case& c : cases) {
    SetUp();
    events.clear();
    c.arrange();
    Updater updater = makeUpdater();
    updater.check();
    EXPECT_EQ(count(Kind::Downloaded), 0) << c.name;
    EXPECT_EQ(lastMessage(), "Aktualizaci aplikace nelze nainstalovat: " + c.reason +
                                 "\nStažené soubory byly smazány.")
        << c.name;
    EXPECT_FALSE(fs::exists(program / "Update/109")) << c.name;
    EXPECT_FALSE(fs::exists(program / "update.dat")) << c.name;
    test::ScriptedMessages messages;
    // After the refusal, install() still succeeds but puts nothing in place.
    EXPECT_TRUE(install(messages, updater)) << c.name;
    EXPECT_FALSE(fs::exists(program / "a b.exe")) << c.name;
  }
}

TEST_F(UpdaterTest, NamesThatLeaveTheProgramFolderAreRefusedBeforeAnyDownload) {
  // Parent steps, absolute paths and backslash-separated parent steps, in a file name or in a
  // folder.
  const std::vector<std::pair<std::string, std::string>> lists = {
      {"../x;", "?;"},   {"/etc/x;", "?;"}, {"a\\..\\..\\x;", "?;"},
      {"x;", "..\\..;"}, {"x;", "/etc;"},
  };
  for (const auto& [files, folders] : lists) {
    events.clear();
    // A file left from before must go too, so the whole download folder is cleared on refusal.
    writeFile(program / "Update/109/stale", "left from before");
    service.answer("aktualizace.php", "[NovaVerze:109:][SeznamSouboru:" + escaped(files) +
                                          ":][SeznamSlozek:" + escaped(folders) + ":]");
    Updater updater = makeUpdater();
    updater.check();
    EXPECT_EQ(count(Kind::Message), 1) << files << folders;
    EXPECT_NE(lastMessage().find("není přípustn"), std::string::npos) << lastMessage();
    EXPECT_FALSE(fs::exists(program / "Update/109")) << files;
    EXPECT_FALSE(fs::exists(program / "update.dat")) << files;
  }
  EXPECT_TRUE(service.requestsTo("download.php").empty());
}

TEST_F(UpdaterTest, ALinkedTargetFolderStopsTheInstallBeforeAnyFileMoves) {
  test::TempDir outside;
  Updater updater = makeUpdater();
  updater.check();
  ASSERT_EQ(count(Kind::Downloaded), 1) << lastMessage();
  // The target folder becomes a link out of the program folder after the download.
  fs::create_directory_symlink(outside.path(), program / "plugins");

  test::ScriptedMessages messages;
  EXPECT_FALSE(install(messages, updater));
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].title, "Chyba Automatické aktualizace");
  EXPECT_EQ(messages.shown()[0].text,
            "Aktualizaci aplikace nelze nainstalovat: složka „plugins\\x“ není obyčejnou složkou "
            "programu.\nStažené soubory byly smazány.");
  EXPECT_TRUE(fs::is_empty(outside.path()));
  // Even the executable, whose folder is not linked, is not installed, so the check runs before
  // any file moves.
  EXPECT_FALSE(fs::exists(program / "a b.exe"));
  EXPECT_FALSE(fs::exists(program / "Update/109"));
  EXPECT_FALSE(fs::exists(program / "update.dat"));
}

TEST_F(UpdaterTest, AnInstalledTreeGetsItsExecutableReplacedBesideIt) {
  // <prefix>/share/velmora holds the program's files, <prefix>/bin/velmora runs.
  test::TempDir prefix;
  // The program's files live in share/velmora, while the executable runs from bin outside that
  // folder.
  const fs::path share = prefix / "share/velmora";
  const fs::path executable = prefix / "bin/velmora";
  writeFile(executable, "old program");
  ::chmod(executable.c_str(), 0755);
  fs::create_directories(share);
  serve("velmora", "new program");
  signFiles({{"velmora", "?"}});
  service.answer("aktualizace.php",
                 "[NovaVerze:109:][SeznamSouboru:velmora;velmora-update.manifest;:]"
                 "[SeznamSlozek:?;?;:]");
  Updater::Settings s = settings();
  s.programFolder = share;
  s.executable = executable;
  Updater updater(s, [](const UpdateEvent&) {});
  updater.check();
  test::ScriptedMessages messages;
  ASSERT_TRUE(install(messages, updater));
  EXPECT_EQ(test::slurp(executable), "new program");
  // The replaced executable keeps its owner's execute permission.
  EXPECT_EQ(fs::status(executable).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_FALSE(fs::exists(share / "velmora"));
}

TEST_F(UpdaterTest, ACloseWithoutACompleteUpdateInstallsNothing) {
  TNUpdate state;
  // Started but not complete, so install() must do nothing beyond removing the state file.
  ASSERT_TRUE(state.takeLists(109, "", "a b.exe;", "?;"));
  state.started = true;
  ASSERT_TRUE(state.save(program.path()));
  writeFile(program / "Update/109/a b.exe", kExeBytes);

  Updater updater = makeUpdater();
  test::ScriptedMessages messages;
  ASSERT_TRUE(install(messages, updater));
  EXPECT_TRUE(busy.empty());
  EXPECT_FALSE(fs::exists(program / "a b.exe"));
  EXPECT_FALSE(fs::exists(program / "update.dat"));
  // The downloaded file stays for the next check.
  EXPECT_TRUE(fs::exists(program / "Update/109/a b.exe")) << "kept for the next check";
}

TEST_F(UpdaterTest, ASystemInstallationIsLeftToThePackageManager) {
  Updater::Settings s = settings();
  // A non-updatable installation makes start() report the package manager once and never contact
  // the service.
  s.updatable = false;
  Updater updater(s, [this](UpdateEvent event) { events.push_back(std::move(event)); });
  EXPECT_TRUE(updater.start());
  EXPECT_FALSE(updater.start()) << "once per run";
  updater.stop();
  EXPECT_EQ(count(Kind::PackageManagerNotice), 1);
  EXPECT_TRUE(service.requests().empty());
  EXPECT_FALSE(fs::exists(program / "Update"));
}

TEST_F(UpdaterTest, AReadOnlyProgramFolderIsNoUpdatableInstallation) {
  EXPECT_TRUE(Updater::installationUpdatable(program.path(), program / "velmora"));
  if (::geteuid() == 0) {
    GTEST_SKIP() << "root writes into any folder";
  }
  ::chmod(program.path().c_str(), 0555);
  EXPECT_FALSE(Updater::installationUpdatable(program.path(), program / "velmora"));
  ::chmod(program.path().c_str(), 0755);
}

TEST_F(UpdaterTest, TheThreadDownloadsAndEndsAtStop) {
  service.on("download.php", [this](const test::TestService::Request& request) {
    auto reply = chunkAnswer(queryOf(request.query));
    // A 20 ms delay per chunk keeps the download running when install() is called.
    reply.delay = std::chrono::milliseconds(20);
    return reply;
  });
  Updater updater = makeUpdater();
  ASSERT_TRUE(updater.start());
  ASSERT_TRUE(service.waitForRequests("download.php", 2));
  test::ScriptedMessages messages;
  // The close does not wait for the download: it ends it and installs nothing.
  ASSERT_TRUE(install(messages, updater));
  EXPECT_FALSE(fs::exists(program / "a b.exe"));
  EXPECT_FALSE(fs::exists(program / "update.dat"));
}

}  // namespace
}  // namespace velmora::online
