#pragma once

#include <QList>
#include <QWidget>

#include "core/catalogue/mediaaudiostopa.h"
#include "core/catalogue/mediavideostopa.h"
#include "ui/dialogs/record/itembinder.h"

namespace velmora {
class MessageService;
}

namespace velmora::ui {

// The fields of the track selected on tab "Stopy".
class TrackFields : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // The fields in reading order, for the Tab key.
  [[nodiscard]] const QList<QWidget*>& fields() const { return fields_; }

 signals:
  // The user changed a field of the shown track.
  void edited();

 protected:
  QList<QWidget*> fields_;
};

class AudioTrackFields final : public TrackFields {
 public:
  using Track = TNMediaAudioStopa;

  explicit AudioTrackFields(MessageService& messages, QWidget* parent = nullptr);
  // Shows the track; nullptr clears and disables the fields.
  void showTrack(Track* track) { binder_.show(track); }

 private:
  ItemBinder<Track> binder_;
};

class VideoTrackFields final : public TrackFields {
 public:
  using Track = TNMediaVideoStopa;

  explicit VideoTrackFields(MessageService& messages, QWidget* parent = nullptr);
  void showTrack(Track* track) { binder_.show(track); }

 private:
  ItemBinder<Track> binder_;
};

}  // namespace velmora::ui
