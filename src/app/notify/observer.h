#pragma once

class ObserverRegistry;

// Every pane that shows a slice of the plan listens through this one operation. The hint says what
// changed (see hints.h); the observer decides from it whether to rebuild, reselect, redraw or ignore.
class IObserver
{
public:
    virtual ~IObserver() = default;
    virtual void update(ObserverRegistry *registry, int hint) = 0;
};
