#pragma once

#include "foundation/date_value.h"

#include <QFile>
#include <QString>

// One open file for whole-file text: read with byte-order-mark detection, written as UTF-16LE with
// its byte order mark (the form report templates and outputs use). Failures raise ZenError with the
// system's error as a result code and the path in the description.
class File
{
public:
    enum Access { Read = 1, Write = 2, ReadWrite = Read | Write };
    enum class Disposition {
        CreateNew,        // fails when the file exists
        CreateAlways,     // creates, or empties an existing file
        OpenExisting,     // fails when the file does not exist
        OpenAlways,       // opens, creating the file when missing
        TruncateExisting, // opens and empties; fails when the file does not exist
    };

    File() = default;
    File(const QString &path, Access access, Disposition disposition) { Open(path, access, disposition); }
    ~File() { Close(); }
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    // Other processes are never locked out: the file system has no share modes to ask for.
    void Open(const QString &path, Access access, Disposition disposition);
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }
    QString Path() const { return m_file.fileName(); }

    // The last-write time as the file system keeps it (UTC), as a date value.
    DateValue LastWriteTime() const;

    // The whole content. FF FE starts UTF-16LE text (and FE FF UTF-16BE, EF BB BF UTF-8); anything
    // else is 8-bit text in the system's encoding, bytes that are not valid there being taken as
    // Latin-1 so no character is lost. isUtf16 tells whether the text was UTF-16.
    QString ReadAllText(bool *isUtf16 = nullptr);
    // Replaces the content with the byte order mark FF FE and the text as UTF-16LE.
    void WriteText(const QString &text);

    // Whole-file shortcuts: open, read or write, close.
    static QString ReadAllText(const QString &path, bool *isUtf16 = nullptr);
    static void WriteText(const QString &path, const QString &text);

    // Decodes file content by the rules of ReadAllText.
    static QString DecodeText(const QByteArray &data, bool *isUtf16 = nullptr);

private:
    [[noreturn]] void Fail(const QString &what) const;

    QFile m_file;
};
