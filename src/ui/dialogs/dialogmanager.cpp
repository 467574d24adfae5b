/*
 * Runs dialog pages modally and keeps a table of the hosts now open. open reserves the next slot
 * with a SlotHold, looks up the page's row and creator, builds and activates a DialogHost and runs
 * it with exec; a page may open a nested dialog during that exec, which takes the following slot.
 * Slots are freed in the reverse order they were taken, so count_ names the next free one.
 */
#include "ui/dialogs/dialogmanager.h"

#include <QApplication>
#include <memory>

#include "core/app/messageservice.h"
#include "ui/dialogs/dialoghost.h"

namespace velmora::ui {
namespace {

// Keeps a slot taken until the dialog in it is gone, however the opening ends.
class SlotHold {
 public:
  // The slot is the count before it grows: with two dialogs open, the new one takes slot 2 and the
  // count becomes 3.
  SlotHold(std::array<DialogHost*, DialogManager::kMaxOpen>& table, int& count)
      : table_(table), count_(count), slot_(count++) {}
  ~SlotHold() {
    table_[static_cast<std::size_t>(slot_)] = nullptr;
    --count_;
  }
  SlotHold(const SlotHold&) = delete;
  SlotHold& operator=(const SlotHold&) = delete;
  [[nodiscard]] int slot() const { return slot_; }

 private:
  std::array<DialogHost*, DialogManager::kMaxOpen>& table_;
  int& count_;
  int slot_;
};

}  // namespace

DialogManager::DialogManager(Services services, QWidget* mainWindow, DialogPageRegistry pages,
                             PlacementSource placement)
    : services_(services),
      mainWindow_(mainWindow),
      pages_(std::move(pages)),
      placement_(std::move(placement)) {}

DialogManager::~DialogManager() = default;

DialogHost* DialogManager::window(int slot) const {
  if (slot < 0 || slot >= kMaxOpen) {
    return nullptr;
  }
  return table_[static_cast<std::size_t>(slot)];
}

void DialogManager::open(std::string_view pageName, std::int32_t index, std::int32_t kind) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (count_ >= kMaxOpen) {
    QApplication::restoreOverrideCursor();
    services_.messages.error("CHYBA", "Dialogové okno se nepodařilo otevřít!");
    return;
  }
  // The hold is declared before the host, so the host is destroyed first and only then is its slot
  // cleared.
  const SlotHold hold(table_, count_);
  const int slot = hold.slot();

  const DialogPageRow* row = pages_.find(pageName);
  const DialogPageCreator* creator = pages_.creator(pageName);
  std::unique_ptr<DialogHost> host;
  bool ready = false;
  if (row != nullptr && creator != nullptr) {
    // A nested dialog belongs to the one that opened it.
    QWidget* parent = slot > 0 ? window(slot - 1) : mainWindow_.data();
    host = std::make_unique<DialogHost>(DialogContext{services_, *this, *row, index, kind},
                                        *creator, slot, parent);
    table_[static_cast<std::size_t>(slot)] = host.get();
    ready = host->activate();
  }
  // The wait cursor ends before exec, so the modal window and the error message show the normal
  // cursor.
  QApplication::restoreOverrideCursor();
  if (ready) {
    host->exec();
  } else {
    services_.messages.error("CHYBA", "Chyba při inicializaci dialogového okna!");
  }
}

bool DialogManager::saveSettings() {
  return services_.shell.saveSettings(placement_ ? placement_()
                                                 : services_.shell.storedPlacement());
}

}  // namespace velmora::ui
