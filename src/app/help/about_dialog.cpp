/*
 * Builds the whole about box in its constructor, with the program's details above a contact page
 * read from the resources and a single button that ends the dialog.
 */
#include "app/help/about_dialog.h"

#include "app/commands/app_resources.h"
#include "foundation/program_version.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

CAboutDialog::CAboutDialog(QWidget *parent) : QDialog(parent)
{
    // Comes first because the icon and the contact page below are both looked up under resource
    // paths.
    EnsureAppResources();
    setWindowTitle(tr("About Zentora"));

    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/zentora/icons/zentora_48.png")).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto *version = new QLabel(tr("Zentora version ") + ProgramVersion(), this);
    version->setObjectName(QStringLiteral("VersionLabel"));
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    auto *purpose = new QLabel(tr("Personal planning and estimating tool"), this);

    m_contact = new QTextBrowser(this);
    m_contact->setOpenExternalLinks(true);
    QFile page(QStringLiteral(":/zentora/html/contact.htm"));
    // If the page cannot be opened, the browser stays empty and the rest of the dialog still
    // appears.
    if (page.open(QIODevice::ReadOnly))
        m_contact->setHtml(QString::fromUtf8(page.readAll()));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("Close"), QDialogButtonBox::AcceptRole);
    // Enter presses the default button; its accept role makes the box emit accepted(), which
    // closes the dialog.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    // The icon spans the version and purpose rows, and the page below spans both columns.
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(version, 0, 1);
    layout->addWidget(purpose, 1, 1);
    layout->addWidget(m_contact, 2, 0, 1, 2);
    layout->addWidget(buttons, 3, 0, 1, 2);
    resize(420, 320);
}
