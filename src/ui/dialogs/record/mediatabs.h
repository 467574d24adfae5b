#pragma once

#include <QObject>
#include <QPointer>
#include <string>

#include "core/catalogue/mediaitem.h"
#include "core/editing/sublists.h"
#include "ui/dialogs/record/listcommands.h"
#include "ui/dialogs/record/trackfields.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora {
class MessageService;
}

namespace velmora::ui {

class DrawnList;

// Tabs "Média" and "Stopy" of an album or a film: the record's media in two selectors that go
// in step, the fields of the selected medium, and the tracks of that medium with the fields of
// the selected track. Albums and films work alike; AudioMediaTabs and VideoMediaTabs differ in
// their item types, their control names and their track fields.
class MediaTabs : public QObject {
  Q_OBJECT

 public:
  ~MediaTabs() override;

  // The pages for the editor's tabs "Média" and "Stopy". They are the caller's to place; the
  // ones still here are deleted with this object.
  [[nodiscard]] QWidget* mediaPage() const { return mediaPage_; }
  [[nodiscard]] QWidget* tracksPage() const { return tracksPage_; }

  // Works on the media of the working copy from now on, which outlives that use, and shows
  // them. A record of another kind shows no media.
  virtual void showRecord(TNMediaItem& working) = 0;

 signals:
  // Tracks can be added only to a chosen medium: the editor is to show tab "Média".
  void mediaTabRequested();

 protected:
  // Parts of the control names: "15AudioMedium" names the selectors ("combo15AudioMedium",
  // "combo15AudioMedium2"), "15AudioMedia" the medium's fields and buttons, "15AudioStopy" the
  // track list and its buttons.
  struct Names {
    std::string selector;
    std::string medium;
    std::string tracks;
  };

  MediaTabs(MessageService& messages, const Names& names, TrackFields* trackFields);

  // The record's media; nothing changes them but these. Each change of a list is followed by a
  // fill, which shows the items anew, so no field keeps pointing into a list that moved.
  [[nodiscard]] virtual bool hasMedia() const = 0;
  [[nodiscard]] virtual int mediumCount() const = 0;
  [[nodiscard]] virtual std::string selectorText(int medium) const = 0;
  virtual editing::AddResult addMedium() = 0;
  virtual void removeMedium(int medium) = 0;
  virtual void swapMedia(int a, int b) = 0;
  // Show the medium in its fields and its tracks in the list; -1 clears them.
  virtual void showMedium(int medium) = 0;

  // Fills both selectors from the media, keeping the selected position, and shows it.
  void fillMedia();
  // A field of the selected medium changed: its text in the selectors follows.
  void mediumEdited();
  // Before a track is added: whether a medium is chosen; if not the user is told and the editor
  // asked for tab "Média".
  bool mediumChosen();

  QComboBox* mediumType_ = nullptr;
  QLineEdit* mediumLabel_ = nullptr;
  QLineEdit* mediumName_ = nullptr;
  QPlainTextEdit* mediumContent_ = nullptr;
  DrawnList* tracks_ = nullptr;
  QPushButton* addTrack_ = nullptr;
  QPushButton* removeTrack_ = nullptr;
  QPushButton* trackUp_ = nullptr;
  QPushButton* trackDown_ = nullptr;

 private:
  void buildMediaPage(const Names& names);
  void buildTracksPage(const Names& names, TrackFields* trackFields);
  void fillMediaAt(int wanted);
  [[nodiscard]] int selectedMedium() const;
  void selectMedium(int position);
  void showSelectedMedium();

  void onAddMedium();
  void onRemoveMedium();
  void onMoveMedium(int step);

  MessageService& messages_;
  QPointer<QWidget> mediaPage_;
  QPointer<QWidget> tracksPage_;
  QComboBox* selector_ = nullptr;
  QComboBox* selector2_ = nullptr;
  QPushButton* addMedium_ = nullptr;
  QPushButton* removeMedium_ = nullptr;
  QPushButton* mediumUp_ = nullptr;
  QPushButton* mediumDown_ = nullptr;
};

// The media of one record kind.
struct AudioMediaKind {
  using Media = TNMediaAudioMedia;
  using Medium = TNMediaAudioMedium;
  using Fields = AudioTrackFields;
  static Media* media(TNMediaItem& record) {
    TNMediaAudio* audio = record.audio();
    return audio != nullptr ? &audio->Media : nullptr;
  }
  static constexpr const char* kSelector = "15AudioMedium";
  static constexpr const char* kMedium = "15AudioMedia";
  static constexpr const char* kTracks = "15AudioStopy";
};

struct VideoMediaKind {
  using Media = TNMediaVideoMedia;
  using Medium = TNMediaVideoMedium;
  using Fields = VideoTrackFields;
  static Media* media(TNMediaItem& record) {
    TNMediaVideo* video = record.video();
    return video != nullptr ? &video->Media : nullptr;
  }
  static constexpr const char* kSelector = "15VideoMedium";
  static constexpr const char* kMedium = "15VideoMedium";
  static constexpr const char* kTracks = "15VideoStopy";
};

template <class Kind>
class MediaTabsOf final : public MediaTabs {
 public:
  explicit MediaTabsOf(MessageService& messages);

  void showRecord(TNMediaItem& working) override;

 private:
  using Medium = typename Kind::Medium;
  using Fields = typename Kind::Fields;
  using Track = typename Fields::Track;

  MediaTabsOf(MessageService& messages, Fields* trackFields);

  [[nodiscard]] bool hasMedia() const override { return media_ != nullptr; }
  [[nodiscard]] int mediumCount() const override;
  [[nodiscard]] std::string selectorText(int medium) const override;
  editing::AddResult addMedium() override;
  void removeMedium(int medium) override;
  void swapMedia(int a, int b) override;
  void showMedium(int medium) override;

  typename Kind::Media* media_ = nullptr;
  Fields* trackFields_;
  ItemBinder<Medium> binder_;
  ListCommands<Track> trackCommands_;
};

using AudioMediaTabs = MediaTabsOf<AudioMediaKind>;
using VideoMediaTabs = MediaTabsOf<VideoMediaKind>;
extern template class MediaTabsOf<AudioMediaKind>;
extern template class MediaTabsOf<VideoMediaKind>;

}  // namespace velmora::ui
