#include "runner/ReplayRecorder.h"

#include "engine/app/GLView.h"
#include "engine/base/Log.h"

bool ReplayRecorder::open(const std::string& path, const ReplayFile& header, const std::string& note,
                          std::string& error) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the replay file '" + path + "'";
        return false;
    }
    path_ = path;
    width_ = static_cast<float>(header.screenWidth.value_or(0));
    height_ = static_cast<float>(header.screenHeight.value_or(0));
    out_ << "# skarnox replay: <frame> down|move|up|cancel <touch id> <x> <y> | <frame> key back\n"
         << formatReplayHeader(header);
    if (!note.empty()) out_ << "# " << note << "\n";
    out_.flush();
    return true;
}

eng::Vec2 ReplayRecorder::toRecordedScreen(eng::Vec2 p, const eng::GLView& view) const {
    eng::Size frame = view.frameSize();
    if ((frame.width == width_ && frame.height == height_) || height_ <= 0) return p;
    eng::Vec2 scene = view.viewToScene(p);
    float scale = height_ / view.designResolution().height;
    return {scene.x * scale, height_ - scene.y * scale};
}

void ReplayRecorder::record(uint64_t frame, const std::vector<eng::InputEvent>& events, const eng::GLView* view) {
    if (events.empty() || failed_ || !out_.is_open()) return;
    for (const eng::InputEvent& e : events) {
        ReplayEvent line{frame, e};
        if (view && e.type != eng::InputEvent::Type::KeyRelease)
            line.event.viewLocation = toRecordedScreen(e.viewLocation, *view);
        out_ << formatReplayEvent(line) << '\n';
    }
    out_.flush();
    if (!out_) {
        // Once: the run goes on, only the recording stops.
        failed_ = true;
        ENG_LOG("cannot write the replay file '%s'; recording stops", path_.c_str());
    }
}
