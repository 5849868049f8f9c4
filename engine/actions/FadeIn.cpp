/*
 * Makes the fade and returns it autoreleased; FadeTo does the work.
 */
#include "engine/actions/FadeIn.h"

namespace eng {

FadeIn* FadeIn::create(double seconds) {
    auto* action = new FadeIn(seconds);
    action->autorelease();
    return action;
}

}  // namespace eng
