#pragma once

#include "app/notify/observer.h"

// Common base of the views that sit in the frame's central area and in the daily plan pane. It adds
// nothing but a common type, so code can tell a plan view from the other observers.
class DView : public IObserver
{
public:
    ~DView() override = default;
};
