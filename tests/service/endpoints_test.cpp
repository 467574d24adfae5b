// The rules of the service's endpoints on a real SQLite database in a temporary folder.

#include "endpoints/endpoints.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "admin/releasefolder.h"
#include "mail/mailer.h"
#include "protocol/answer.h"
#include "protocol/cp1250.h"
#include "protocol/updatemanifest.h"
#include "protocol/urlencoding.h"
#include "storage/sqlstorage.h"
#include "support/tempdir.h"

namespace velmora::service {
namespace {

using Items = std::map<std::string, std::string>;

// Converts UTF-8 to code page 1250 bytes and URL-encodes them, which is how texts reach the
// service here.
std::string enc(std::string_view utf8) {
  return online::urlEncode(cp1250::fromUtf8(utf8).bytes);
}

class EndpointsTest : public testing::Test {
 protected:
  // The limits are set high so that only the flood test, which lowers them, ever meets them; two
  // recommendations a day is the cap the recommendation test checks.
  EndpointsTest() : storage(openSqliteStorage(data.path().string(), 2)) {
    config.homepage = "https://example.org/velmora/";
    config.limits.fillsPerMinute = 1000;
    config.limits.uploadsPerMinute = 1000;
    config.limits.uploadsPerMinuteAddress = 1000;
    config.limits.recommendationsPerDay = 2;
  }

  // Each call builds a fresh Endpoints over the same storage and config, so a change to config in
  // a test takes effect on the next request; every request is stamped with the fixture's now.
  ServiceAnswer raw(std::string_view endpoint, const std::string& query,
                    std::string_view peer = "192.0.2.1") {
    Endpoints endpoints(*storage, config);
    const std::string path = std::string(kServicePath) + std::string(endpoint);
    return endpoints.handle({"GET", path, query, peer, now});
  }
  // The answer's items, values in UTF-8 (the answer is code page 1250).
  Items ask(std::string_view endpoint, const std::string& query,
            std::string_view peer = "192.0.2.1") {
    Items items;
    // emplace keeps the first item of a name and drops later ones of the same name.
    for (const auto& item : online::parseAnswer(raw(endpoint, query, peer).body)) {
      items.emplace(item.name, cp1250::toUtf8(item.text));
    }
    return items;
  }
  std::int32_t login() {
    // idinst=-1 is an installation the service does not know yet, so the answer carries a new
    // identifier.
    return std::stoi(
        ask("login.php", "appid=4&appprefix=vlmr1&idinst=-1&verze=108")["IDInstalace"]);
  }
  std::string upload(std::int32_t installation, std::string_view recordId, int kind,
                     std::string_view title, std::string_view original = "",
                     std::string_view performer = "", const std::string& more = "") {
    // operator[] gives an empty string when the answer has no IDZaznamu; recordId is passed
    // already URL-encoded.
    return ask("uloz-mediaitem.php",
               "appid=4&appprefix=vlmr1&idinst=" + std::to_string(installation) +
                   "&verze=108&IDZaznamu=" + std::string(recordId) +
                   "&Typ=" + std::to_string(kind) + "&Nazev=" + enc(title) + "&PuvodniNazev=" +
                   enc(original) + "&Interpret=" + enc(performer) + more)["IDZaznamu"];
  }
  Items fill(int kind, std::string_view title, std::string_view original = "",
             std::string_view performer = "", int position = -1,
             std::string_view peer = "192.0.2.1") {
    // A position of -1 asks for the best match; 0, 1, ... page through the matches.
    return ask("automaticky-vyplnit.php",
               "idinst=-1&OdPozice=" + std::to_string(position) + "&Typ=" + std::to_string(kind) +
                   "&Nazev=" + enc(title) + "&PuvodniNazev=" + enc(original) +
                   "&Interpret=" + enc(performer) + "&appid=4&appprefix=vlmr1&idinst=-1&verze=108",
               peer);
  }

  test::TempDir data;
  std::unique_ptr<Storage> storage;
  ServiceConfig config;
  // A fixed request time; tests move it on to reach the next minute or to get fresh folder names.
  std::int64_t now = 1700000000;
};

TEST_F(EndpointsTest, LoginGivesUnknownInstallationsANewIdentifierAndKnowsTheOthers) {
  const std::int32_t first = login();
  EXPECT_GT(first, 0);
  Items again =
      ask("login.php", "appid=4&appprefix=vlmr1&idinst=" + std::to_string(first) + "&verze=108");
  EXPECT_EQ(again["Login"], "1");
  EXPECT_EQ(again["IDInstalace"], std::to_string(first));
  EXPECT_EQ(again["Homepage"], "https://example.org/velmora/");
  EXPECT_FALSE(again.contains("Verze"));  // nothing published yet
  // An identifier the service never issued is not taken over but replaced by a new one, so two
  // installations exist.
  const Items stranger = ask("login.php", "appid=4&appprefix=vlmr1&idinst=77&verze=108");
  EXPECT_NE(stranger.at("IDInstalace"), "77");
  EXPECT_NE(stranger.at("IDInstalace"), std::to_string(first));
  EXPECT_EQ(storage->statistics(now).installations, 2);
}

TEST_F(EndpointsTest, NewsAreOnlyTheNewestNotYetSeen) {
  // With no news published, the answer has no news items at all.
  EXPECT_FALSE(ask("novinky.php", "appid=4&idinst=-1&verze=108&cas=0&id=0").contains("Novinky_ID"));
  storage->publishNews("První", "Text 1", "https://example.org/1", now - 100);
  const News second = storage->publishNews("Druhá: nová]", "Text 2", "https://example.org/2", now);
  Items news = ask("novinky.php", "appid=4&idinst=-1&verze=108&cas=0&id=0");
  EXPECT_EQ(news["Novinky_ID"], std::to_string(second.id));
  EXPECT_EQ(news["Novinky_Cas"], std::to_string(now));
  EXPECT_EQ(news["Novinky_Nadpis"], "Druhá: nová]");
  EXPECT_EQ(news["Novinky_Text"], "Text 2");
  EXPECT_EQ(news["Novinky_Odkaz"], "https://example.org/2");
  const std::string seen =
      "appid=4&idinst=-1&verze=108&cas=" + std::to_string(now) + "&id=" + std::to_string(second.id);
  // Sending the newest item's time and identifier back means it was seen, so nothing comes.
  EXPECT_FALSE(ask("novinky.php", seen).contains("Novinky_ID"));
  ASSERT_TRUE(storage->withdrawNews(second.id));
  // With the newest item withdrawn, the older one is the newest again, even though it was never
  // seen.
  EXPECT_EQ(ask("novinky.php", "appid=4&idinst=-1&verze=108&cas=0&id=0")["Novinky_Nadpis"],
            "První");
}

TEST_F(EndpointsTest, AFillFindsTitlesWhateverTheirCaseAccentsAndWordOrder) {
  const std::int32_t installation = login();
  ASSERT_NE(
      upload(installation, "%2D1", 2, "Pelíšky", "Cosy Dens", "Jan Hřebejk",
             "&Jazyk=" + enc("česky") + "&Delka=115&Barevny=1&Kategorie=" + enc("Komedie;Drama;")),
      "0");
  upload(installation, "%2D1", 2, "Matrix Reloaded", "", "Wachowski");
  struct Case {
    std::string title, original, performer;
    std::string found, by;
  };
  // Case, accents and word order are ignored; HledanoPodle names the field that matched. An extra
  // word ("Pelíšky 2") finds nothing.
  const Case cases[] = {
      {"PELISKY", "", "", "Pelíšky", "Název"},
      {"pelíšky", "", "", "Pelíšky", "Název"},
      {"reloaded MATRIX", "", "", "Matrix Reloaded", "Název"},
      {"", "dens cosy", "", "Pelíšky", "Původní název"},
      {"", "", "hrebejk", "Pelíšky", "Interpret"},
      {"Pelíšky 2", "", "", "", ""},
  };
  for (const Case& c : cases) {
    Items found = fill(2, c.title, c.original, c.performer);
    if (c.found.empty()) {
      EXPECT_EQ(found["PocetNalezenych"], "0") << c.title;
      continue;
    }
    EXPECT_EQ(found["PocetNalezenych"], "1") << c.title;
    EXPECT_EQ(found["Nazev"], c.found) << c.title;
    EXPECT_EQ(found["HledanoPodle"], c.by) << c.title;
    EXPECT_EQ(found["Schvaleno"], "0");
  }
  Items pelisky = fill(2, "Pelisky");
  EXPECT_EQ(pelisky["Jazyk"], "česky");
  EXPECT_EQ(pelisky["Delka"], "115");
  EXPECT_EQ(pelisky["Kategorie"], "Komedie;Drama;");
  // No rating was uploaded, so none is answered.
  EXPECT_FALSE(pelisky.contains("Hodnoceni"));
  // Another kind is another database.
  EXPECT_EQ(fill(3, "Pelisky")["PocetNalezenych"], "0");
}

TEST_F(EndpointsTest, AnApprovedTitleSaysSoAndComesFirst) {
  const std::int32_t a = login();
  const std::int32_t b = login();
  upload(a, "%2D1", 1, "Kind of Blue", "", "Miles Davis");
  upload(b, "%2D1", 1, "Kind of Blue (Legacy)", "", "Miles Davis");
  ASSERT_EQ(fill(1, "kind of blue")["Nazev"], "Kind of Blue");  // the whole title counts twice
  const std::vector<Title> titles = storage->listTitles(true, 10);
  ASSERT_EQ(titles.size(), 2u);
  const auto legacy = std::find_if(titles.begin(), titles.end(), [](const Title& t) {
    return t.record.nazev == "Kind of Blue (Legacy)";
  });
  const std::vector<Submission> submissions = storage->listSubmissions(legacy->id);
  ASSERT_EQ(submissions.size(), 1u);
  ASSERT_TRUE(storage->approveSubmission(submissions[0].id, now));
  // By performer both titles match equally; the approved one comes first and says so with
  // Schvaleno 1.
  Items found = fill(1, "", "", "miles davis");
  EXPECT_EQ(found["Nazev"], "Kind of Blue (Legacy)");
  EXPECT_EQ(found["Schvaleno"], "1");
  EXPECT_EQ(found["PocetNalezenych"], "2");
  // OdPozice pages through the further matches; past the last there is nothing.
  EXPECT_EQ(fill(1, "", "", "miles davis", 0)["Nazev"], "Kind of Blue (Legacy)");
  EXPECT_EQ(fill(1, "", "", "miles davis", 1)["Nazev"], "Kind of Blue");
  EXPECT_EQ(fill(1, "", "", "miles davis", 2)["PocetNalezenych"], "0");
  // A fill that finds titles, even when paged past the last, records nothing as wanted.
  EXPECT_TRUE(storage->listWanted(10).empty());  // paging past the end wants nothing
}

TEST_F(EndpointsTest, ATitleNobodyHasIsKeptAsWanted) {
  fill(3, "Saturnin", "", "Zdeněk Jirotka");
  // Differing only in case and accents and coming from another address, it counts as the same
  // wanted title, which keeps the first spelling.
  fill(3, "SATURNIN", "", "zdenek jirotka", -1, "198.51.100.7");
  const std::vector<WantedTitle> wanted = storage->listWanted(10);
  ASSERT_EQ(wanted.size(), 1u);
  EXPECT_EQ(wanted[0].requests, 2);
  EXPECT_EQ(wanted[0].nazev, "Saturnin");
  EXPECT_EQ(wanted[0].interpret, "Zdeněk Jirotka");
}

TEST_F(EndpointsTest, OnlyTheInstallationThatSentARecordChangesIt) {
  const std::int32_t owner = login();
  const std::int32_t other = login();
  const std::string id =
      upload(owner, "%2D1", 2, "Obecná škola", "", "Jan Svěrák", "&Jazyk=" + enc("česky"));
  ASSERT_GT(std::stoi(id), 0);
  // The owner's change keeps the identifier and shows in the fill.
  EXPECT_EQ(upload(owner, id, 2, "Obecná škola", "", "Jan Svěrák", "&Jazyk=slovensky"), id);
  EXPECT_EQ(fill(2, "obecna skola")["Jazyk"], "slovensky");
  // Another installation with the same identifier makes a submission of its own.
  const std::string theirs =
      upload(other, id, 2, "Obecná škola", "", "Jan Svěrák", "&Jazyk=anglicky");
  // The other installation's copy gets an identifier of its own and leaves the fill's data as the
  // owner sent it; both count as submissions of one title.
  EXPECT_NE(theirs, id);
  EXPECT_EQ(fill(2, "obecna skola")["Jazyk"], "slovensky");
  const std::vector<Title> titles = storage->listTitles(false, 10);
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].submissions, 2);
  // An upload from an installation the service never saw waits (no IDZaznamu): it is retried.
  const Items unknown =
      ask("uloz-mediaitem.php", "appid=4&idinst=4242&verze=108&IDZaznamu=%2D1&Typ=2&Nazev=X");
  EXPECT_FALSE(unknown.contains("IDZaznamu"));
  EXPECT_TRUE(unknown.contains("ErrorCode"));
}

TEST_F(EndpointsTest, DamagedOrImpossibleUploadsStoreNothingAndAreNotSentAgain) {
  const std::string installation = std::to_string(login());
  const std::string head =
      "appid=4&appprefix=vlmr1&idinst=" + installation + "&verze=108&IDZaznamu=%2D1&Typ=2&Nazev=";
  const std::string cases[] = {
      head + "A%81B",  // a byte the code page does not have
      head + "A%00B",  // a control character
      head +
          "A\x80"
          "B",                             // a byte no URL encoder leaves as it is
      head + "A%4",                        // a broken escape
      head + std::string(256, 'x'),        // longer than the program's field
      head + "Film&Barevny=2",             // a yes/no that is neither
      head + "Film&Delka=12a",             // no number
      head + "&PuvodniNazev=&Interpret=",  // no title at all
      "appid=4&idinst=" + installation + "&IDZaznamu=%2D1&Typ=7&Nazev=Film",  // no such kind
  };
  for (const std::string& query : cases) {
    const Items answer = ask("uloz-mediaitem.php", query);
    // An answered IDZaznamu of 0 differs from a missing one, which means wait and retry; count
    // avoids the empty string that operator[] would insert.
    EXPECT_EQ(answer.count("IDZaznamu") == 1 ? answer.at("IDZaznamu") : "", "0") << query;
    EXPECT_TRUE(answer.contains("ErrorCode")) << query;
  }
  EXPECT_TRUE(storage->listTitles(false, 10).empty());
  EXPECT_TRUE(storage->listSubmissions(0).empty());
}

TEST_F(EndpointsTest, TextsThatLookLikeSqlOrSyntaxAreJustTexts) {
  const std::int32_t installation = login();
  // Texts with quotes, SQL and the answer's own syntax characters must be stored and returned as
  // they are.
  const std::string hostile[] = {"x'); DROP TABLE titles;--", "a\\b:]c[Login:1:]", "\" OR 1=1 --"};
  for (const std::string& text : hostile) {
    ASSERT_GT(std::stoi(upload(installation, "%2D1", 3, text, "", "Autor")), 0) << text;
  }
  EXPECT_EQ(storage->listTitles(false, 10).size(), 3u);
  const ServiceAnswer answer = raw("automaticky-vyplnit.php",
                                   "idinst=-1&OdPozice=-1&Typ=3&Nazev=" + enc("a\\b:]c[Login:1:]") +
                                       "&PuvodniNazev=&Interpret=");
  const std::vector<online::AnswerItem> items = online::parseAnswer(answer.body);
  const auto title = std::find_if(items.begin(), items.end(),
                                  [](const online::AnswerItem& i) { return i.name == "Nazev"; });
  ASSERT_NE(title, items.end());
  EXPECT_EQ(title->text, "a\\b:]c[Login:1:]");
  // The Login-shaped title was escaped in the answer, so parsing yields no Login item.
  EXPECT_EQ(std::count_if(items.begin(), items.end(),
                          [](const online::AnswerItem& i) { return i.name == "Login"; }),
            0);
}

TEST_F(EndpointsTest, FloodsBeyondTheLimitsAreRefusedAndOthersAreStillServed) {
  config.limits.fillsPerMinute = 5;
  config.limits.uploadsPerMinute = 4;
  const std::int32_t installation = login();
  upload(installation, "%2D1", 2, "Kolja");
  int refused = 0;
  for (int i = 0; i < 20; ++i) {
    const Items answer = fill(2, "Kolja");
    refused += answer.contains("ErrorCode") && !answer.contains("PocetNalezenych") ? 1 : 0;
  }
  // Of 20 fills within one minute the first 5 are served; the 15 others are refused without a
  // result.
  EXPECT_EQ(refused, 20 - 5);
  // The limit is counted per address, so another peer is still served.
  EXPECT_EQ(fill(2, "Kolja", "", "", -1, "198.51.100.9")["PocetNalezenych"], "1");
  now += 60;  // the next minute
  EXPECT_EQ(fill(2, "Kolja")["PocetNalezenych"], "1");

  // Uploads over the installation's limit wait (no IDZaznamu) and store nothing.
  int stored = 0;
  for (int i = 0; i < 10; ++i) {
    stored += upload(installation, "%2D1", 2, "Film " + std::to_string(i)).empty() ? 0 : 1;
  }
  // Uploads are counted per minute: the earlier Kolja upload fell in the previous minute, so 4 of
  // these 10 are stored, and with Kolja there are 5 titles.
  EXPECT_EQ(stored, 4);
  EXPECT_EQ(storage->listTitles(false, 100).size(), 1u + 4u);
}

TEST_F(EndpointsTest, ARecommendationIsCheckedQueuedAndWrittenToTheSpool) {
  const std::string installation = std::to_string(login());
  const auto recommend = [&](std::string_view from, std::string_view to, std::string_view text) {
    return ask("odeslat-doporuceni.php", "idinst=" + installation + "&email=" + enc(from) +
                                             "&email_prijemce=" + enc(to) + "&zprava=" + enc(text));
  };
  const std::string text = "Ahoj, zkus program Velmora!\r\nMa to smysl.";
  struct Case {
    std::string from, to, text, code;
  };
  // Each case breaks a single rule: no sender, no '@', no dot in the domain, a line break in the
  // recipient, too short a text.
  const Case cases[] = {
      {"", "b@example.org", text, "2"},
      {"a@example.org", "b example.org", text, "2"},
      {"a@example.org", "b@exampleorg", text, "2"},
      {"a@example.org", "b@example.org\r\nBcc: x@y.z", text, "2"},
      {"a@example.org", "b@example.org", "Kratky text.", "2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recommend(c.from, c.to, c.text)["ReturnCode"], c.code) << c.to;
  }
  Items sent = recommend("a@example.org", "b@example.org", text);
  EXPECT_EQ(sent["ReturnCode"], "1");
  EXPECT_FALSE(sent["ReturnText"].empty());
  EXPECT_EQ(recommend("a@example.org", "c@example.org", text)["ReturnCode"], "1");
  // The daily cap of the installation.
  EXPECT_EQ(recommend("a@example.org", "d@example.org", text)["ReturnCode"], "3");

  MailSettings mail;
  mail.spoolFolder = data / "spool";
  Mailer mailer(*storage, mail);
  // The mailer writes each queued recommendation as a file into the spool folder.
  ASSERT_TRUE(mailer.deliverQueued());
  std::vector<std::string> messages;
  for (const auto& entry : std::filesystem::directory_iterator(data / "spool")) {
    messages.push_back(test::slurp(entry.path()));
  }
  ASSERT_EQ(messages.size(), 2u);
  for (const std::string& message : messages) {
    EXPECT_NE(message.find("Reply-To: a@example.org\r\n"), std::string::npos);
    EXPECT_NE(message.find("Ahoj, zkus program Velmora!\r\nMa to smysl."), std::string::npos);
  }
  // Both were claimed and delivered, so even much later with a long lease there is nothing left to
  // claim.
  EXPECT_FALSE(storage->claimRecommendation(now + 100000, 600));  // each went once
}

// A folder as `velmora-tool sign-update` makes it, signed with the secret key.
void makeRelease(const std::filesystem::path& folder, std::int32_t version,
                 const std::map<std::string, std::string>& files,
                 const online::UpdateSecretKey& secret) {
  online::UpdateManifest manifest;
  manifest.version = version;
  for (const auto& [relative, bytes] : files) {
    const std::filesystem::path path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    // Each manifest entry holds the SHA-256 of the bytes in hex, the size, the folder with
    // backslashes ("?" for the release root) and the file name.
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::string target = std::filesystem::path(relative).parent_path().string();
    std::replace(target.begin(), target.end(), '/', '\\');
    manifest.files.push_back({online::toHex(digest, sizeof digest),
                              static_cast<long long>(bytes.size()), target.empty() ? "?" : target,
                              std::filesystem::path(relative).filename().string()});
  }
  // The manifest is signed with the secret key, and readReleaseFolder later checks it with the
  // public key.
  const std::string text = online::signManifest(*online::manifestBody(manifest), secret);
  std::ofstream(folder / online::kManifestName, std::ios::binary) << text;
}

TEST_F(EndpointsTest, AReleaseFromASignedFolderIsListedAndDownloadedInChunks) {
  online::UpdatePublicKey key{};
  online::UpdateSecretKey secret{};
  online::makeUpdateKeys(key, secret);
  std::string program(150000, '\0');
  for (std::size_t i = 0; i < program.size(); ++i) {
    // Multiplying by 7919 and taking the remainder by 256 reaches every byte value, so the
    // download must carry each of them through the answer's escaping.
    program[i] = static_cast<char>((i * 7919) % 256);  // every byte, the item's specials too
  }
  const std::filesystem::path folder = data / "release";
  makeRelease(folder, 109, {{"velmora", program}, {"plugins/x/b.dll", "plugin:]\\"}}, secret);

  std::string why;
  online::UpdatePublicKey otherKey{};
  online::UpdateSecretKey otherSecret{};
  online::makeUpdateKeys(otherKey, otherSecret);
  // A folder signed with another key is refused, and the reason mentions the signature.
  EXPECT_FALSE(readReleaseFolder(folder, otherKey, why));
  EXPECT_NE(why.find("signature"), std::string::npos);
  std::optional<ReleaseFolder> release = readReleaseFolder(folder, key, why);
  ASSERT_TRUE(release) << why;
  ASSERT_TRUE(storage->publishRelease(release->release, release->contents, now));
  // Publishing the same version a second time is refused.
  EXPECT_FALSE(storage->publishRelease(release->release, release->contents, now));

  EXPECT_EQ(ask("login.php", "appid=4&appprefix=vlmr1&idinst=-1&verze=108")["Verze"], "109");
  Items update = ask("aktualizace.php", "verze=108");
  EXPECT_EQ(update["NovaVerze"], "109");
  // The manifest file itself is listed too; files in the release root have "?" as their folder.
  EXPECT_EQ(update["SeznamSouboru"], "b.dll;velmora;velmora-update.manifest;");
  EXPECT_EQ(update["SeznamSlozek"], "plugins\\x;?;?;");
  // Nothing newer than 109 exists, so asking from 109 is an error.
  EXPECT_TRUE(ask("aktualizace.php", "verze=109").contains("ErrorCode"));

  // The program's loop: ask from the bytes held until the service says all is there.
  std::string fetched;
  // 150000 bytes at 65536 per request take three requests: 65536, 65536 and 18928; guard stops the
  // loop if the end is never reported.
  for (int guard = 0; guard < 10; ++guard) {
    const ServiceAnswer chunk =
        raw("download.php", "soubor=velmora&verze=109&odkud=" + std::to_string(fetched.size()) +
                                "&maxlength=65536");
    std::map<std::string, online::AnswerItem> items;
    for (auto& item : online::parseAnswer(chunk.body)) {
      items.emplace(item.name, item);
    }
    ASSERT_TRUE(items.contains("Data")) << chunk.body.substr(0, 200);
    EXPECT_EQ(items["Velikost"].number, 150000);
    EXPECT_LE(items["Delka"].number, 65536);
    fetched += items["Data"].text;
    if (items["StazenoVse"].number != 0) {
      break;
    }
  }
  EXPECT_EQ(fetched, program);
  // Past the end: nothing more, and all is there.
  Items past = ask("download.php", "soubor=velmora&verze=109&odkud=200000&maxlength=65536");
  // Asking from 200000, past the 150000 bytes, gives a length of 0 and reports that everything is
  // there.
  EXPECT_EQ(past["Delka"], "0");
  EXPECT_EQ(past["StazenoVse"], "1");
  EXPECT_TRUE(
      ask("download.php", "soubor=nic&verze=109&odkud=0&maxlength=65536").contains("ErrorCode"));
  // After withdrawal the release can no longer be downloaded and login stops offering it.
  ASSERT_TRUE(storage->withdrawRelease(109));
  EXPECT_TRUE(ask("download.php", "soubor=velmora&verze=109&odkud=0&maxlength=65536")
                  .contains("ErrorCode"));
  EXPECT_FALSE(ask("login.php", "appid=4&appprefix=vlmr1&idinst=-1&verze=108").contains("Verze"));
}

TEST_F(EndpointsTest, AReleaseFolderThatDoesNotMatchItsListIsRefused) {
  online::UpdatePublicKey key{};
  online::UpdateSecretKey secret{};
  online::makeUpdateKeys(key, secret);
  const auto refusal = [&](const std::function<void(const std::filesystem::path&)>& spoil) {
    // now++ gives each spoiled folder a name of its own.
    const std::filesystem::path folder = data / ("r" + std::to_string(now++));
    makeRelease(folder, 110, {{"velmora", "program"}, {"a/lib.so", "library"}}, secret);
    spoil(folder);
    std::string why;
    EXPECT_FALSE(readReleaseFolder(folder, key, why));
    return why;
  };
  // A changed file, an extra file and a missing file are each refused with their own reason.
  EXPECT_NE(refusal([](const auto& f) {
              std::ofstream(f / "velmora") << "changed";
            }).find("does not match"),
            std::string::npos);
  EXPECT_NE(refusal([](const auto& f) { std::ofstream(f / "extra") << "x"; }).find("not in the"),
            std::string::npos);
  EXPECT_NE(
      refusal([](const auto& f) { std::filesystem::remove(f / "a/lib.so"); }).find("cannot read"),
      std::string::npos);
}

}  // namespace
}  // namespace velmora::service
