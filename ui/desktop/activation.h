#pragma once
// Activation handlers that run on the activations a desktop user means: a window becomes the
// program's active window at start-up or coming from a different, modeless window of the program.
// Focus coming back from a modal window that has closed (a dialog, a message box), or from
// another application, runs nothing.

#include <QWidget>
#include <functional>

namespace zentorak {

// Runs handler each time window becomes the program's active window as described above.
// The handler runs through the application's error handler (errorbox.h).
void onFormActivate(QWidget* window, std::function<void()> handler);

// Focus moving to window and back counts as if it went to another application: no activation.
void keepOutOfActivation(QWidget* window);

}  // namespace zentorak
