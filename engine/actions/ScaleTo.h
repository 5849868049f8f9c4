/*
 * Declares an interval action that holds fixed target scales for both axes and reads its starting
 * scales anew at each start.
 */
#pragma once
#include "engine/actions/IntervalAction.h"

namespace eng {

class ScaleTo : public IntervalAction {
public:
    [[nodiscard]] static ScaleTo* create(double seconds, float scale);
    [[nodiscard]] static ScaleTo* create(double seconds, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(double progress) override;

private:
    ScaleTo(double seconds, float sx, float sy) : IntervalAction(seconds), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

}  // namespace eng
