/*
 * Sets the target on start and clears it on stop, which is what isRunning tests.
 */
#include "engine/actions/Action.h"

namespace eng {

void Action::start(Node* target) { target_ = target; }
void Action::stop() { target_ = nullptr; }

}  // namespace eng
