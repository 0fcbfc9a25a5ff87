#pragma once
// The two messages the transition player's timer thread posts to its window: the end of the
// transition and a changed progress. Each carries the number of the transition that sent it,
// so the window can drop the messages of a transition that is already over.
#include <QCoreApplication>
#include <QEvent>

namespace glow {

class TransitionEvent : public QEvent {
  public:
    static constexpr QEvent::Type Finished = static_cast<QEvent::Type>(QEvent::User + 1);
    static constexpr QEvent::Type Progress = static_cast<QEvent::Type>(QEvent::User + 2);

    TransitionEvent(QEvent::Type type, quint64 generation, int progress)
        : QEvent(type), generation_(generation), progress_(progress) {}
    quint64 generation() const { return generation_; }
    int progress() const { return progress_; }

    // Thread-safe; the window receives the event on its own thread.
    static void post(QObject* window, QEvent::Type type, quint64 generation, int progress = 0) {
        QCoreApplication::postEvent(window, new TransitionEvent(type, generation, progress));
    }

  private:
    quint64 generation_;
    int progress_;
};

}  // namespace glow
