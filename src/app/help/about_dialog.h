#pragma once

#include <QDialog>

class QTextBrowser;

// "About Zentora": the program's icon, version and purpose, and its contact page.
class CAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDialog(QWidget *parent = nullptr);

    QTextBrowser *ContactPage() const { return m_contact; }

private:
    QTextBrowser *m_contact = nullptr;
};
