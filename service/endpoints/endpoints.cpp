/*
 * Answers the program's requests. handle maps the path to one of seven endpoints, decodes the
 * query and calls that endpoint's handler. Each handler validates its numbers and texts, checks
 * rate limits and reads or writes through Storage, then builds a body of items with appendItem.
 * Texts travel in code page 1250 and are kept as UTF-8 in storage, converted by cp and utf8 at
 * each crossing. Failures become an ErrorCode item, or ReturnCode for recommendations, with
 * refused set. Each answer carries the installation it concerns; when a handler leaves that at 0,
 * handle fills it in from idinst.
 */
#include "endpoints/endpoints.h"

#include <algorithm>
#include <optional>

#include "endpoints/query.h"
#include "protocol/answer.h"
#include "protocol/cp1250.h"
#include "protocol/emailcheck.h"
#include "protocol/recorditems.h"

namespace velmora::service {
namespace {

using online::appendItem;
namespace items = online::items;

// A download chunk never exceeds kMostChunk, whatever maxlength asks for. The recommendation bound
// counts code-page bytes as received, and the prefix bound counts UTF-8 bytes after conversion.
constexpr std::int64_t kMostChunk = 65536;
constexpr std::size_t kMostRecommendationBytes = 8192;
constexpr std::size_t kMostPrefixBytes = 32;

// Messages are written here as UTF-8 and go through cp when an answer is built.
constexpr std::string_view kDamaged =
    "Požadavek je poškozený nebo obsahuje znaky, které služba nepřijímá.";
constexpr std::string_view kTooMany = "Příliš mnoho požadavků. Zkuste to prosím později.";
constexpr std::string_view kNoNewerVersion = "Novější verze programu není k dispozici.";
constexpr std::string_view kNoSuchFile = "Požadovaný soubor aktualizace není k dispozici.";
constexpr std::string_view kUnknownInstallation =
    "Instalace není u služby přihlášena. Přihlaste se prosím znovu.";
constexpr std::string_view kRecommendationQueued =
    "Doporučení bylo přijato a bude odesláno. Děkujeme!";
constexpr std::string_view kRecommendationTooShort =
    "Text zprávy musí být nejméně 20 znaků dlouhý.";
constexpr std::string_view kRecommendationTooLong = "Text zprávy je příliš dlouhý.";

// Answers are code page 1250; the messages here are UTF-8 source text.
std::string cp(std::string_view utf8) {
  // Only the converted bytes are kept; anything else fromUtf8 reports is dropped.
  return cp1250::fromUtf8(utf8).bytes;
}

std::string utf8(std::string_view bytes) {
  return cp1250::toUtf8(bytes);
}

// Only endpoint and body are set; status, content type, refused and installation keep
// ServiceAnswer's defaults.
ServiceAnswer answer(std::string_view endpoint, std::string body = {}) {
  ServiceAnswer a;
  a.endpoint = endpoint;
  a.body = std::move(body);
  return a;
}

// A single ErrorCode item with the message in code page 1250; refused is always set.
ServiceAnswer errorCode(std::string_view endpoint, std::string_view messageUtf8) {
  ServiceAnswer a = answer(endpoint);
  appendItem(a.body, "ErrorCode", std::string_view(cp(messageUtf8)));
  a.refused = true;
  return a;
}

// Code 1 is success and any other code marks the answer refused; recommend uses 2 for bad input
// and 3 for rate limits.
ServiceAnswer returnCode(std::string_view endpoint, int code, std::string_view messageUtf8) {
  ServiceAnswer a = answer(endpoint);
  appendItem(a.body, "ReturnCode", std::int64_t{code});
  appendItem(a.body, "ReturnText", std::string_view(cp(messageUtf8)));
  a.refused = code != 1;
  return a;
}

// The "addr:" and "inst:" prefixes keep address and installation counters apart even for the same
// rule, so installation 42 counts under "inst:42".
std::string peerSubject(const ServiceRequest& request) {
  return "addr:" + std::string(request.peer);
}

std::string installationSubject(std::int32_t id) {
  return "inst:" + std::to_string(id);
}

// A number of the query, or `fallback` when absent; nothing when present but no number or
// outside [low, high].
std::optional<std::int64_t> numberIn(const Query& query, std::string_view key,
                                     std::int64_t fallback, std::int64_t low, std::int64_t high) {
  // An absent key gives the fallback, which is range-checked like any value. download passes
  // fallback 0 with low 1, so a request without verze is refused. A key present but not a number
  // sets valid to false and gives nothing.
  bool valid = true;
  const std::optional<std::int64_t> value = query.number(key, &valid);
  if (!valid) {
    return std::nullopt;
  }
  const std::int64_t number = value.value_or(fallback);
  if (number < low || number > high) {
    return std::nullopt;
  }
  return number;
}

// Ranges use -kInt32Max as their floor, so INT32_MIN is refused and the casts to int32 below
// cannot overflow.
constexpr std::int64_t kInt32Max = 2147483647;

// The installation a request names (idinst), -1 when none; nothing when it is no number.
std::optional<std::int32_t> installationOf(const Query& query) {
  // An absent idinst gives -1; a non-number or a value outside ±2147483647 gives nothing.
  const std::optional<std::int64_t> id = numberIn(query, "idinst", -1, -kInt32Max, kInt32Max);
  if (!id) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*id);
}

// An absent key reads as empty text, so callers cannot tell it from an empty value.
std::string textOf(const Query& query, std::string_view key) {
  return std::string(query.text(key).value_or(std::string_view()));
}

// Appends the stored items (UTF-8 values) to an answer in code page 1250.
void appendStoredItems(std::string& body, std::string_view stored) {
  // Stored fields are answer items with UTF-8 values; each is converted back to code page 1250 one
  // by one.
  for (const online::AnswerItem& item : online::parseAnswer(stored)) {
    appendItem(body, item.name, std::string_view(cp(item.text)));
  }
}

// The record an upload carries, checked item by item; the reason when it cannot be stored.
std::optional<TitleRecord> recordOf(const Query& query, std::string& reason) {
  // The steps run in order: kind, head lengths, the three names, common items, name lists, then
  // kind items. The first failure sets reason and returns nothing.
  TitleRecord record;
  // Typ must lie from items::kAudio to items::kBook; an absent Typ is taken as 0 and checked the
  // same way.
  const std::optional<std::int64_t> kind = numberIn(query, "Typ", 0, items::kAudio, items::kBook);
  if (!kind) {
    reason = "neznámý druh záznamu";
    return std::nullopt;
  }
  record.kind = static_cast<std::int32_t>(*kind);
  // Fill-only and absent items are skipped without error. Text is limited to maxBytes in received
  // code-page bytes before it becomes UTF-8, and numbers must lie from 0 to maxNumber. Each
  // accepted item goes into record.fields in list order.
  const auto readItem = [&](const items::RecordItem& item) -> bool {
    if (item.fillOnly || !query.has(item.name)) {
      return true;
    }
    if (item.form == items::Form::Text) {
      const std::string_view value = *query.text(item.name);
      if (static_cast<std::int64_t>(value.size()) > item.maxBytes) {
        reason = "položka " + std::string(item.name) + " je příliš dlouhá";
        return false;
      }
      appendItem(record.fields, item.name, std::string_view(utf8(value)));
    } else {
      const std::optional<std::int64_t> number = numberIn(query, item.name, 0, 0, item.maxNumber);
      if (!number) {
        reason = "položka " + std::string(item.name) + " nemá platnou hodnotu";
        return false;
      }
      appendItem(record.fields, item.name, *number);
    }
    return true;
  };
  // The head items are only length-checked here; their values go into nazev, puvodniNazev and
  // interpret below, not into fields.
  for (const items::RecordItem& item : items::kHead) {
    const std::string_view value = query.text(item.name).value_or(std::string_view());
    if (static_cast<std::int64_t>(value.size()) > item.maxBytes) {
      reason = "položka " + std::string(item.name) + " je příliš dlouhá";
      return std::nullopt;
    }
  }
  record.nazev = utf8(textOf(query, "Nazev"));
  record.puvodniNazev = utf8(textOf(query, "PuvodniNazev"));
  record.interpret = utf8(textOf(query, "Interpret"));
  // A record needs at least one of the three names; any one alone is enough.
  if (record.nazev.empty() && record.puvodniNazev.empty() && record.interpret.empty()) {
    reason = "chybí název, původní název i interpret";
    return std::nullopt;
  }
  for (const items::RecordItem& item : items::kCommon) {
    if (!readItem(item)) {
      return std::nullopt;
    }
  }
  // Categories and keywords are each bounded by kMostNameListBytes and stored only when non-empty.
  for (const std::string_view list : {items::kCategories, items::kKeywords}) {
    const std::string_view value = query.text(list).value_or(std::string_view());
    if (static_cast<std::int64_t>(value.size()) > items::kMostNameListBytes) {
      reason = "seznam " + std::string(list) + " je příliš dlouhý";
      return std::nullopt;
    }
    if (!value.empty()) {
      appendItem(record.fields, list, std::string_view(utf8(value)));
    }
  }
  // Kind-specific items come after the common ones, so a failing common item stops the record
  // before they are looked at.
  for (const items::RecordItem& item : items::kindItems(record.kind)) {
    if (!readItem(item)) {
      return std::nullopt;
    }
  }
  return record;
}

// The program shows "Nalezeno podle položky: " and this name.
std::string_view matchedFieldName(std::string_view item) {
  // Anything other than Nazev or PuvodniNazev, an empty item included, is shown as Interpret.
  if (item == "Nazev") {
    return "Název";
  }
  if (item == "PuvodniNazev") {
    return "Původní název";
  }
  return "Interpret";
}

// endpointOf returns views of these entries, so handle can compare the result with plain literals.
constexpr std::string_view kEndpoints[] = {"login.php",
                                           "novinky.php",
                                           "aktualizace.php",
                                           "download.php",
                                           "automaticky-vyplnit.php",
                                           "uloz-mediaitem.php",
                                           "odeslat-doporuceni.php"};

// The endpoint a path names: below the service's base path or at the root.
std::string_view endpointOf(std::string_view path) {
  // The service's base path or a single leading slash is stripped, so "/login.php" and
  // kServicePath followed by "login.php" both give login.php. Any other name gives an empty view.
  if (path.starts_with(kServicePath)) {
    path.remove_prefix(kServicePath.size());
  } else if (path.starts_with('/')) {
    path.remove_prefix(1);
  }
  for (const std::string_view name : kEndpoints) {
    if (path == name) {
      return name;
    }
  }
  // An empty result makes handle answer 404.
  return {};
}

}  // namespace

ServiceAnswer Endpoints::handle(const ServiceRequest& request) {
  // The proxy test and the home page are answered before endpoint lookup and query decoding, so a
  // broken query cannot affect them.
  if (request.path == kProxyTestPath) {
    return answer("test-proxy.php", "[ProxyTest:1:]");
  }
  if (request.path == "/" || request.path == "/index.html") {
    return homePage();
  }
  const std::string_view endpoint = endpointOf(request.path);
  if (endpoint.empty()) {
    ServiceAnswer missing = answer("other", cp("Stránka nenalezena."));
    missing.status = 404;
    return missing;
  }
  QueryProblem problem = QueryProblem::None;
  // A query that will not decode is refused in each endpoint's own form: ReturnCode 2 for
  // recommendations, an ErrorCode for the others.
  const std::optional<Query> query = Query::decode(request.query, &problem);
  if (!query) {
    if (endpoint == "odeslat-doporuceni.php") {
      return returnCode(endpoint, 2, kDamaged);
    }
    ServiceAnswer refused = errorCode(endpoint, kDamaged);
    if (endpoint == "uloz-mediaitem.php") {
      // Marks the record as sent: the same bytes would be refused again and again.
      refused.body = "[IDZaznamu:0:]" + refused.body;
    }
    return refused;
  }
  ServiceAnswer result;
  if (endpoint == "login.php") {
    result = login(request, *query);
  } else if (endpoint == "novinky.php") {
    result = news(*query);
  } else if (endpoint == "aktualizace.php") {
    result = update(*query);
  } else if (endpoint == "download.php") {
    result = download(*query);
  } else if (endpoint == "automaticky-vyplnit.php") {
    result = fill(request, *query);
  } else if (endpoint == "uloz-mediaitem.php") {
    result = upload(request, *query);
  } else {
    result = recommend(request, *query);
  }
  // Handlers that know the installation set it themselves. Otherwise idinst is used, with an
  // absent or negative value taken as 0; so is one that is no number.
  if (result.installation == 0) {
    result.installation = std::max(installationOf(*query).value_or(0), 0);
  }
  return result;
}

ServiceAnswer Endpoints::login(const ServiceRequest& request, const Query& query) {
  const std::optional<std::int32_t> requested = installationOf(query);
  const std::optional<std::int64_t> appId = numberIn(query, "appid", 0, 0, kInt32Max);
  const std::optional<std::int64_t> version = numberIn(query, "verze", 0, 0, kInt32Max);
  const std::string prefix = utf8(textOf(query, "appprefix"));
  // Every number must parse and lie in range, and the prefix must fit 32 UTF-8 bytes; any failure
  // refuses the login.
  if (!requested || !appId || !version || prefix.size() > kMostPrefixBytes) {
    return errorCode("login.php", kDamaged);
  }
  // Only an installation Storage does not know is checked against the address's hourly allowance
  // for new installations; known installations log in without that check.
  if (!storage_.installationKnown(*requested) &&
      !storage_.withinLimit(
          {"new-installation", config_.limits.newInstallationsPerHourAddress, 3600},
          peerSubject(request), request.now)) {
    ServiceAnswer refused = errorCode("login.php", kTooMany);
    // The leading Login:0 item lets the program see a failed login, not only the message.
    refused.body = "[Login:0:]" + refused.body;
    return refused;
  }
  // visit returns the installation to use. Its identifier is sent back as IDInstalace and recorded
  // on the answer.
  const Installation seen = storage_.visit(*requested, static_cast<std::int32_t>(*appId), prefix,
                                           static_cast<std::int32_t>(*version), request.now);
  ServiceAnswer a = answer("login.php");
  appendItem(a.body, "Login", std::int64_t{1});
  appendItem(a.body, "IDInstalace", std::int64_t{seen.id});
  // Verze is sent only when Storage has a newest version; otherwise the item is left out.
  if (const std::optional<std::int32_t> newest = storage_.newestVersion()) {
    appendItem(a.body, "Verze", std::int64_t{*newest});
  }
  if (!config_.homepage.empty()) {
    appendItem(a.body, "Homepage", std::string_view(cp(config_.homepage)));
  }
  a.installation = seen.id;
  return a;
}

ServiceAnswer Endpoints::news(const Query& query) {
  // id and cas say what the program saw last, both 0 when absent. Storage picks at most one newer
  // item.
  const std::optional<std::int64_t> seenId = numberIn(query, "id", 0, -kInt32Max, kInt32Max);
  const std::optional<std::int64_t> seenTime = numberIn(query, "cas", 0, -kInt32Max, kInt32Max);
  if (!seenId || !seenTime) {
    return errorCode("novinky.php", kDamaged);
  }
  ServiceAnswer a = answer("novinky.php");
  const std::optional<News> news =
      storage_.newsAfter(static_cast<std::int32_t>(*seenId), *seenTime);
  // Novinky 0 tells the program there is nothing newer.
  if (!news) {
    appendItem(a.body, "Novinky", std::int64_t{0});
    return a;
  }
  appendItem(a.body, "Novinky_ID", std::int64_t{news->id});
  appendItem(a.body, "Novinky_Cas", news->published);
  appendItem(a.body, "Novinky_Nadpis", std::string_view(cp(news->title)));
  appendItem(a.body, "Novinky_Text", std::string_view(cp(news->body)));
  appendItem(a.body, "Novinky_Odkaz", std::string_view(cp(news->link)));
  return a;
}

ServiceAnswer Endpoints::update(const Query& query) {
  const std::optional<std::int64_t> version = numberIn(query, "verze", 0, 0, kInt32Max);
  if (!version) {
    return errorCode("aktualizace.php", kDamaged);
  }
  const std::optional<Release> newest = storage_.newestRelease();
  // No release, or a newest version not above the program's own, gives the no-newer-version error.
  // An absent verze counts as 0.
  if (!newest || newest->version <= *version) {
    return errorCode("aktualizace.php", kNoNewerVersion);
  }
  ServiceAnswer a = answer("aktualizace.php");
  appendItem(a.body, "NovaVerze", std::int64_t{newest->version});
  appendItem(a.body, "SeznamSouboru", std::string_view(cp(newest->fileList)));
  appendItem(a.body, "SeznamSlozek", std::string_view(cp(newest->folderList)));
  return a;
}

ServiceAnswer Endpoints::download(const Query& query) {
  // verze must be at least 1, so an absent one is refused. odkud defaults to the start and
  // maxlength to one full chunk.
  const std::optional<std::int64_t> version = numberIn(query, "verze", 0, 1, kInt32Max);
  const std::optional<std::int64_t> from = numberIn(query, "odkud", 0, 0, kInt32Max);
  const std::optional<std::int64_t> most = numberIn(query, "maxlength", kMostChunk, 1, kInt32Max);
  const std::optional<std::string_view> name = query.text("soubor");
  if (!version || !from || !most || !name || name->empty()) {
    return errorCode("download.php", kDamaged);
  }
  const std::optional<Release> release = storage_.release(static_cast<std::int32_t>(*version));
  const std::string fileName = utf8(*name);
  const ReleaseFile* file = nullptr;
  // A withdrawn release serves no file at all; if two files shared the name, the last one would be
  // taken.
  if (release && !release->withdrawn) {
    for (const ReleaseFile& candidate : release->files) {
      if (candidate.name == fileName) {
        file = &candidate;
      }
    }
  }
  if (file == nullptr) {
    return errorCode("download.php", kNoSuchFile);
  }
  // The remaining size is clamped to between 0 and min(maxlength, 65536). With size 100000, odkud
  // 70000 and no maxlength, 30000 bytes are sent; with an odkud past the end, 0 bytes are sent.
  const std::int64_t length =
      std::clamp<std::int64_t>(file->size - *from, 0, std::min(*most, kMostChunk));
  const std::optional<std::string> bytes =
      storage_.releaseBytes(release->version, fileName, *from, length);
  if (!bytes) {
    return errorCode("download.php", kNoSuchFile);
  }
  ServiceAnswer a = answer("download.php");
  a.contentType = "application/octet-stream";
  appendItem(a.body, "Velikost", file->size);
  appendItem(a.body, "Delka", static_cast<std::int64_t>(bytes->size()));
  // StazenoVse is 1 once odkud plus the bytes sent reach the size: 70000 + 30000 = 100000 in the
  // example above.
  appendItem(a.body, "StazenoVse",
             std::int64_t{*from + static_cast<std::int64_t>(bytes->size()) >= file->size ? 1 : 0});
  // The file's bytes go out unconverted, unlike every text item.
  appendItem(a.body, "Data", std::string_view(*bytes));
  return a;
}

ServiceAnswer Endpoints::fill(const ServiceRequest& request, const Query& query) {
  const std::optional<std::int32_t> installation = installationOf(query);
  const std::optional<std::int64_t> kind = numberIn(query, "Typ", 0, items::kAudio, items::kBook);
  // OdPozice may be -1 to 100000 and defaults to -1; both -1 and 0 become position 0, the first
  // match.
  const std::optional<std::int64_t> position = numberIn(query, "OdPozice", -1, -1, 100000);
  if (!installation || !kind || !position) {
    return errorCode("automaticky-vyplnit.php", kDamaged);
  }
  const std::int64_t limit = config_.limits.fillsPerMinute;
  // The per-minute limit applies to the address, and also to the installation when idinst is
  // positive. The || stops at the first limit exceeded.
  if (!storage_.withinLimit({"fill", limit, 60}, peerSubject(request), request.now) ||
      (*installation > 0 &&
       !storage_.withinLimit({"fill", limit, 60}, installationSubject(*installation),
                             request.now))) {
    return errorCode("automaticky-vyplnit.php", kTooMany);
  }
  TitleQuery wanted;
  wanted.kind = static_cast<std::int32_t>(*kind);
  // Each of the three search texts may have at most kShortText code-page bytes and is searched as
  // UTF-8.
  for (const auto& [key, target] :
       {std::pair{"Nazev", &wanted.nazev}, std::pair{"PuvodniNazev", &wanted.puvodniNazev},
        std::pair{"Interpret", &wanted.interpret}}) {
    const std::string_view value = query.text(key).value_or(std::string_view());
    if (value.size() > static_cast<std::size_t>(items::kShortText)) {
      return errorCode("automaticky-vyplnit.php", kDamaged);
    }
    *target = utf8(value);
  }
  wanted.position = static_cast<std::int32_t>(std::max<std::int64_t>(*position, 0));
  ServiceAnswer a = answer("automaticky-vyplnit.php");
  const std::optional<FoundTitle> found = storage_.findTitle(wanted);
  if (!found) {
    appendItem(a.body, "PocetNalezenych", std::int64_t{0});
    // Only a search at position 0 that finds nothing is recorded as wanted and counted as a miss,
    // so paging past the last match leaves no trace.
    if (wanted.position == 0) {
      // The program promises the user that the request goes to the database's keepers.
      storage_.addWanted(wanted, request.now);
      storage_.count("fill-missed", request.now);
    }
    return a;
  }
  storage_.count("fill-found", request.now);
  // The answer echoes the position asked for, after clamping, along with the total number of
  // matches.
  appendItem(a.body, "PocetNalezenych", std::int64_t{found->matches});
  appendItem(a.body, "Pozice", std::int64_t{wanted.position});
  appendItem(a.body, "Schvaleno", std::int64_t{found->approved ? 1 : 0});
  appendItem(a.body, "HledanoPodle", std::string_view(cp(matchedFieldName(found->matchedBy))));
  appendItem(a.body, "Nazev", std::string_view(cp(found->record.nazev)));
  appendItem(a.body, "PuvodniNazev", std::string_view(cp(found->record.puvodniNazev)));
  appendItem(a.body, "Interpret", std::string_view(cp(found->record.interpret)));
  appendStoredItems(a.body, found->record.fields);
  return a;
}

ServiceAnswer Endpoints::upload(const ServiceRequest& request, const Query& query) {
  const std::optional<std::int32_t> installation = installationOf(query);
  const std::optional<std::int64_t> recordId =
      numberIn(query, "IDZaznamu", -1, -kInt32Max, kInt32Max);
  if (!installation || !recordId) {
    // The leading IDZaznamu 0 item marks the record as sent even when idinst or IDZaznamu is
    // malformed.
    ServiceAnswer refused = errorCode("uloz-mediaitem.php", kDamaged);
    refused.body = "[IDZaznamu:0:]" + refused.body;
    return refused;
  }
  // Without IDZaznamu the program keeps the record waiting and sends it again later.
  if (!storage_.installationKnown(*installation)) {
    // This refusal has no IDZaznamu item, unlike the malformed and rejected cases.
    return errorCode("uloz-mediaitem.php", kUnknownInstallation);
  }
  // The address and the installation each have their own per-minute limit from the configuration;
  // the installation is checked only when the address is within its limit.
  if (!storage_.withinLimit({"upload", config_.limits.uploadsPerMinuteAddress, 60},
                            peerSubject(request), request.now) ||
      !storage_.withinLimit({"upload", config_.limits.uploadsPerMinute, 60},
                            installationSubject(*installation), request.now)) {
    return errorCode("uloz-mediaitem.php", kTooMany);
  }
  std::string reason;
  const std::optional<TitleRecord> record = recordOf(query, reason);
  if (!record) {
    // Refused for good: IDZaznamu 0 marks the record as sent, so it does not block the others.
    ServiceAnswer refused = errorCode("uloz-mediaitem.php", "Záznam nelze uložit: " + reason + ".");
    refused.body = "[IDZaznamu:0:]" + refused.body;
    return refused;
  }
  const StoredSubmission stored = storage_.storeSubmission(
      *installation, static_cast<std::int32_t>(*recordId), *record, request.now);
  storage_.count("upload", request.now);
  ServiceAnswer a = answer("uloz-mediaitem.php");
  appendItem(a.body, "IDZaznamu", std::int64_t{stored.id});
  a.installation = *installation;
  return a;
}

ServiceAnswer Endpoints::recommend(const ServiceRequest& request, const Query& query) {
  constexpr std::string_view kName = "odeslat-doporuceni.php";
  // Every outcome here is a ReturnCode answer: 2 for bad input, 3 for a rate limit, 1 when queued.
  const std::optional<std::int32_t> installation = installationOf(query);
  if (!installation) {
    return returnCode(kName, 2, kDamaged);
  }
  const std::string sender = textOf(query, "email");
  const std::string recipient = textOf(query, "email_prijemce");
  const std::string text = textOf(query, "zprava");
  // The sender is checked before the recipient; the first address whose check is not 1 decides the
  // message.
  for (const std::string* address : {&sender, &recipient}) {
    const int check = online::checkEmail(*address);
    if (check != 1) {
      return returnCode(kName, 2, online::emailCheckMessage(check));
    }
  }
  // The minimum length is whatever recommendationLongEnough requires; the maximum is 8192
  // code-page bytes, both checked before any limit is spent.
  if (!online::recommendationLongEnough(text)) {
    return returnCode(kName, 2, kRecommendationTooShort);
  }
  if (text.size() > kMostRecommendationBytes) {
    return returnCode(kName, 2, kRecommendationTooLong);
  }
  // Daily limits apply to the address, and to the installation when idinst is positive, as in
  // fill.
  if (!storage_.withinLimit({"recommendation", config_.limits.recommendationsPerDayAddress, 86400},
                            peerSubject(request), request.now) ||
      (*installation > 0 &&
       !storage_.withinLimit({"recommendation", config_.limits.recommendationsPerDay, 86400},
                             installationSubject(*installation), request.now))) {
    return returnCode(kName, 3, kTooMany);
  }
  // The message is queued in UTF-8 with installation 0 when none was named; the zero identifier
  // and final zero are passed as they stand.
  storage_.queueRecommendation(
      {0, std::max(*installation, 0), sender, recipient, utf8(text), request.now, 0});
  storage_.count("recommendation", request.now);
  return returnCode(kName, 1, kRecommendationQueued);
}

ServiceAnswer Endpoints::homePage() {
  // Unlike the endpoints' answers, this page is UTF-8 and says so in both its header and its
  // markup.
  ServiceAnswer a = answer("home");
  a.contentType = "text/html; charset=utf-8";
  a.body = R"(<!DOCTYPE html>
<html lang="cs">
<head><meta charset="utf-8"><title>Velmora – webová služba</title></head>
<body>
<h1>Velmora – webová služba</h1>
<p>Tato služba obsluhuje program Velmora: přihlášení, novinky, automatické aktualizace,
internetovou databázi titulů (automatické vyplnění a odesílání záznamů) a doporučení programu
známým.</p>
<p>Program na ni nasměrujete nastavením <code>AdresaSluzby</code> nebo proměnnou prostředí
<code>VELMORA_SERVICE_URL</code> s adresou této služby.</p>
</body>
</html>
)";
  return a;
}

}  // namespace velmora::service
