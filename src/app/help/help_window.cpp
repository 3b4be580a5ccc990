/*
 * Shows the help pages in one shared window. Open first has PageFile turn an address into an
 * existing file under the help folder, then creates the window if there is none, loads the page
 * and brings the window forward. The browser reports each change of page, and the window title is
 * derived from that.
 */
#include "app/help/help_window.h"

#include "app/commands/app_resources.h"
#include "app/language/language_modules.h"
#include "foundation/file_paths.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>

const QString CHelpWindow::DefaultTopic;
const QString CHelpWindow::TutorialPage = QStringLiteral("::/zentutorial/index.htm");
const QString CHelpWindow::HintsAndTipsPage = QStringLiteral("::/HintsAndTips.htm");

namespace {
// Becomes null by itself when the window is deleted, so Instance reports no window and the next
// Open makes a new one.
QPointer<CHelpWindow> g_window;
const QString kIndexPage = QStringLiteral("index.htm");
} // namespace

QString CHelpWindow::HelpFolder()
{
    return LanguageModules::LocalizedFolder(DataFolderFile(QStringLiteral("help")));
}

QString CHelpWindow::PageFile(const QString &address)
{
    QString page = address;
    // "::/HintsAndTips.htm" is cut to "/HintsAndTips.htm" before it is joined to the help folder.
    if (page.startsWith(QLatin1String("::")))
        page = page.mid(2);
    // A page address never leaves the help folder.
    const QString relative = QFileInfo(page.isEmpty() || page == QLatin1String("/") ? kIndexPage : page).filePath();
    const QString file = QDir::cleanPath(QFileInfo(CombinePath(HelpFolder(), relative)).absoluteFilePath());
    // The closing slash makes the comparison cover the whole folder name: with "/data/help/", a
    // file in "/data/help2" does not match. Both paths are cleaned first, so "/data/help/../a.htm"
    // is compared as "/data/a.htm" and gives an empty result.
    const QString folder = QDir::cleanPath(QFileInfo(HelpFolder()).absoluteFilePath()) + QLatin1Char('/');
    if (!file.startsWith(folder) || !QFileInfo(file).isFile())
        return QString();
    return file;
}

CHelpWindow *CHelpWindow::Open(const QString &address)
{
    // Looked up before the window is touched, so an unknown page neither opens a window nor
    // replaces the page being read.
    const QString file = PageFile(address);
    if (file.isEmpty())
        return nullptr;
    if (!g_window) {
        g_window = new CHelpWindow;
        // Closing deletes the window, which is what resets g_window.
        g_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_window->ShowFile(file);
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return g_window;
}

CHelpWindow *CHelpWindow::Instance()
{
    return g_window;
}

CHelpWindow::CHelpWindow(QWidget *parent) : QMainWindow(parent)
{
    EnsureAppResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Zentora Help"));
    setWindowIcon(QIcon(QStringLiteral(":/zentora/icons/zentora_32.png")));
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    // Lets relative names be searched for in the help folder.
    m_browser->setSearchPaths({HelpFolder()});
    setCentralWidget(m_browser);

    QToolBar *bar = addToolBar(tr("Navigation"));
    bar->setObjectName(QStringLiteral("HelpNavigation"));
    bar->setMovable(false);
    QAction *back = bar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), tr("&Back"));
    QAction *forward = bar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), tr("&Forward"));
    QAction *home = bar->addAction(QIcon::fromTheme(QStringLiteral("go-home")), tr("&Contents"));
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // Both start disabled because there is no history yet; the browser's signals below switch
    // them.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, [this] { ShowFile(PageFile(DefaultTopic)); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        // A page whose own title names the help already (the contents page) is not named twice.
        const QString base = tr("Zentora Help");
        const QString title = m_browser->documentTitle().trimmed();
        // "Printing" gives "Zentora Help - Printing", "Zentora Help Contents" is used as it is,
        // and a page without a title gets the base alone.
        const bool plain =
            title.isEmpty() || title.contains(base, Qt::CaseInsensitive) || base.contains(title, Qt::CaseInsensitive);
        setWindowTitle(plain ? (title.isEmpty() ? base : title) : tr("Zentora Help - %1").arg(title));
    });
    // A reading window closes the way a dialog does, with Esc, and like a document, with Ctrl+W.
    auto *closing = new QAction(this);
    closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closing->setShortcutContext(Qt::WindowShortcut);
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);
    resize(760, 600);
}

QUrl CHelpWindow::CurrentPage() const
{
    return m_browser->source();
}

void CHelpWindow::ShowFile(const QString &file)
{
    // PageFile returns an empty name for a page it cannot find; the current page then stays.
    if (!file.isEmpty())
        m_browser->setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
}
