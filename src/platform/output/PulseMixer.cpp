/*
 * Controls a PulseAudio or PipeWire capture source: it reads the source's ports and volume,
 * switches the port and sets the volume. The constructor connects through a threaded main loop and
 * waits for the context to be ready; if any step fails it fills unavailable_, and every later call
 * then returns at once. Each request locks the loop and starts an operation. Its callback fills a
 * struct on the caller's stack and signals the loop. wait() blocks until the operation ends, and
 * then the loop is unlocked.
 */
#include "platform/output/PulseMixer.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>
#include <algorithm>

namespace glow {
namespace {
// The program's level scale: PA_VOLUME_NORM maps to 65535, so a source at half of PA_VOLUME_NORM
// reads as 65535/2 + 0.5, rounded down to 32768.
constexpr double kFullLevel = 65535.0;
}

struct PulseMixer::State {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;

    // The loop thread is stopped first, so no callback runs while the context is disconnected and
    // released; the loop is freed last because the context was made from its API.
    ~State() {
        if (loop) pa_threaded_mainloop_stop(loop);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop) pa_threaded_mainloop_free(loop);
    }

    // Waits, with the loop locked, for an operation to end.
    void wait(pa_operation* op) {
        // A request that could not start gives null, which leaves the result struct at its
        // defaults: Source not found, Done not ok.
        if (!op) return;
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop);
        pa_operation_unref(op);
    }
};

namespace {

// Callbacks run on the loop thread; the signal wakes the thread waiting in wait() or in the
// constructor.
void signalLoop(void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }

void contextChanged(pa_context*, void* loop) { signalLoop(loop); }

struct SourceQuery {
    pa_threaded_mainloop* loop;
    PulseMixer::Source* out;
};

// The server calls this once with the source and once more with eol set at the end of the list.
// Both calls signal, and wait() goes on waiting until the operation is no longer running.
void sourceInfo(pa_context*, const pa_source_info* info, int eol, void* data) {
    auto* q = static_cast<SourceQuery*>(data);
    if (eol == 0 && info) {
        PulseMixer::Source& s = *q->out;
        s.found = true;
        for (uint32_t i = 0; i < info->n_ports; ++i) {
            const pa_source_port_info* port = info->ports[i];
            s.inputs << QString::fromUtf8(port->description ? port->description : port->name);
            s.ports << QByteArray(port->name);
            // activeInput is written only for the port whose name matches the active port's.
            if (info->active_port && std::string_view(info->active_port->name) == port->name)
                s.activeInput = int(i);
        }
        s.channels = info->volume.channels;
        const double avg = pa_cvolume_avg(&info->volume);
        s.level = static_cast<int>(std::clamp(avg * kFullLevel / PA_VOLUME_NORM, 0.0, kFullLevel) + 0.5);
    }
    signalLoop(q->loop);
}

struct Done {
    pa_threaded_mainloop* loop;
    bool ok = false;
};

void succeeded(pa_context*, int success, void* data) {
    auto* d = static_cast<Done*>(data);
    d->ok = success != 0;
    signalLoop(d->loop);
}

}  // namespace

PulseMixer::PulseMixer() : s_(std::make_unique<State>()) {
    const QString none = QStringLiteral("No sound server (PulseAudio or PipeWire) answers");
    s_->loop = pa_threaded_mainloop_new();
    if (!s_->loop) {
        unavailable_ = none;
        return;
    }
    s_->context = pa_context_new(pa_threaded_mainloop_get_api(s_->loop), "GlowEdit");
    if (!s_->context) {
        unavailable_ = none;
        return;
    }
    pa_context_set_state_callback(s_->context, contextChanged, s_->loop);
    // Never starts a server of its own: a machine without sound stays without it.
    if (pa_context_connect(s_->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(s_->loop) < 0) {
        unavailable_ = none;
        return;
    }
    pa_threaded_mainloop_lock(s_->loop);
    pa_context_state_t state;
    // Also stops when the context fails or terminates, so a refused connection ends the wait
    // rather than hanging.
    while ((state = pa_context_get_state(s_->context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
        pa_threaded_mainloop_wait(s_->loop);
    pa_threaded_mainloop_unlock(s_->loop);
    if (state != PA_CONTEXT_READY) unavailable_ = none;
}

PulseMixer::~PulseMixer() = default;

QString PulseMixer::unavailable() const { return unavailable_; }

PulseMixer::Source PulseMixer::source(const QByteArray& name) {
    Source s;
    // An empty name returns an unfound Source without asking the server.
    if (!unavailable_.isEmpty() || name.isEmpty()) return s;
    SourceQuery q{s_->loop, &s};
    pa_threaded_mainloop_lock(s_->loop);
    s_->wait(pa_context_get_source_info_by_name(s_->context, name.constData(), sourceInfo, &q));
    pa_threaded_mainloop_unlock(s_->loop);
    return s;
}

bool PulseMixer::setInput(const QByteArray& source, const QByteArray& port) {
    if (!unavailable_.isEmpty()) return false;
    Done d{s_->loop};
    pa_threaded_mainloop_lock(s_->loop);
    s_->wait(
        pa_context_set_source_port_by_name(s_->context, source.constData(), port.constData(), succeeded, &d));
    pa_threaded_mainloop_unlock(s_->loop);
    return d.ok;
}

bool PulseMixer::setLevel(const QByteArray& source, int level, int channels) {
    if (!unavailable_.isEmpty() || channels <= 0) return false;
    pa_cvolume volume;
    // The level is clamped to 0..65535 before scaling, so 65535 gives exactly PA_VOLUME_NORM. The
    // same volume is set on every channel, at most PA_CHANNELS_MAX of them.
    const double v = std::clamp(level, 0, 65535) * double(PA_VOLUME_NORM) / kFullLevel;
    pa_cvolume_set(&volume, static_cast<unsigned>(std::min<int>(channels, PA_CHANNELS_MAX)),
                   static_cast<pa_volume_t>(v + 0.5));
    Done d{s_->loop};
    pa_threaded_mainloop_lock(s_->loop);
    s_->wait(pa_context_set_source_volume_by_name(s_->context, source.constData(), &volume, succeeded, &d));
    pa_threaded_mainloop_unlock(s_->loop);
    return d.ok;
}

}  // namespace glow
