#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Clock;
class TNSetup;

// One message waiting for the information bar. Texts are UTF-8.
struct TNInformace {
  std::int32_t kind = 0;
  std::int32_t value = 0;  // for a birthday: the contact's position in the address book
  std::string text;
  std::string hint;
  std::uint32_t time = 0;  // seconds, when it was queued
};

// What a click on an item's text does.
struct InfoAction {
  enum class Kind {
    None,
    OpenAddress,   // in the default browser
    OpenBirthday,  // the dialog page "Narozeniny" for the contact
    ShowMessage,   // an information box
  };
  Kind kind = Kind::None;
  std::string address;  // UTF-8, with the referrer where it points to the maker's server
  std::int32_t contact = -1;
  std::string_view title;
  std::string_view text;
};

// The messages queued for the main window's information bar, and which one the bar shows. Lives
// on the user-interface thread: workers hand their items to that thread.
class TNFrontaInformaci {
 public:
  static constexpr std::int32_t kNewVersion = 0;
  static constexpr std::int32_t kBirthday = 1;
  static constexpr std::int32_t kNews = 4;
  static constexpr std::int32_t kUpdateDownloaded = 6;
  // A newer version for an installation the package manager keeps.
  static constexpr std::int32_t kUpdateBySystem = 7;
  static constexpr int kNewest = -2;

  static constexpr std::string_view kNewVersionText =
      "Na internetu je pro Vás zdarma k dispozici aktualizace aplikace. Stahujte ZDE.";
  static constexpr std::string_view kNewVersionHint =
      "Kliknutím otevřete domovskou www stránku programu";
  static constexpr std::string_view kBirthdaySuffix = " má dnes narozeniny.";
  static constexpr std::string_view kBirthdayHint =
      "Kliknutím sem otevřete okno s informacemi o kontaktu...";
  static constexpr std::string_view kUpdateDownloadedText =
      "Byla stažena data pro aktualizaci aplikace. Při ukončení bude program aktualizován.";
  static constexpr std::string_view kUpdateMessageTitle = "Automatická aktualizace";
  static constexpr std::string_view kUpdateMessage =
      "Program Velmora právě dokončil stahování souborů nové verze.\nPo ukončení programu bude "
      "provedena aktualizace souborů a příště již spustíte novou verzi.";
  static constexpr std::string_view kUpdateBySystemText =
      "Na internetu je k dispozici nová verze aplikace. Tato instalace se aktualizuje správcem "
      "balíčků systému.";
  static constexpr std::string_view kUpdateBySystemHint = "Kliknutím získáte více informací.";
  static constexpr std::string_view kUpdateBySystemMessage =
      "Program je nainstalován v systému, a proto se sám neaktualizuje.\nNovou verzi "
      "nainstalujete správcem balíčků systému.";
  static constexpr std::string_view kBirthdayPage = "Narozeniny";
  static constexpr std::string_view kCloseHint = "Zavřít informační pruh";

  explicit TNFrontaInformaci(const Clock& clock) : clock_(clock) {}

  // Appends an item stamped with the current time. With unique set, an item of the same kind
  // already queued is returned instead. The item's index, or -1 when storage could not grow.
  int queue(std::string text, std::string hint, bool unique, std::int32_t value, std::int32_t kind);
  // The producers' items: the new-version, news and downloaded-update items are unique, a
  // birthday item never is.
  int queueNewVersion();
  int queueBirthday(std::string_view contactName, std::int32_t contactPosition);
  int queueNews(std::string_view title, std::string_view text);
  int queueUpdateDownloaded(std::string_view hint);
  int queueUpdateBySystem();

  [[nodiscard]] int count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] const TNInformace& item(int index) const {
    return items_[static_cast<std::size_t>(index)];
  }
  // The item queued last among those with the latest time stamp, or -1 for an empty queue.
  [[nodiscard]] int newest() const;

  // The bar shows the item (kNewest: the newest one). An index outside the queue changes
  // nothing. The index shown, or -1 when nothing was shown; the caller then sets the bar's
  // text and hint, requests the information sound and starts the slide-in.
  int show(int index);
  // The index the bar shows, or -1.
  [[nodiscard]] int shown() const { return shown_; }
  // Removes the item (later items move up); the bar forgets what it showed and shows the newest
  // remaining item. The index now shown, or -1 when the queue is empty (the bar stays
  // collapsed and empty).
  int dismiss(int index);

  // What clicking the item's text does; the caller then dismisses it.
  [[nodiscard]] InfoAction clickAction(int index, const TNSetup& setup,
                                       std::string_view referrer) const;

 private:
  const Clock& clock_;
  std::vector<TNInformace> items_;  // in queue order
  int shown_ = -1;
};

}  // namespace velmora
