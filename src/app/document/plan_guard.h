#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>

class IPrompts;

// How the document's parts run a store call: a thrown error is shown through the prompts and the
// call gives a neutral result. One instance is shared by the life cycle, the edits and the reads,
// so the prompts are set in one place.
class PlanGuard
{
public:
    void SetPrompts(IPrompts *prompts) { m_prompts = prompts; }
    IPrompts *Prompts() const { return m_prompts; }

    // Runs one store call; a thrown error is shown and gives false.
    template <typename F> bool Run(F &&call)
    {
        try {
            call();
            return true;
        } catch (const std::exception &error) {
            ShowError(error);
            return false;
        }
    }
    void ShowError(const std::exception &error) const;

    // The text shown for a failed operation.
    static QString ErrorText(const std::exception &error);

private:
    IPrompts *m_prompts = nullptr;
};
