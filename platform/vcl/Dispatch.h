#pragma once
// Event dispatch. An event raised from the window system (a click, a key, a focus change) runs its
// handler through Guarded: an exception that escapes goes to the application's failure handler
// (Application->OnException), EAbort is dropped silently. An event raised by code (Click(),
// SetChecked() ...) runs its handler directly and lets exceptions reach the caller.
#include <QObject>
#include <utility>

// Hands the exception being handled to the application's failure handler. Call only inside a catch.
void HandleCurrentException(QObject* sender) noexcept;

template <class F>
void Guarded(QObject* sender, F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (...) {
    HandleCurrentException(sender);
  }
}

// Runs an event's handler when one is bound. The handler is copied first, so that it may rebind or
// clear its own event while it runs.
template <class E, class... A>
void Fire(const E& event, A&&... args) {
  if (!event) return;
  E handler = event;
  handler(std::forward<A>(args)...);
}
