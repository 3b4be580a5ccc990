#pragma once

#include "zenfind/support/zen_error.h"

// Why a sync did not happen or stopped: what the person must do about it differs (type the password
// again, wait for the network, ask the server's keeper), so the kind travels with the message.
class SyncError : public ZenError
{
public:
    enum class Kind { Auth, Network, Server, Refused, Insecure, Conflict };

    SyncError(Kind kind, const QString &description);

    Kind kind() const { return m_kind; }
    // "auth", "network", "server", ... for scripts reading the command line's output.
    QString kindName() const;

private:
    Kind m_kind;
};
