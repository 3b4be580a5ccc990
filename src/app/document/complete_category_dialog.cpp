/*
 * Asks whether to complete a whole category and returns two separate answers: the dialog result
 * for Yes or No, and the check box through DoNotAskAgain(). Nothing is stored here, so the caller
 * has to read the box before destroying the dialog.
 */
#include "app/document/complete_category_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CCompleteCategoryDialog::CCompleteCategoryDialog(const QString &categoryName, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Zentora"));

    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    m_text = new QLabel(tr("Last task of the category %1 was marked as completed. Would you like to mark "
                           "the whole category as completed?")
                            .arg(categoryName),
                        this);
    m_text->setWordWrap(true);
    // The category name is user text; without this, a name such as "<b>Home</b>" could be taken
    // for rich text and lose its tags.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setMinimumWidth(320);

    m_doNotAsk = new QCheckBox(tr("Do not ask me again."), this);
    m_yes = new QPushButton(tr("Yes"), this);
    m_no = new QPushButton(tr("No"), this);
    // Enter means Yes, while Escape rejects the dialog just as No does.
    m_yes->setDefault(true);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_doNotAsk);
    buttons->addStretch(1);
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

bool CCompleteCategoryDialog::DoNotAskAgain() const
{
    // Independent of the button: a ticked box counts after No as well.
    return m_doNotAsk->isChecked();
}
