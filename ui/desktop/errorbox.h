#pragma once
// The application's default error handler: the one place where an error that leaves an event
// handler is caught and shown, so that no exception ever crosses Qt's event loop; and the
// caption that its boxes share with the program's other message boxes.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "runtime/errorplace.h"

namespace zentorak {

// The caption of the program's message boxes: the application's title. The program sets no
// title of its own, so the program file's name shows.
QString messageBoxCaption();

// A modal message box with the error icon, messageBoxCaption() and the message, a full stop
// added when it does not end in one. Where the error arose, when known, is the box's informative
// text (placeText).
void showErrorBox(QWidget* parent, const std::string& message,
                  const std::optional<ErrorPlace>& place = std::nullopt);

// How a handler failed: the message as its error box shows it, and where the error arose.
struct Failure {
    std::string message;
    std::optional<ErrorPlace> place;
};

// Runs handler and catches what runHandler catches; none when the handler succeeded.
std::optional<Failure> failureOf(const std::function<void()>& handler);

// Runs handler; an exception leaving it (our errors with their place, std::bad_alloc as "Out of
// memory", any other std::exception) is shown with showErrorBox. Returns false when the handler
// failed.
bool runHandler(QWidget* parent, const std::function<void()>& handler);

}  // namespace zentorak
