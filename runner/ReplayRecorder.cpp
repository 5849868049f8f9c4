/*
 * Writes a run's input as replay text, in the pixels of one fixed screen. open() has to come
 * first: it writes the header and keeps the screen size that record() converts later touches to. A
 * failed write ends the recording but not the run, and close() reports it.
 */
#include "runner/ReplayRecorder.h"

#include "engine/app/GLView.h"
#include "engine/base/Log.h"

bool ReplayRecorder::open(const std::string& path, const ReplayFile& header, const std::string& note,
                          std::string& error) {
    if (!out_.open(path)) {
        error = "cannot write the replay file '" + path + "' (" + out_.error() + ")";
        return false;
    }
    // Without a size in the header these stay 0, and toRecordedScreen() then returns points
    // unconverted.
    width_ = static_cast<float>(header.screenWidth.value_or(0));
    height_ = static_cast<float>(header.screenHeight.value_or(0));
    std::string head = "# skarnox replay: <frame> down|move|up|cancel <touch id> <x> <y> | <frame> key back\n" +
                       formatReplayHeader(header);
    if (!note.empty()) head += "# " + note + "\n";
    out_.write(head);
    if (out_.failed()) {
        error = "cannot write the replay file '" + path + "' (" + out_.error() + ")";
        out_.close();
        return false;
    }
    return true;
}

eng::Vec2 ReplayRecorder::toRecordedScreen(eng::Vec2 p, const eng::GLView& view) const {
    eng::Size frame = view.frameSize();
    if ((frame.width == width_ && frame.height == height_) || height_ <= 0) return p;
    eng::Vec2 scene = view.viewToScene(p);
    // The reverse of the conversion in ReplayPlayer: at height 480 and design height 320, scene y
    // 240 becomes 480 - 240 * 1.5 = 120 from the top.
    float scale = height_ / view.designResolution().height;
    return {scene.x * scale, height_ - scene.y * scale};
}

void ReplayRecorder::record(uint64_t frame, const std::vector<eng::InputEvent>& events, const eng::GLView* view) {
    // After a failed write this returns early, which keeps the log line below from repeating each
    // frame.
    if (events.empty() || out_.failed() || !out_.isOpen()) return;
    std::string lines;
    for (const eng::InputEvent& e : events) {
        ReplayEvent line{frame, e};
        if (view && e.type != eng::InputEvent::Type::KeyRelease)
            line.event.viewLocation = toRecordedScreen(e.viewLocation, *view);
        lines += formatReplayEvent(line) + '\n';
    }
    out_.write(lines);
    if (out_.failed()) {
        // Once: the run goes on, only the recording stops; the run's end reports it.
        ENG_LOG("cannot write the replay file '%s'; recording stops", out_.path().c_str());
    }
}

bool ReplayRecorder::close(std::string& error) {
    // A run that records nothing still calls this at shutdown; that counts as success.
    if (!out_.isOpen()) return true;
    if (out_.close()) return true;
    error = "cannot write the replay file '" + out_.path() + "' (" + out_.error() + ")";
    return false;
}
