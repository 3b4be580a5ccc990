#pragma once

#include <QMainWindow>
#include <QString>
#include <QUrl>

class QTextBrowser;

// The help viewer: the shipped HTML pages in a browser window of their own, with back, forward and
// home. It has no owner window, so it stays open beside (or without) the main window.
class CHelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Page addresses as the program names them; "" is the default topic.
    static const QString DefaultTopic;
    static const QString TutorialPage;     // "::/zentutorial/index.htm"
    static const QString HintsAndTipsPage; // "::/HintsAndTips.htm"

    // The folder of the help pages: the program folder's "help".
    static QString HelpFolder();
    // The file of a page address; empty when the help or that page is not there.
    static QString PageFile(const QString &address);

    // Shows the page in the one help window (created on first use); null, and nothing shown, when
    // the page cannot be found.
    static CHelpWindow *Open(const QString &address);
    static CHelpWindow *Instance();

    QTextBrowser *Browser() const { return m_browser; }
    QUrl CurrentPage() const;
    void ShowFile(const QString &file);

private:
    explicit CHelpWindow(QWidget *parent = nullptr);

    QTextBrowser *m_browser = nullptr;
    QString m_home;
};
