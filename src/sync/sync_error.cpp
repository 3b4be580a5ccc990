/*
 * Maps each kind of sync failure to the code its ZenError base carries and to a lowercase word for
 * output.
 */
#include "sync/sync_error.h"

namespace {

// Several kinds share one code, so the kind cannot be recovered from it: Auth and Insecure both
// give AccessDenied. Code that must tell them apart needs the SyncError itself.
uint32_t CodeOf(SyncError::Kind kind)
{
    switch (kind) {
    case SyncError::Kind::Auth:
    case SyncError::Kind::Insecure:
        return ZenCode::AccessDenied;
    case SyncError::Kind::Refused:
    case SyncError::Kind::Conflict:
        return ZenCode::SharingViolation;
    case SyncError::Kind::Network:
    case SyncError::Kind::Server:
        break;
    }
    return ZenCode::Fail;
}

} // namespace

SyncError::SyncError(Kind kind, const QString &description) : ZenError(CodeOf(kind), description), m_kind(kind) {}

QString SyncError::kindName() const
{
    switch (m_kind) {
    case Kind::Auth:
        return QStringLiteral("auth");
    case Kind::Network:
        return QStringLiteral("network");
    case Kind::Server:
        return QStringLiteral("server");
    case Kind::Refused:
        return QStringLiteral("refused");
    case Kind::Insecure:
        return QStringLiteral("insecure");
    case Kind::Conflict:
        return QStringLiteral("conflict");
    }
    return QStringLiteral("server");
}
