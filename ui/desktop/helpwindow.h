#pragma once
// The help window: the program's Hungarian help text, kept in one Markdown resource, in a
// window of its own beside the main window. It is not modal, and each owner has one.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace zentorak {

class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    // A top-level window that owner keeps (and deletes with itself).
    explicit HelpWindow(QWidget* owner);

    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_ = nullptr;
};

// The help text as the resource holds it, Markdown.
QString helpMarkdown();

// Shows owner's help window, beside owner so that owner's menu stays in sight; creates it the
// first time, raises it when it is open already.
HelpWindow* showHelpWindow(QWidget* owner);

}  // namespace zentorak
