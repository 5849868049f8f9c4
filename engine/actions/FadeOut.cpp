/*
 * Makes the fade and returns it autoreleased; FadeTo does the work.
 */
#include "engine/actions/FadeOut.h"

namespace eng {

FadeOut* FadeOut::create(double seconds) {
    auto* action = new FadeOut(seconds);
    action->autorelease();
    return action;
}

}  // namespace eng
