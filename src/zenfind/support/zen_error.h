#pragma once

#include "zenfind/zenfind_export.h"

#include <QString>
#include <cstdint>
#include <exception>

// Well-known result codes of the plan layers. The values are the ones the plan file's earlier
// readers and the error texts rely on, so they stay as they are.
namespace ZenCode {
constexpr uint32_t Fail = 0x80004005;         // unspecified failure
constexpr uint32_t Pointer = 0x80004003;      // a node that is needed is missing
constexpr uint32_t InvalidArg = 0x80070057;   // an argument that cannot be used
constexpr uint32_t FileNotFound = 0x80070002; // a file that cannot be found or read
constexpr uint32_t OutOfMemory = 0x8007000E;
constexpr uint32_t AccessDenied = 0x80070005;
constexpr uint32_t Unexpected = 0x8000FFFF;
constexpr uint32_t TypeMismatch = 0x80020005;     // text that does not convert to the wanted type
constexpr uint32_t DiskFull = 0x80070070;         // the file system has no room for the new bytes
constexpr uint32_t SharingViolation = 0x80070020; // another program holds the plan's lock
constexpr uint32_t Abort = 0x80004004;            // the user cancelled a long operation
} // namespace ZenCode

// The one error type that crosses every layer and both deliverables: a result code and a
// description a person can act on. Thrown by the data, XML and transformation layers; caught by the
// document, the command handlers and the command-line front end.
class ZENFIND_EXPORT ZenError : public std::exception
{
public:
    explicit ZenError(uint32_t code, QString description = QString());
    ~ZenError() override;

    uint32_t code() const { return m_code; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override;

    // The description when there is one, else the text for the code (see MessageForCode).
    QString message() const;

    // The text shown for a code without a description: known system texts, "IDispatch error #%d"
    // for interface codes, otherwise "Unknown error 0x%0lX".
    static QString MessageForCode(uint32_t code);

private:
    uint32_t m_code;
    QString m_description;
    QByteArray m_what;
};
