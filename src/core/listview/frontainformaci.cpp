/*
 * Holds the messages waiting for the main window's information bar and the index the bar shows.
 * Producers append through queue, directly or through the queueNewVersion, queueBirthday and the
 * other helpers, which pick each kind's texts and whether it is unique. show and dismiss move
 * shown_, and dismiss always moves on to the newest remaining item. clickAction turns an item's
 * kind into an action for the caller to carry out, reading stored addresses from the setup.
 */
#include "core/listview/frontainformaci.h"

#include <new>

#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "core/base/clock.h"
#include "core/online/weblinks.h"

namespace velmora {

int TNFrontaInformaci::queue(std::string text, std::string hint, bool unique, std::int32_t value,
                             std::int32_t kind) {
  // A unique request finds the first queued item of the same kind and returns its index, leaving
  // that item's text, hint and time as they were.
  if (unique) {
    for (int i = 0; i < count(); ++i) {
      if (item(i).kind == kind) {
        return i;
      }
    }
  }
  // If push_back throws, the vector keeps its earlier contents, so a failed add leaves the queue
  // unchanged. The seconds are narrowed to 32 bits when stored.
  try {
    items_.push_back(TNInformace{kind, value, std::move(text), std::move(hint),
                                 static_cast<std::uint32_t>(secondsSince1970(clock_.now()))});
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // The new item always goes at the end, so its index is the last one.
  return count() - 1;
}

int TNFrontaInformaci::queueNewVersion() {
  return queue(std::string(kNewVersionText), std::string(kNewVersionHint), true, 0, kNewVersion);
}

// Not unique, so each contact with a birthday gets its own item; value carries the contact's
// position for clickAction.
int TNFrontaInformaci::queueBirthday(std::string_view contactName, std::int32_t contactPosition) {
  return queue(std::string(contactName) + std::string(kBirthdaySuffix), std::string(kBirthdayHint),
               false, contactPosition, kBirthday);
}

int TNFrontaInformaci::queueNews(std::string_view title, std::string_view text) {
  return queue(std::string(title), std::string(text), true, 0, kNews);
}

int TNFrontaInformaci::queueUpdateDownloaded(std::string_view hint) {
  return queue(std::string(kUpdateDownloadedText), std::string(hint), true, 0, kUpdateDownloaded);
}

int TNFrontaInformaci::queueUpdateBySystem() {
  return queue(std::string(kUpdateBySystemText), std::string(kUpdateBySystemHint), true, 0,
               kUpdateBySystem);
}

int TNFrontaInformaci::newest() const {
  // The latest time stamp; of items queued in the same second, the first.
  int best = -1;
  for (int i = 0; i < count(); ++i) {
    // The strict comparison keeps the earlier index on a tie: with times 10, 12, 12 the result is
    // 1.
    if (best < 0 || item(i).time > item(best).time) {
      best = i;
    }
  }
  return best;
}

int TNFrontaInformaci::show(int index) {
  // On an empty queue newest gives -1, which fails the range check below, so shown_ keeps its old
  // value.
  if (index == kNewest) {
    index = newest();
  }
  if (index < 0 || index >= count()) {
    return -1;
  }
  shown_ = index;
  return index;
}

int TNFrontaInformaci::dismiss(int index) {
  // An index outside the queue removes nothing, but the bar is still reset and shown the newest
  // item.
  if (index >= 0 && index < count()) {
    items_.erase(items_.begin() + index);
  }
  shown_ = -1;
  return show(kNewest);
}

InfoAction TNFrontaInformaci::clickAction(int index, const TNSetup& setup,
                                          std::string_view referrer) const {
  InfoAction action;
  if (index < 0 || index >= count()) {
    return action;
  }
  const TNInformace& information = item(index);
  // When the stored address is empty the action stays None, so the click does nothing.
  const auto openSetting = [&](std::string_view key) {
    // The referrer code goes to the maker's server only, never to a third party's.
    std::string address = online::storedAddress(setup, key, referrer);
    if (!address.empty()) {
      action.kind = InfoAction::Kind::OpenAddress;
      action.address = std::move(address);
    }
  };
  switch (information.kind) {
    case kNewVersion:
      openSetting(keys::Homepage);
      break;
    case kBirthday:
      action.kind = InfoAction::Kind::OpenBirthday;
      action.contact = information.value;
      break;
    case kNews:
      openSetting(keys::Novinky_Odkaz);
      break;
    case kUpdateDownloaded:
      action.kind = InfoAction::Kind::ShowMessage;
      action.title = kUpdateMessageTitle;
      action.text = kUpdateMessage;
      break;
    case kUpdateBySystem:
      action.kind = InfoAction::Kind::ShowMessage;
      action.title = kUpdateMessageTitle;
      action.text = kUpdateBySystemMessage;
      break;
    // Any other kind gives a None action.
    default:
      break;
  }
  return action;
}

}  // namespace velmora
