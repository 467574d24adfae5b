/*
 * Checks for, downloads, verifies and installs a new program version. start runs check on a
 * private thread. check asks the service for the new version's lists and hands them to
 * prepareAndDownload, which loads the saved state, rejects unsafe entries and calls downloadFile
 * per file; each file is fetched in chunks and the state is saved once it completes. verify
 * compares the files with the signed manifest, and refuse deletes them and resets the state.
 * install runs after stop, verifies again, opens every target folder and then replaces the files
 * one by one. The two threads share stop_, which httpSend polls and pause waits on under
 * pauseMutex_.
 */
#include "core/online/updater.h"

#include <set>
#include <system_error>
#include <vector>

#include "core/app/messageservice.h"
#include "core/online/httpsend.h"
#include "core/online/updatepaths.h"
#include "protocol/cp1250.h"
#include "protocol/urlencoding.h"

namespace velmora::online {
namespace {

constexpr std::string_view kRefusedIntro = "Aktualizaci aplikace nelze nainstalovat: ";
constexpr std::string_view kRefusedOutro = "\nStažené soubory byly smazány.";

// A name from the service as the user reads it.
std::string shownName(std::string_view serviceBytes) {
  // Service names arrive as CP1250 bytes; they are converted to UTF-8 and put in Czech quotes for
  // messages.
  return "„" + cp1250::toUtf8(serviceBytes) + "“";
}

bool isManifest(const TNSouborAktualizace& file) {
  const std::string_view folder = file.targetFolder.view();
  // The manifest counts only at the top level: its folder must be empty or "?". A manifest-named
  // file in a subfolder is treated as an ordinary file.
  return file.name.view() == kManifestName && (folder.empty() || folder == "?");
}

constexpr std::string_view kDamagedList = "seznam souborů nové verze je poškozen";

// A target as the user reads it: the folder below the program folder, "\", the name.
std::string shownTarget(const std::vector<std::string>& folder, const std::string& name) {
  std::string shown;
  for (const std::string& component : folder) {
    shown += component + "\\";
  }
  // Example: folder {"a","b"} and name "x.dll" give „a\b\x.dll“. An empty folder gives just
  // „x.dll“.
  return "„" + shown + name + "“";
}

}  // namespace

Updater::Updater(Settings settings, Post post)
    : settings_(std::move(settings)), post_(std::move(post)) {}

Updater::~Updater() {
  stop();
}

bool Updater::installationUpdatable(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& executable) {
  // An empty executable path skips the second test, so only the program folder has to be writable.
  return folderWritable(programFolder) &&
         (executable.empty() || folderWritable(executable.parent_path()));
}

bool Updater::start() {
  // exchange marks the updater started even on the not-updatable path, so every later call returns
  // false.
  if (started_.exchange(true)) {
    return false;
  }
  if (!settings_.updatable) {
    // No thread is started here; stop then finds nothing joinable.
    postEvent(UpdateEvent::Kind::PackageManagerNotice);
    return true;
  }
  thread_ = std::thread([this] {
    try {
      // Any exception ends the thread after posting MarkerOff, so a marker switched on by
      // downloadFile does not stay lit.
      check();
    } catch (...) {
      // The update waits for the next run; the program goes on.
      postEvent(UpdateEvent::Kind::MarkerOff);
    }
  });
  return true;
}

void Updater::stop() {
  {
    // stop_ is set under the mutex that pause waits with. The waiting thread then either sees the
    // flag in its predicate or is already waiting when notify_all arrives.
    const std::lock_guard lock(pauseMutex_);
    stop_ = true;
  }
  pauseWake_.notify_all();
  // The thread may never have started, and a second stop finds it already joined; the test covers
  // both.
  if (thread_.joinable()) {
    thread_.join();
  }
}

bool Updater::pause() {
  std::unique_lock lock(pauseMutex_);
  // wait_for with a predicate returns true when stop_ became true. Negated, pause gives false on
  // stop and true after the full delay.
  return !pauseWake_.wait_for(lock, settings_.repeatDelay, [this] { return stop_.load(); });
}

void Updater::postEvent(UpdateEvent::Kind kind, std::string title, std::string text) {
  // An empty post callback silently drops every event.
  if (post_) {
    post_(UpdateEvent{kind, std::move(title), std::move(text)});
  }
}

void Updater::notifyNewVersion() {
  // The notice appears once per run; there is no need to hand it over at every repeat.
  if (!noticePosted_) {
    noticePosted_ = true;
    postEvent(UpdateEvent::Kind::NewVersionNotice);
  }
}

std::filesystem::path Updater::updateFolder() const {
  // Example: version 109 gives <programFolder>/Update/109.
  return settings_.programFolder / "Update" / std::to_string(state_.newVersion);
}

std::optional<std::vector<std::string>> Updater::downloadFolder(
    const TNSouborAktualizace& file) const {
  std::optional<std::vector<std::string>> target = targetComponents(file.targetFolder.view());
  if (!target) {
    return std::nullopt;
  }
  // Example: version 109 and target components {"plugins"} give {"Update","109","plugins"}. A
  // top-level file gets just {"Update","109"}.
  std::vector<std::string> folder{"Update", std::to_string(state_.newVersion)};
  folder.insert(folder.end(), target->begin(), target->end());
  return folder;
}

bool Updater::keepInOwnPlaces() {
  const std::vector<std::string> flat{"Update", std::to_string(state_.newVersion)};
  bool marksHeld = true;
  for (const auto& file : state_.files) {
    const std::optional<std::vector<std::string>> folder = downloadFolder(*file);
    // A top-level file's download folder is the flat folder itself, so there is nothing to move.
    if (!folder || folder->size() == flat.size()) {
      continue;
    }
    const std::string name = fileSystemName(file->name.view());
    // Counts the entries that share this name. A file left in the flat folder is moved only when
    // exactly one entry can own it.
    int sharing = 0;
    for (const auto& other : state_.files) {
      sharing += other->name.view() == file->name.view() ? 1 : 0;
    }
    FolderHandle own = openFolderBelow(settings_.programFolder, *folder, false);
    // Moves only when the own place lacks the file or holds zero bytes, so newer progress is never
    // overwritten.
    if (sharing == 1 && (!own.isOpen() || heldBytes(own, name) == 0)) {
      const FolderHandle old = openFolderBelow(settings_.programFolder, flat, false);
      if (old.isOpen() && heldBytes(old, name) > 0) {
        // The own folder is created only when the flat folder actually holds bytes to move.
        own = openFolderBelow(settings_.programFolder, *folder, true);
        (void)(own.isOpen() && moveFile(old, name, own));
      }
    }
    // A completed, non-empty file that is missing from its place loses its downloaded mark, so
    // downloadFile fetches it again. Entries with held 0 keep their mark.
    if (file->downloaded && file->held > 0 && (!own.isOpen() || heldBytes(own, name) == 0)) {
      file->downloaded = false;
      marksHeld = false;
    }
  }
  return marksHeld;
}

void Updater::check() {
  if (stop_) {
    return;
  }
  TNWebData data;
  // An empty answer means the request failed or stop cut it short. No message is shown and the
  // update waits for a later run.
  const std::string answer = httpSend(
      settings_.proxy,
      settings_.baseAddress + "aktualizace.php?verze=" + std::to_string(settings_.programVersion),
      &data, &stop_);
  if (answer.empty()) {
    return;
  }
  // An error reported by the service is shown to the user as CP1250 text converted to UTF-8.
  if (const TNWebDataItem* error = data.item("ErrorCode"); error != nullptr) {
    postEvent(UpdateEvent::Kind::Message, std::string(kMessageTitle),
              cp1250::toUtf8(error->text.view()));
    return;
  }
  const TNWebDataItem* version = data.item("NovaVerze");
  const TNWebDataItem* files = data.item("SeznamSouboru");
  const TNWebDataItem* folders = data.item("SeznamSlozek");
  // If any list is missing, or the updater is stopping, the check ends without a message.
  if (version == nullptr || files == nullptr || folders == nullptr || stop_) {
    return;
  }
  if (prepareAndDownload(version->number, settings_.baseAddress, folders->text.view(),
                         files->text.view())) {
    postEvent(UpdateEvent::Kind::Downloaded, {}, std::string(kDownloadedHint));
  }
}

bool Updater::prepareAndDownload(std::int32_t version, std::string_view base,
                                 std::string_view folderList, std::string_view fileList) {
  (void)state_.load(settings_.programFolder);
  // A download completed in an earlier run is not fetched again. It is checked for unsafe entries,
  // files are moved to their own places, and it is verified before being announced.
  if (state_.started && state_.complete) {
    if (const auto unsafe = unsafeEntry()) {
      postEvent(UpdateEvent::Kind::Message, std::string(kMessageTitle), refuse(*unsafe));
      return false;
    }
    if (keepInOwnPlaces()) {
      // Finished in an earlier run: announced only once it passes the check again.
      if (const auto problem = verify()) {
        postEvent(UpdateEvent::Kind::Message, std::string(kMessageTitle), refuse(*problem));
        return false;
      }
      return true;
    }
    // Some mark was taken back, so the completed state no longer holds and the loop below fetches
    // the missing files.
    state_.complete = false;
  }
  // New lists replace the state only for a different version. The same version keeps the saved
  // marks, so an interrupted download resumes.
  if (version != state_.newVersion) {
    if (!state_.takeLists(version, base, fileList, folderList)) {
      postEvent(UpdateEvent::Kind::Message, std::string(kMessageTitle),
                refuse(std::string(kDamagedList) + "."));
      return false;
    }
    (void)state_.save(settings_.programFolder);
  }
  // Checked before a byte is fetched: a name that leaves the program folder is no update.
  if (const auto unsafe = unsafeEntry()) {
    postEvent(UpdateEvent::Kind::Message, std::string(kMessageTitle), refuse(*unsafe));
    return false;
  }
  (void)keepInOwnPlaces();
  state_.started = true;
  state_.complete = false;
  // Stops at the first file that fails or is interrupted. Files already completed were saved, so
  // the next run skips them.
  for (std::size_t i = 0; i < state_.files.size(); ++i) {
    if (!downloadFile(i)) {
      return false;
    }
  }
  if (const auto problem = verify()) {
    postEvent(UpdateEvent::Kind::Message, std::string(kMessageTitle), refuse(*problem));
    return false;
  }
  // complete is set and saved only after the whole set passed verify.
  state_.complete = true;
  (void)state_.save(settings_.programFolder);
  return true;
}

bool Updater::downloadFile(std::size_t index) {
  TNSouborAktualizace& file = *state_.files[index];
  // Files finished in this or an earlier run are skipped.
  if (file.downloaded) {
    return true;
  }
  const std::string name = fileSystemName(file.name.view());
  const std::optional<std::vector<std::string>> folder = downloadFolder(file);
  if (!folder) {
    return false;
  }
  // finished holds the service's "all downloaded" value from the last round; a nonzero value ends
  // the loop.
  int finished = 0;
  bool writeFailed = false;
  int idleRepeats = 0;
  long long held = 0;
  while (true) {
    if (stop_) {
      return false;
    }
    // The folder is opened, and created, afresh each round. The bytes already on disk, not a saved
    // count, become the offset "odkud" of the next request.
    const FolderHandle target = openFolderBelow(settings_.programFolder, *folder, true);
    // -1 marks a missing folder or a non-file in the target's place.
    held = target.isOpen() ? heldBytes(target, name) : -1;
    bool progress = false;
    if (held < 0) {
      // No folder, or something that is no file in the file's place: nothing can be written.
      notifyNewVersion();
      writeFailed = true;
    } else {
      postEvent(UpdateEvent::Kind::MarkerOn);
      TNWebData data;
      const std::string answer = httpSend(
          settings_.proxy,
          settings_.baseAddress + "download.php?soubor=" + urlEncode(file.name.view()) +
              "&verze=" + std::to_string(state_.newVersion) + "&odkud=" + std::to_string(held) +
              "&maxlength=" + std::to_string(kChunkBytes) +
              // Tells apart files of one name in different folders.
              "&slozka=" + urlEncode(file.targetFolder.view()),
          &data, &stop_);
      if (!answer.empty()) {
        if (data.item("ErrorCode") != nullptr) {
          notifyNewVersion();
        } else {
          if (const TNWebDataItem* size = data.item("Velikost")) {
            file.size = size->number;
          }
          const TNWebDataItem* all = data.item("StazenoVse");
          const TNWebDataItem* chunk = data.item("Data");
          // A chunk counts only when Delka, StazenoVse and Data are all present. Otherwise the
          // round brings no progress.
          if (data.item("Delka") != nullptr && all != nullptr && chunk != nullptr) {
            finished = all->number;
            // Appends only while the file is short of the size reported by the service. A file
            // that already has its size takes the service's finished flag as it stands.
            if (held < file.size) {
              if (appendToFile(target, name, chunk->text.view())) {
                const long long now = heldBytes(target, name);
                // Progress means the file on disk actually grew, which resets the idle count.
                progress = now > held;
                held = now;
              } else {
                notifyNewVersion();
                writeFailed = true;
              }
              // The service's "all downloaded" is overruled while bytes are still missing.
              // Example: size 150000 with 65536-byte chunks finishes only after the third chunk
              // brings the file to 150000.
              if (held < file.size) {
                finished = 0;
              }
            }
          }
        }
      }
      postEvent(UpdateEvent::Kind::MarkerOff);
    }
    if (finished != 0) {
      break;
    }
    // Each round without growth counts, including failed requests and write failures. At 857
    // repeats and 700 ms that is about ten minutes.
    idleRepeats = progress ? 0 : idleRepeats + 1;
    if (idleRepeats >= settings_.mostIdleRepeats) {
      notifyNewVersion();
      return false;
    }
    // A stop during the pause ends the download with the file left incomplete for the next run.
    if (!pause()) {
      return false;
    }
    // Cleared each repeat, so only a failure in the round that ended the loop counts.
    writeFailed = false;
  }
  if (writeFailed) {
    return false;
  }
  // The size on disk is recorded, and the file is marked and saved, so later runs and
  // keepInOwnPlaces can rely on it.
  file.held = static_cast<std::int32_t>(held);
  file.downloaded = true;
  (void)state_.save(settings_.programFolder);
  return true;
}

std::optional<std::string> Updater::unsafeEntry() const {
  // Every target as its path below the program folder; every folder a target lies in.
  std::set<std::vector<std::string>> targets;
  std::set<std::vector<std::string>> folders;
  for (const auto& file : state_.files) {
    // The name check comes before any path is built from the name.
    if (!isPlainName(file->name.view())) {
      return "název souboru " + shownName(file->name.view()) + " není přípustný.";
    }
    const std::optional<std::vector<std::string>> folder =
        targetComponents(file->targetFolder.view());
    if (!folder) {
      return "složka " + shownName(file->targetFolder.view()) + " není přípustná.";
    }
    const std::string name = fileSystemName(file->name.view());
    std::vector<std::string> target = *folder;
    target.push_back(name);
    // A rejected insert means two entries resolve to the same path below the program folder.
    if (!targets.insert(target).second) {
      return std::string(kDamagedList) + ": " + shownTarget(*folder, name) + " je v něm dvakrát.";
    }
    // Adds each prefix of the folder. For example {"a","b"} adds {"a","b"} and {"a"}.
    for (std::vector<std::string> above = *folder; !above.empty(); above.pop_back()) {
      folders.insert(above);
    }
  }
  for (const std::vector<std::string>& target : targets) {
    // A target path that is also some entry's folder would need a file and a folder of one name.
    // For example, a top-level file "a" and another file in "a\b".
    if (folders.contains(target)) {
      // The last component is split off again so that the message shows folder and name.
      const std::vector<std::string> folder(target.begin(), target.end() - 1);
      return std::string(kDamagedList) + ": " + shownTarget(folder, target.back()) +
             " je v něm souborem i složkou.";
    }
  }
  return std::nullopt;
}

std::optional<std::string> Updater::verify() const {
  // Running unsafeEntry first guarantees that downloadFolder yields a value for every file
  // dereferenced below.
  if (const auto unsafe = unsafeEntry()) {
    return unsafe;
  }
  const FolderHandle folder = openFolderBelow(settings_.programFolder,
                                              {"Update", std::to_string(state_.newVersion)}, false);
  const TNSouborAktualizace* manifestFile = nullptr;
  // If several entries look like the manifest, the last one wins.
  for (const auto& file : state_.files) {
    if (isManifest(*file)) {
      manifestFile = file.get();
    }
  }
  if (!folder.isOpen() || manifestFile == nullptr) {
    return std::string("chybí podepsaný seznam souborů.");
  }
  // The manifest is read from the flat update folder, up to kMostManifestBytes.
  const std::optional<std::string> text =
      readSmallFile(folder, std::string(kManifestName), kMostManifestBytes);
  // Starts at Unsigned, so an unreadable or oversized manifest, with no text to verify, is
  // reported as unsigned.
  ManifestProblem problem = ManifestProblem::Unsigned;
  const std::optional<UpdateManifest> manifest =
      text ? verifyManifest(*text, settings_.key, &problem) : std::nullopt;
  switch (problem) {
    case ManifestProblem::None:
      break;
    case ManifestProblem::Unsigned:
      return std::string("chybí podpis seznamu souborů.");
    case ManifestProblem::BadSignature:
      return std::string("podpis seznamu souborů nesouhlasí.");
    case ManifestProblem::Malformed:
      return std::string("podepsaný seznam souborů je poškozen.");
  }
  if (manifest->version != state_.newVersion) {
    return std::string("podepsaný seznam souborů patří k jiné verzi.");
  }
  // Each downloaded file other than the manifest must be listed under its folder and name, and
  // match the listed size and SHA-256 digest.
  for (const auto& file : state_.files) {
    if (file.get() == manifestFile) {
      continue;
    }
    const ManifestFile* listed = manifest->find(file->targetFolder.view(), file->name.view());
    if (listed == nullptr) {
      return "soubor " + shownName(file->name.view()) + " není v podepsaném seznamu.";
    }
    const FolderHandle kept =
        openFolderBelow(settings_.programFolder, *downloadFolder(*file), false);
    const std::optional<FileDigest> digest =
        kept.isOpen() ? digestOf(kept, fileSystemName(file->name.view())) : std::nullopt;
    if (!digest || digest->size != listed->size || digest->sha256Hex != listed->sha256Hex) {
      return "soubor " + shownName(file->name.view()) + " nesouhlasí s podepsaným seznamem.";
    }
  }
  // The reverse direction: each signed entry must be the one found for some entry of the service's
  // list. Comparing pointers catches signed files the download lacks.
  for (const ManifestFile& listed : manifest->files) {
    bool present = false;
    for (const auto& file : state_.files) {
      present = present || manifest->find(file->targetFolder.view(), file->name.view()) == &listed;
    }
    if (!present) {
      return "v aktualizaci chybí soubor " + shownName(listed.name) + ".";
    }
  }
  return std::nullopt;
}

std::string Updater::refuse(std::string_view reason) {
  std::error_code error;
  // A link in the place of the update folder is removed itself, never followed.
  std::filesystem::remove_all(updateFolder(), error);
  TNUpdate::removeFile(settings_.programFolder);
  // With the state reset, a later install sees no started update and does nothing.
  state_ = TNUpdate();
  return std::string(kRefusedIntro) + std::string(reason) + std::string(kRefusedOutro);
}

bool Updater::install(MessageService& messages, const std::function<void(bool)>& busy) {
  // The download thread has ended before state_ is read here.
  stop();
  if (!state_.started || !state_.complete) {
    // An unfinished download is not installed: only update.dat is removed, and the downloaded
    // files stay in the update folder.
    TNUpdate::removeFile(settings_.programFolder);
    return true;
  }
  const auto refused = [&](std::string_view reason) {
    messages.error(kMessageTitle, refuse(reason));
    return false;
  };
  // Verified again at close, since the files on disk may have changed after the download.
  if (const auto problem = verify()) {
    return refused(*problem);
  }
  // Every target folder first, so that a link among them stops the update before a file moved.
  struct Placement {
    FolderHandle source;
    FolderHandle folder;
    std::string name;
  };
  // placements is indexed like state_.files. The manifest gets an empty placeholder so that index
  // i matches file i in the copy loop.
  std::vector<Placement> placements;
  const std::filesystem::path executableFolder = settings_.executable.parent_path();
  // An empty executable path or one inside the program folder uses the ordinary placement.
  const bool executableElsewhere =
      !settings_.executable.empty() && executableFolder != settings_.programFolder;
  for (const auto& file : state_.files) {
    Placement placement;
    placement.name = fileSystemName(file->name.view());
    if (isManifest(*file)) {
      placements.push_back(std::move(placement));
      continue;
    }
    placement.source = openFolderBelow(settings_.programFolder, *downloadFolder(*file), false);
    if (!placement.source.isOpen()) {
      return refused("chybí stažené soubory.");
    }
    const std::vector<std::string> components = *targetComponents(file->targetFolder.view());
    std::string error;
    // A top-level file with the running executable's name goes to the executable's folder, which
    // is opened without being created.
    if (components.empty() && executableElsewhere &&
        placement.name == settings_.executable.filename().string()) {
      placement.folder = openFolderBelow(executableFolder, {}, false, &error);
    } else {
      placement.folder = openFolderBelow(settings_.programFolder, components, true, &error);
    }
    if (!placement.folder.isOpen()) {
      return refused("složka " + shownName(file->targetFolder.view()) +
                     " není obyčejnou složkou programu.");
    }
    placements.push_back(std::move(placement));
  }
  // busy is shown only once every folder opened, so a refusal above shows no busy state.
  busy(true);
  for (std::size_t i = 0; i < state_.files.size(); ++i) {
    TNSouborAktualizace& file = *state_.files[i];
    if (isManifest(file)) {
      continue;
    }
    // A failed replacement leaves the update.dat saved so far, with the installed marks of the
    // files already moved.
    if (!replaceFile(placements[i].source, placements[i].name, placements[i].folder,
                     placements[i].name)) {
      // The rest waits for the next close; the state file stays.
      busy(false);
      return false;
    }
    // Saved after each file, so the state records exactly which files are already in place.
    file.installed = true;
    (void)state_.save(settings_.programFolder);
  }
  busy(false);
  // Only after every file is in place are update.dat and the update folder removed and the state
  // forgotten.
  TNUpdate::removeFile(settings_.programFolder);
  std::error_code error;
  std::filesystem::remove_all(updateFolder(), error);
  state_ = TNUpdate();
  return true;
}

}  // namespace velmora::online
