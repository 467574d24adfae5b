#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/online/tnweb.h"
#include "core/online/update.h"
#include "protocol/updatemanifest.h"

namespace velmora {
class MessageService;
}  // namespace velmora

namespace velmora::online {

// What the update thread asks of the user interface. Texts are UTF-8.
struct UpdateEvent {
  enum class Kind {
    MarkerOn,              // labelStatusOnlineUpdate shows "*"
    MarkerOff,             // and hides again
    NewVersionNotice,      // the information bar's new-version notice (fetch it by hand)
    Downloaded,            // the information bar's entry of kind 6, with hint as its hint
    PackageManagerNotice,  // a system installation: the package manager brings the new version
    Message,               // a message box with title and text
  };
  Kind kind = Kind::Message;
  std::string title;
  std::string text;
};

// The automatic update: asks the service for the new version's files, downloads them in chunks
// into Update/<version>/ in the program folder (keeping its progress in update.dat, so an
// interrupted download goes on where it stopped), checks them against the maker's signed list
// and, when the main window closes, puts them in place.
//
// The check and the downloads run on the updater's own thread, started at most once per run;
// install() runs on the user-interface thread after the thread has ended. Everything the thread
// has to show goes through post, which must hand it to the user-interface thread.
class Updater {
 public:
  static constexpr std::string_view kMessageTitle = "Chyba Automatické aktualizace";
  static constexpr std::string_view kDownloadedHint = "Kliknutím získáte více informací.";
  static constexpr std::string_view kInstallCaption = "Dokončuji automatickou aktualizaci...";
  static constexpr std::int32_t kChunkBytes = 65536;

  struct Settings {
    std::filesystem::path programFolder;
    // The running program. In an unpacked copy it lies in the program folder; in an installed
    // tree it lies elsewhere, and the update's file of the same name in the program folder's
    // place replaces it there.
    std::filesystem::path executable;
    std::string baseAddress;  // of the service, ending with "/"
    ProxySettings proxy;
    std::int32_t programVersion = 108;
    // False for an installation the user cannot write (a system installation): nothing is
    // downloaded, the user is told that the package manager brings new versions.
    bool updatable = true;
    std::chrono::milliseconds repeatDelay{700};
    // A file is given up after this many repeats in a row that brought no byte (about ten
    // minutes at 700 ms); the program's close ends the repeats at once.
    int mostIdleRepeats = 857;
    UpdatePublicKey key = kMakerUpdateKey;
  };
  using Post = std::function<void(UpdateEvent)>;

  Updater(Settings settings, Post post);
  // Stops the thread and waits for it.
  ~Updater();
  Updater(const Updater&) = delete;
  Updater& operator=(const Updater&) = delete;

  // Whether the user can update this installation in place: the program folder and the
  // executable's folder are writable.
  static bool installationUpdatable(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& executable);

  // A newer version exists: the check runs on its own thread, once per run (a system
  // installation only gets the package-manager notice). False when it had started before.
  bool start();
  // Ends the thread: a request in progress is cut short, a pause ends. Returns once it ended.
  void stop();

  // The thread's work: asks the service for the new version's files and downloads them.
  void check();
  // Prepares the state for version v and downloads every file; true when all are there and
  // match the signed list.
  bool prepareAndDownload(std::int32_t version, std::string_view base, std::string_view folderList,
                          std::string_view fileList);
  // Downloads one file of the state; true when it is complete.
  bool downloadFile(std::size_t index);
  // The main window closes: a complete, verified update is put in place, showing busy(true)
  // and busy(false) around the copying; update.dat is deleted. A refused update is deleted
  // with a message. False when a file could not be put in place (update.dat is then kept).
  bool install(MessageService& messages, const std::function<void(bool)>& busy);

  [[nodiscard]] const TNUpdate& state() const { return state_; }
  [[nodiscard]] const Settings& settings() const { return settings_; }

 private:
  [[nodiscard]] std::filesystem::path updateFolder() const;
  // Where a file is kept while it is downloaded: in its target folder's place below
  // Update/<version>/, so two files of one name in different folders never share a download.
  // Nothing for a folder that is no plain relative path.
  [[nodiscard]] std::optional<std::vector<std::string>> downloadFolder(
      const TNSouborAktualizace& file) const;
  // Files that an older version kept directly in Update/<version>/ are moved to their own
  // places where that is unambiguous; one marked downloaded of which nothing is in its place is
  // fetched again. False when such a mark was taken back.
  bool keepInOwnPlaces();
  // Why the downloaded files cannot be installed, or nothing when they all match.
  std::optional<std::string> verify() const;
  // Names and folders that could leave the program folder, and a list that names one target
  // twice or a file where another entry needs a folder.
  std::optional<std::string> unsafeEntry() const;
  // Deletes the downloaded files and update.dat and forgets the update; the message to show.
  std::string refuse(std::string_view reason);
  void notifyNewVersion();
  void postEvent(UpdateEvent::Kind kind, std::string title = {}, std::string text = {});
  // Waits the repeat delay; false when the updater is stopping.
  bool pause();

  Settings settings_;
  Post post_;
  TNUpdate state_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> started_{false};
  bool noticePosted_ = false;
  std::mutex pauseMutex_;
  std::condition_variable pauseWake_;
  std::thread thread_;
};

}  // namespace velmora::online
