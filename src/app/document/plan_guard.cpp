/*
 * Turns a caught exception into the text shown to the user, trying the specific types before
 * falling back to what().
 */
#include "app/document/plan_guard.h"

#include "app/document/prompts.h"
#include "zenfind/support/zen_error.h"

#include <new>

QString PlanGuard::ErrorText(const std::exception &error)
{
    if (const auto *zen = dynamic_cast<const ZenError *>(&error))
        return zen->message();
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return ZenError::MessageForCode(ZenCode::OutOfMemory);
    return QString::fromLocal8Bit(error.what());
}

void PlanGuard::ShowError(const std::exception &error) const
{
    // Without prompts the error is dropped silently; Run() still returns false.
    if (m_prompts)
        m_prompts->ShowError(ErrorText(error));
}
