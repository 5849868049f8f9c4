/*
 * Hands recorded events over in file order, with next_ marking the first one not yet delivered, so
 * none is played twice.
 */
#include "runner/ReplayPlayer.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"

void ReplayPlayer::pollFrame(uint64_t frame, eng::Director& director, std::vector<eng::InputEvent>& events) {
    const eng::GLView* view = director.view();
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        eng::InputEvent e = events_[next_++].event;
        bool resized = view && height_ > 0 && view->frameSize() != eng::Size(width_, height_);
        if (resized && e.type != eng::InputEvent::Type::KeyRelease) {
            // Recorded height 480 and design height 320 give scale 1.5: y 120 from the top becomes
            // scene y 240 from the bottom.
            float scale = height_ / view->designResolution().height;
            eng::Vec2 scene{e.viewLocation.x / scale, (height_ - e.viewLocation.y) / scale};
            e.viewLocation = view->sceneToView(scene);
        }
        events.push_back(e);
    }
}
