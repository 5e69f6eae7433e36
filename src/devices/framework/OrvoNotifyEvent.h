#pragma once
// Change notifications between the radio building blocks and the windows. The sender is the
// object whose state changed; an unbound event is an empty function and raises nothing.

#include <functional>

class TOrvoComponent
{
public:
    virtual ~TOrvoComponent() = default;
};

using TNotifyEvent = std::function<void(TOrvoComponent* Sender)>;
