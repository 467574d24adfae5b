#include "platform/qtsoundplayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QMediaDevices>
#include <QThread>
#include <atomic>
#include <optional>

#include "core/sound/wavesound.h"

namespace velmora::platform {
namespace {

// Qt Multimedia warns, on the thread that first asks for the devices, when there is no sound
// server to talk to. A computer without sound is normal for this program, so while the player's
// thread talks to the devices its warnings are dropped; every other thread's messages go on to
// the handler that was installed before.
thread_local bool t_quiet = false;
std::atomic<QtMessageHandler> g_nextHandler{nullptr};

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (t_quiet && type != QtCriticalMsg && type != QtFatalMsg) {
    return;
  }
  if (const QtMessageHandler next = g_nextHandler.load()) {
    next(type, context, text);
  }
}

class QuietLog {
 public:
  QuietLog() {
    g_nextHandler.store(qInstallMessageHandler(quietHandler));
    t_quiet = true;
  }
  ~QuietLog() {
    t_quiet = false;
    qInstallMessageHandler(g_nextHandler.load());
  }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

QAudioFormat::SampleFormat sampleFormat(WaveSound::Format format) {
  switch (format) {
    case WaveSound::Format::UInt8:
      return QAudioFormat::UInt8;
    case WaveSound::Format::Int16:
      return QAudioFormat::Int16;
    case WaveSound::Format::Int32:
      return QAudioFormat::Int32;
    case WaveSound::Format::Float32:
      return QAudioFormat::Float;
  }
  return QAudioFormat::Unknown;
}

}  // namespace

// The sound device's side, on the player's thread: one sink pulling one sound's samples.
class SoundOutput final : public QObject {
  Q_OBJECT

 public:
  explicit SoundOutput(QtSoundPlayer::Handover& handover) : handover_(handover) {}
  // The sink goes before the buffer it reads.
  ~SoundOutput() override { stop(); }

  // Called by name, so the other threads post nothing of their own: the sound comes through
  // the handover.
  Q_INVOKABLE void playHandedOver() {
    std::vector<std::uint8_t> wave;
    {
      const std::lock_guard lock(handover_.mutex);
      if (!handover_.waiting) {
        return;  // a later sound was played in its place
      }
      wave.swap(handover_.wave);
      handover_.waiting = false;
      ++handover_.taken.sounds;
      handover_.taken.lastSize = wave.size();
    }
    if (play(wave)) {
      const std::lock_guard lock(handover_.mutex);
      ++handover_.taken.started;
    }
  }

 private:
  // True when the sound went to the device.
  bool play(const std::vector<std::uint8_t>& wave) {
    stop();
    const std::optional<WaveSound> sound = WaveSound::read(wave);
    if (!sound) {
      return false;
    }
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(sound->sampleRate));
    format.setChannelCount(sound->channels);
    format.setSampleFormat(sampleFormat(sound->format));

    const QuietLog quiet;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) {
      return false;
    }
    samples_ = QByteArray(reinterpret_cast<const char*>(sound->samples.data()),
                          static_cast<qsizetype>(sound->samples.size()));
    buffer_ = new QBuffer(&samples_, this);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format, this);
    const unsigned played = ++generation_;
    connect(sink_, &QAudioSink::stateChanged, this, [this, played](QAudio::State state) {
      // Played to the end: the device is let go, but not from inside the sink's own signal.
      if (state == QAudio::IdleState) {
        QMetaObject::invokeMethod(
            this,
            [this, played] {
              if (played == generation_) {
                stop();
              }
            },
            Qt::QueuedConnection);
      }
    });
    sink_->start(buffer_);
    return true;
  }

  void stop() {
    if (sink_ != nullptr) {
      const QuietLog quiet;
      sink_->stop();
      delete sink_;
      sink_ = nullptr;
    }
    delete buffer_;
    buffer_ = nullptr;
    samples_.clear();
  }

  QtSoundPlayer::Handover& handover_;
  QAudioSink* sink_ = nullptr;
  QBuffer* buffer_ = nullptr;
  QByteArray samples_;
  unsigned generation_ = 0;
};

QtSoundPlayer::QtSoundPlayer() : thread_(new QThread), output_(new SoundOutput(handover_)) {
  thread_->setObjectName(QStringLiteral("Zvuk"));
  output_->moveToThread(thread_);
  QObject::connect(thread_, &QThread::finished, output_, &QObject::deleteLater);
  thread_->start();
}

QtSoundPlayer::~QtSoundPlayer() {
  // The output and its sink are deleted on their thread as it finishes.
  thread_->quit();
  thread_->wait();
  delete thread_;
  // Taken once more, so the thread's last use of the handover comes before it goes.
  const std::lock_guard lock(handover_.mutex);
  handover_.wave.clear();
}

void QtSoundPlayer::play(std::span<const std::uint8_t> wave) {
  {
    const std::lock_guard lock(handover_.mutex);
    handover_.wave.assign(wave.begin(), wave.end());
    handover_.waiting = true;
  }
  QMetaObject::invokeMethod(output_, "playHandedOver", Qt::QueuedConnection);
}

QtSoundPlayer::Taken QtSoundPlayer::taken() {
  const std::lock_guard lock(handover_.mutex);
  return handover_.taken;
}

void QtSoundPlayer::flush() {
  // Behind every call posted before it; plays what still waits.
  QMetaObject::invokeMethod(output_, "playHandedOver", Qt::BlockingQueuedConnection);
}

}  // namespace velmora::platform

#include "qtsoundplayer.moc"
