#pragma once

class ObserverRegistry;

// What the plan document needs from the window that shows it, and nothing more: the document runs
// without a main window (tests, the self-test), and the window implements this.
class IDocumentFrame
{
public:
    virtual ~IDocumentFrame() = default;

    // The registry the frame routes view commands through; null while there is none.
    virtual void SetRegistry(ObserverRegistry *registry) = 0;
    // Re-applies the window title after the document's title or modified flag changed.
    virtual void UpdateTitle() = 0;
};
