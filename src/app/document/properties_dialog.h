#pragma once

#include "model/document_properties.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

// "Properties": who keeps the plan, for whom, the address and the template title. Works on a copy;
// Properties() gives the edited texts after OK.
class CPropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kFieldLength = 100;
    static constexpr int kAddressLength = 500;

    explicit CPropertiesDialog(const DocumentProperties &properties, QWidget *parent = nullptr);

    DocumentProperties Properties() const;

    QLineEdit *EmployeeEdit() const { return m_employee; }
    QLineEdit *ManagerEdit() const { return m_manager; }
    QLineEdit *CompanyEdit() const { return m_company; }
    QPlainTextEdit *AddressEdit() const { return m_address; }
    QLineEdit *TemplateEdit() const { return m_template; }

private:
    void LimitAddress();

    DocumentProperties m_properties;
    QLineEdit *m_employee = nullptr;
    QLineEdit *m_manager = nullptr;
    QLineEdit *m_company = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QLineEdit *m_template = nullptr;
};
