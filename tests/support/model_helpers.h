#pragma once

// Small helpers the plan model's tests share.

#include "model/data_manager.h"
#include "zenfind/support/zen_error.h"

#include <QString>
#include <functional>

namespace ModelHelpers {

// Loads a plan fragment and sets the ID counters from it, as opening a file does.
inline void Load(DataManager &dm, const QString &xml)
{
    dm.LoadXml(xml);
    dm.InitCounters();
}

// The code of the ZenError that f throws; 0 when it throws none.
inline uint32_t ErrorCode(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ZenError &e) {
        return e.code();
    }
    return 0;
}

} // namespace ModelHelpers
