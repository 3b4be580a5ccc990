/*
 * Holds five independent texts as one copyable value. Setters store what they are given without
 * checking or trimming it, and getters return references that stay valid only while the object
 * lives.
 */
#pragma once

#include <QString>

// The document properties of a plan (PROPERTIES): who keeps it, for whom, and its title and address.
class DocumentProperties
{
public:
    DocumentProperties() = default;
    virtual ~DocumentProperties() = default;
    DocumentProperties(const DocumentProperties &) = default;
    DocumentProperties &operator=(const DocumentProperties &) = default;

    const QString &author() const { return m_author; }
    void setAuthor(const QString &v) { m_author = v; }
    const QString &company() const { return m_company; }
    void setCompany(const QString &v) { m_company = v; }
    const QString &manager() const { return m_manager; }
    void setManager(const QString &v) { m_manager = v; }
    const QString &title() const { return m_title; }
    void setTitle(const QString &v) { m_title = v; }
    const QString &address() const { return m_address; }
    void setAddress(const QString &v) { m_address = v; }

    // A field added to the class must be compared here too, or two objects that differ only in it
    // count as equal. A null QString equals an empty one.
    bool operator==(const DocumentProperties &o) const
    {
        return m_author == o.m_author && m_company == o.m_company && m_manager == o.m_manager && m_title == o.m_title &&
               m_address == o.m_address;
    }

private:
    QString m_author;
    QString m_company;
    QString m_manager;
    QString m_title;
    QString m_address;
};
