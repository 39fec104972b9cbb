/*
 * Supplies one shared do-nothing observer, built on first use.
 */
#include "playback_observer.h"

PlaybackObserver& PlaybackObserver::None() {
    static PlaybackObserver none;
    return none;
}
