#pragma once

#include "model/mood.h"

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// "Mood description": the title and colour of one mood. The colour is typed as six hexadecimal
// digits (red, green, blue) or chosen with the colour chooser behind the swatch.
class CMoodDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CMoodDialog(const Mood &mood, QWidget *parent = nullptr);

    // The edited mood (its ID unchanged).
    Mood Result() const;
    quint32 Rgb() const { return m_rgb; }

    QLineEdit *TitleEdit() const { return m_title; }
    QLineEdit *ColorEdit() const { return m_color; }
    QPushButton *Swatch() const { return m_swatch; }
    QPushButton *OkButton() const;

    // "%06X" of the colour; text that is not hexadecimal reads as black.
    static QString FormatColor(quint32 rgb);
    static quint32 ParseColor(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetColor(quint32 rgb);
    void ReadColorEdit();
    void ChooseColor();
    void UpdateOk();

    Mood m_mood;
    quint32 m_rgb = 0;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_color = nullptr;
    QPushButton *m_swatch = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
