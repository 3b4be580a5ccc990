/*
 * Edits a copy of one mood and hands it back through Result, leaving the caller's mood alone. The
 * colour lives in m_rgb, and SetColor is the one place that changes it, refreshing the text and
 * the swatch together. Typed text reaches it through ReadColorEdit, the colour chooser through
 * ChooseColor. OK is enabled only while the title has text.
 */
#include "views/moods/mood_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

CMoodDialog::CMoodDialog(const Mood &mood, QWidget *parent) : QDialog(parent), m_mood(mood)
{
    setWindowTitle(tr("Mood description"));
    setObjectName(QStringLiteral("MoodDialog"));

    m_title = new QLineEdit(mood.name(), this);
    m_title->setObjectName(QStringLiteral("Title"));
    m_color = new QLineEdit(this);
    m_color->setObjectName(QStringLiteral("Color"));
    m_color->setMaxLength(6);
    // Zero to six digits are accepted, so a half-typed colour is valid input and ParseColor has to
    // cope with it.
    m_color->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), m_color));
    m_color->setFixedWidth(m_color->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDD")) + 12);
    m_color->installEventFilter(this);
    m_swatch = new QPushButton(this);
    m_swatch->setObjectName(QStringLiteral("Swatch"));
    m_swatch->setAccessibleName(tr("Choose a colour"));
    m_swatch->setToolTip(tr("Choose a colour"));
    m_swatch->setFixedSize(48, 24);
    // Keeps Enter from pressing the swatch instead of OK.
    m_swatch->setAutoDefault(false);

    auto *colorRow = new QHBoxLayout;
    auto *hash = new QLabel(QStringLiteral("#"), this);
    colorRow->addWidget(hash);
    colorRow->addWidget(m_color);
    colorRow->addWidget(m_swatch);
    colorRow->addStretch();

    auto *form = new QFormLayout;
    auto *titleLabel = new QLabel(tr("&Title:"), this);
    titleLabel->setBuddy(m_title);
    auto *colorLabel = new QLabel(tr("&Color:"), this);
    colorLabel->setBuddy(m_color);
    form->addRow(titleLabel, m_title);
    form->addRow(colorLabel, colorRow);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_buttons);

    // Result uses m_rgb, not the text, so digits still in the field have to be read before the
    // dialog closes.
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        ReadColorEdit();
        accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_title, &QLineEdit::textChanged, this, &CMoodDialog::UpdateOk);
    connect(m_color, &QLineEdit::editingFinished, this, &CMoodDialog::ReadColorEdit);
    connect(m_swatch, &QPushButton::clicked, this, &CMoodDialog::ChooseColor);

    // Comes last because it writes to the colour field and the swatch, and UpdateOk needs the
    // button box.
    SetColor(mood.rgb());
    UpdateOk();
    resize(sizeHint().expandedTo(QSize(320, 0)));
}

QPushButton *CMoodDialog::OkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

Mood CMoodDialog::Result() const
{
    // Starting from the original keeps whatever the dialog does not edit, such as the ID.
    Mood result = m_mood;
    result.setName(m_title->text());
    result.setColor(Mood::FromRgb(m_rgb));
    return result;
}

QString CMoodDialog::FormatColor(quint32 rgb)
{
    // Pads with zeros to six digits: 0xFF becomes "0000FF".
    return QStringLiteral("%1").arg(rgb & 0xffffffu, 6, 16, QLatin1Char('0')).toUpper();
}

quint32 CMoodDialog::ParseColor(const QString &text)
{
    bool ok = false;
    // The text is read as one number, not as shorthand: "F00" gives 0x000F00, a dark green. Empty
    // text fails to convert and gives 0, black.
    const uint value = text.trimmed().toUInt(&ok, 16);
    return ok ? (value & 0xffffffu) : 0u;
}

void CMoodDialog::SetColor(quint32 rgb)
{
    m_rgb = rgb & 0xffffffu;
    // setText does not emit editingFinished, so this cannot loop back into ReadColorEdit.
    m_color->setText(FormatColor(m_rgb));
    const QColor color{QRgb(m_rgb)};
    m_swatch->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid palette(dark); }").arg(color.name()));
    m_swatch->update();
}

void CMoodDialog::ReadColorEdit()
{
    SetColor(ParseColor(m_color->text()));
}

void CMoodDialog::ChooseColor()
{
    const QColor chosen = QColorDialog::getColor(QColor(QRgb(m_rgb)), this, tr("Color"));
    // A cancelled chooser returns an invalid colour, and the old one stays. The mask drops the
    // alpha byte that rgb() sets.
    if (chosen.isValid())
        SetColor(chosen.rgb() & 0xffffffu);
}

void CMoodDialog::UpdateOk()
{
    OkButton()->setEnabled(!m_title->text().isEmpty());
}

bool CMoodDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the field normalises its text, so "ff" turns into "0000FF". The event is passed on,
    // as the line edit needs it too.
    if (watched == m_color && event->type() == QEvent::FocusOut)
        ReadColorEdit();
    return QDialog::eventFilter(watched, event);
}
