/*
 * Turns a result code and an optional description into the text of an exception. The text is
 * worked out once, in the constructor, because what() must not throw and has to return a pointer
 * that stays valid as long as the exception does.
 */
#include "zenfind/support/zen_error.h"

// m_what is built from message(), which reads m_code and m_description, so those two must stay
// declared before it.
ZenError::ZenError(uint32_t code, QString description)
    : m_code(code), m_description(std::move(description)), m_what(message().toUtf8())
{
}

ZenError::~ZenError() = default;

const char *ZenError::what() const noexcept
{
    return m_what.constData();
}

QString ZenError::message() const
{
    return m_description.isEmpty() ? MessageForCode(m_code) : m_description;
}

QString ZenError::MessageForCode(uint32_t code)
{
    switch (code) {
    case ZenCode::Fail:
        return QStringLiteral("Unspecified error");
    case ZenCode::Pointer:
        return QStringLiteral("Invalid pointer");
    case ZenCode::InvalidArg:
        return QStringLiteral("The parameter is incorrect.");
    case ZenCode::FileNotFound:
        return QStringLiteral("The system cannot find the file specified.");
    case ZenCode::OutOfMemory:
        return QStringLiteral("Not enough storage is available to complete this operation.");
    case ZenCode::AccessDenied:
        return QStringLiteral("Access is denied.");
    case ZenCode::Unexpected:
        return QStringLiteral("Catastrophic failure");
    case ZenCode::TypeMismatch:
        return QStringLiteral("Type mismatch.");
    case ZenCode::DiskFull:
        return QStringLiteral("There is not enough space on the disk.");
    case ZenCode::SharingViolation:
        return QStringLiteral("The process cannot access the file because it is being used by another process.");
    case ZenCode::Abort:
        return QStringLiteral("Operation aborted");
    default:
        break;
    }
    // The offset is counted from 0x80040200: 0x80040201 gives "#1" and 0x8004FFFF gives "#65023",
    // while 0x80040200 itself falls through to "Unknown error 0x80040200".
    if (code >= 0x80040201u && code <= 0x8004FFFFu)
        return QStringLiteral("IDispatch error #%1").arg(code - 0x80040200u);
    return QStringLiteral("Unknown error 0x") + QString::number(code, 16).toUpper();
}
