#pragma once
// A copy of a Qt container that another thread keeps appending to, for a test to read. Take it
// under the lock that guards the container: the copy then gets its own buffer there and then,
// so the two threads never share one. Qt decides whether a buffer is shared with a relaxed read
// of its reference count, which orders nothing between threads, so a buffer shared across them
// could be moved from by the appending thread while the reading thread still copies out of it.

template <class TContainer> TContainer DetachedCopy(const TContainer& container)
{
    TContainer copy = container;
    copy.detach();
    return copy;
}
