// The scroll state and scroll requests a skinned list scroll bar works with.
// CSkinListCtrl implements it; tests drive the bars with a stand-in list.
// User-interface thread only.
#pragma once

#include <Qt>

// The list's own scroll requests; "back" is left or up, "forward" right or down.
enum class ScrollRequest { LineBack = 0, LineForward = 1, PageBack = 2, PageForward = 3 };

class ScrollableList {
public:
    virtual ~ScrollableList() = default;

    // Current scroll position; 0 .. ScrollLimit. Horizontal in pixels, vertical in rows.
    virtual int ScrollPos(Qt::Orientation orientation) const = 0;
    // Largest scroll position; 0 when the list cannot scroll that way.
    virtual int ScrollLimit(Qt::Orientation orientation) const = 0;
    virtual void Scroll(Qt::Orientation orientation, ScrollRequest request) = 0;
    // Scrolls by a distance in the units of ScrollPos; the list clamps the result.
    virtual void ScrollBy(Qt::Orientation orientation, int distance) = 0;
};
