#pragma once
// The sound server's side of a capture device that Qt Multimedia does not reach: the
// device's inputs ("ports": microphone, line in, ...) and its hardware input level, through
// PulseAudio (which PipeWire also answers). Where no server answers, everything is off and
// unavailable() says why.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace glow {

class PulseMixer {
  public:
    PulseMixer();
    ~PulseMixer();
    PulseMixer(const PulseMixer&) = delete;
    PulseMixer& operator=(const PulseMixer&) = delete;

    // Empty when the server answered.
    QString unavailable() const;

    struct Source {
        bool found = false;
        QStringList inputs;       // the ports' descriptions, for the user
        QList<QByteArray> ports;  // the ports' names, for the server
        int activeInput = -1;
        int level = 0;  // 0..65535, the average of the channels
        int channels = 0;
    };
    // The source of that name (QAudioDevice::id() on PulseAudio).
    Source source(const QByteArray& name);
    bool setInput(const QByteArray& source, const QByteArray& port);
    bool setLevel(const QByteArray& source, int level, int channels);

  private:
    struct State;
    std::unique_ptr<State> s_;
    QString unavailable_;
};

}  // namespace glow
