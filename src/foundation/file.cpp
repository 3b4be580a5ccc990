/*
 * Reads and writes whole text files through a QFile that sits on a descriptor opened with POSIX
 * flags, which lets each disposition map directly to O_CREAT, O_EXCL and O_TRUNC. Open must
 * succeed before the member functions for reading or writing are used; they start from position 0,
 * so they can be called repeatedly. The static shortcuts build a temporary File whose destructor
 * closes it, also when an exception passes through. A failed system open throws with a code made
 * from errno, while later failures go through Fail, which takes its text from the QFile.
 */
#include "foundation/file.h"

#include "zenfind/support/zen_error.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The system error as the result code the error texts know (the 0x8007xxxx family).
uint32_t CodeForErrno(int err)
{
    switch (err) {
    case ENOENT:
        return ZenCode::FileNotFound;
    case ENOTDIR:
        return 0x80070003; // path not found
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ZenCode::AccessDenied;
    case EEXIST:
        return 0x80070050; // file exists
    case ENOSPC:
        return 0x80070070; // disk full
    case ENOMEM:
        return ZenCode::OutOfMemory;
    // Errors without a code of their own share the general one; the system's wording still reaches
    // the user through the message built in Open.
    default:
        return ZenCode::Fail;
    }
}

} // namespace

void File::Open(const QString &path, Access access, Disposition disposition)
{
    // Lets one object be reused. The earlier file is closed even if the new open then fails, which
    // leaves the object closed.
    Close();
    // O_CLOEXEC keeps the descriptor from being inherited by programs this process starts.
    int flags = O_CLOEXEC;
    const bool writing = (access & Write) != 0;
    flags |= writing ? ((access & Read) ? O_RDWR : O_WRONLY) : O_RDONLY;
    switch (disposition) {
    case Disposition::CreateNew:
        flags |= O_CREAT | O_EXCL;
        break;
    case Disposition::CreateAlways:
        flags |= O_CREAT | O_TRUNC;
        break;
    case Disposition::OpenExisting:
        break;
    case Disposition::OpenAlways:
        flags |= O_CREAT;
        break;
    case Disposition::TruncateExisting:
        flags |= O_TRUNC;
        break;
    }
    // Emptying needs write access on the descriptor.
    if ((flags & O_TRUNC) && !writing)
        flags = (flags & ~O_ACCMODE) | O_RDWR;

    const QByteArray native = QFile::encodeName(path);
    // An empty path never reaches the system and is reported as a file not found. The 0666 is
    // narrowed by the process's umask when a file is created.
    const int fd = path.isEmpty() ? -1 : ::open(native.constData(), flags, 0666);
    if (fd < 0) {
        const int err = path.isEmpty() ? ENOENT : errno;
        throw ZenError(
            CodeForErrno(err),
            QStringLiteral("Cannot open the file \"%1\": %2").arg(path, QString::fromLocal8Bit(std::strerror(err))));
    }
    // Taken from the final flags rather than from access, because emptying may have widened them:
    // Read with TruncateExisting ends up as ReadWrite.
    QIODevice::OpenMode mode;
    if ((flags & O_ACCMODE) == O_RDONLY)
        mode = QIODevice::ReadOnly;
    else if ((flags & O_ACCMODE) == O_WRONLY)
        mode = QIODevice::WriteOnly;
    else
        mode = QIODevice::ReadWrite;
    // A bare descriptor carries no path, so the name is set here for Path() and the error texts.
    // AutoCloseHandle then hands the descriptor to m_file, and closing m_file closes it too.
    m_file.setFileName(path);
    if (!m_file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Fail(QStringLiteral("open"));
    }
}

void File::Close()
{
    if (m_file.isOpen())
        m_file.close();
}

DateValue File::LastWriteTime() const
{
    if (!m_file.isOpen())
        return DateValue::invalid();
    // The calendar fields are taken in UTC, so the result is not on the local time scale of Now().
    // Milliseconds are dropped.
    const QDateTime utc = m_file.fileTime(QFileDevice::FileModificationTime).toUTC();
    if (!utc.isValid())
        return DateValue::invalid();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return MakeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QString File::ReadAllText(bool *isUtf16)
{
    if (!m_file.isOpen() || !m_file.seek(0))
        Fail(QStringLiteral("read"));
    const QByteArray data = m_file.readAll();
    // readAll returns whatever it got before an error, so only this test tells a broken read from
    // a short file.
    if (m_file.error() != QFileDevice::NoError)
        Fail(QStringLiteral("read"));
    return DecodeText(data, isUtf16);
}

void File::WriteText(const QString &text)
{
    if (!m_file.isOpen() || !m_file.seek(0))
        Fail(QStringLiteral("write"));
    // The encoder is not asked to write a byte order mark, so the two bytes are put in front by
    // hand.
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
    QByteArray bytes("\xFF\xFE", 2);
    bytes += encoder.encode(text);
    // Flushing here brings a full disk to light as an exception instead of losing it in the
    // destructor, and makes the size below the real one. Writing "ab" gives 2 + 4 = 6 bytes; a
    // file of 100 bytes is then cut to 6.
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        Fail(QStringLiteral("write"));
    // Whatever was longer before must not trail behind the new text.
    if (m_file.size() > bytes.size() && !m_file.resize(bytes.size()))
        Fail(QStringLiteral("write"));
}

QString File::ReadAllText(const QString &path, bool *isUtf16)
{
    File file(path, Read, Disposition::OpenExisting);
    return file.ReadAllText(isUtf16);
}

void File::WriteText(const QString &path, const QString &text)
{
    // Opening already empties the file, so a write that fails afterwards does not leave the old
    // content.
    File file(path, Write, Disposition::CreateAlways);
    file.WriteText(text);
}

QString File::DecodeText(const QByteArray &data, bool *isUtf16)
{
    auto decode = [&](QStringConverter::Encoding encoding, int skip, bool utf16) {
        if (isUtf16)
            *isUtf16 = utf16;
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return QString(decoder.decode(QByteArrayView(data).sliced(skip)));
    };
    // A file holding only the byte order mark is an empty UTF-16 text, as WriteText("") leaves it.
    if (data.startsWith("\xFF\xFE"))
        return decode(QStringConverter::Utf16LE, 2, true);
    if (data.startsWith("\xFE\xFF"))
        return decode(QStringConverter::Utf16BE, 2, true);
    // UTF-8 has its mark skipped as well but reports false, since the flag stands for UTF-16 only.
    if (data.startsWith("\xEF\xBB\xBF"))
        return decode(QStringConverter::Utf8, 3, false);
    if (isUtf16)
        *isUtf16 = false;
    QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless);
    // Assigning to a QString is what runs the decoder, so hasError can only be asked afterwards.
    // One invalid byte makes the whole content be read again as Latin-1, not just that byte.
    QString text = decoder.decode(data);
    if (decoder.hasError())
        return QString::fromLatin1(data);
    return text;
}

void File::Fail(const QString &what) const
{
    throw ZenError(m_file.error() == QFileDevice::ResizeError || m_file.error() == QFileDevice::WriteError
                       ? 0x8007001D /* write fault */
                       : ZenCode::Fail,
                   QStringLiteral("Cannot %1 the file \"%2\": %3").arg(what, m_file.fileName(), m_file.errorString()));
}
