// Recording and playing back: what is written reads back as the same events at the same frames.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/app/GLView.h"
#include "runner/ReplayPlayer.h"
#include "runner/ReplayRecorder.h"
#include "support/Harness.h"

namespace {

using Type = eng::InputEvent::Type;

// The place is in pixels of a view with its origin at the top left, not in scene units.
eng::InputEvent touch(Type type, int id, float x, float y) {
    eng::InputEvent e;
    e.type = type;
    e.touchId = id;
    e.viewLocation = {x, y};
    return e;
}

// Records four frames, one of them empty and one after a resize, then reads the file back through
// parseReplay. What counts is what a later run would see, so apart from the note the text itself
// is not compared.
TEST(ReplayRecorder, WritesTheHeaderAndEachFramesEventsInTheRecordedScreensPixels) {
    sktest::Harness h(800, 480);
    std::string path = h.tempDir().file("run.replay");
    ReplayFile header;
    header.seed = 99;
    header.screenWidth = 800;
    header.screenHeight = 480;
    header.build = "abc123";
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path, header, "recorded with --level 3", error)) << error;
    eng::GLView* view = h.director().view();
    recorder.record(3, {touch(Type::TouchDown, 0, 10, 20), touch(Type::TouchMove, 0, 11.5f, 20)}, view);
    // A frame without events leaves no line behind: the total below is 2 + 0 + 1 + 1 = 4.
    recorder.record(4, {}, view);
    eng::InputEvent back;
    back.type = Type::KeyRelease;
    recorder.record(5, {back}, view);
    // Twice the size: the same design point is written where it was on the recorded screen.
    view->setFrameSize(1600, 960);
    // The view is now twice the recorded 800x480 each way, so pixel (200, 100) has to be written
    // as (100, 50).
    recorder.record(9, {touch(Type::TouchUp, 0, 200, 100)}, view);

    // The recorder is still open here, so each recorded frame must already be in the file and not
    // wait for the recorder to be destroyed.
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The free text given to open stands as a comment right after the last header, where the
    // parser skips it.
    EXPECT_NE(text.find("\nbuild abc123\n# recorded with --level 3\n"), std::string::npos) << text;
    ReplayFile r;
    ASSERT_TRUE(parseReplay(text, r, error)) << error << "\n" << text;
    EXPECT_EQ(r.seed, 99u);
    EXPECT_EQ(r.screenWidth, 800);
    EXPECT_EQ(r.screenHeight, 480);
    EXPECT_EQ(r.build, "abc123");
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_EQ(r.events[0].frame, 3u);
    EXPECT_EQ(r.events[1].frame, 3u);
    EXPECT_EQ(r.events[1].event.viewLocation, eng::Vec2(11.5f, 20));
    EXPECT_EQ(r.events[2].frame, 5u);
    EXPECT_EQ(r.events[2].event.type, Type::KeyRelease);
    EXPECT_EQ(r.events[3].frame, 9u);
    EXPECT_EQ(r.events[3].event.viewLocation, eng::Vec2(100, 50));
}

TEST(ReplayRecorder, AFileThatCannotBeWrittenIsAnError) {
    sktest::Harness h(800, 480);
    ReplayRecorder recorder;
    std::string error;
    // The folders on the way do not exist and open does not make them, so it fails and says why.
    EXPECT_FALSE(recorder.open(h.tempDir().file("no/such/folder/run.replay"), ReplayFile{}, "", error));
    EXPECT_NE(error.find("cannot write the replay file"), std::string::npos);
}

TEST(ReplayPlayer, HandsEachEventOverInTheFrameItWasRecordedIn) {
    std::vector<ReplayEvent> events = {
        {2, touch(Type::TouchDown, 1, 0, 0)}, {2, touch(Type::TouchMove, 1, 5, 0)}, {4, touch(Type::TouchUp, 1, 5, 0)}};
    ReplayPlayer player(events, 800, 480);
    EXPECT_EQ(player.lastFrame(), 4u);
    sktest::Harness h(800, 480);
    eng::Director& director = h.director();
    std::vector<size_t> perFrame;
    for (uint64_t frame = 1; frame <= 5; ++frame) {
        // A fresh list each time, so its size counts the events of this frame alone.
        std::vector<eng::InputEvent> got;
        player.pollFrame(frame, director, got);
        perFrame.push_back(got.size());
        if (frame == 2) {
            ASSERT_EQ(got.size(), 2u);
            EXPECT_EQ(got[1].type, Type::TouchMove);
        }
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{0, 2, 0, 1, 0}));
    // Frames count from 1, so 0 says that there is nothing to play.
    EXPECT_EQ(ReplayPlayer({}, 800, 480).lastFrame(), 0u);
}

TEST(ReplayPlayer, OnAViewOfAnotherSizeTouchesLandOnTheSameDesignPoint) {
    sktest::Harness h(1920, 1080);
    eng::InputEvent back;
    back.type = Type::KeyRelease;
    // Recorded at 800x480, where pixel (400, 240) is scene point (400, 240). On this view 480
    // units fill 1080 pixels, a scale of 2.25, so the player has to hand out a pixel near (900,
    // 540). The last touch, (0, 480), is the bottom left corner.
    ReplayPlayer player({{1, touch(Type::TouchDown, 0, 400, 240)}, {1, back}, {1, touch(Type::TouchUp, 0, 0, 480)}},
                        800, 480);
    std::vector<eng::InputEvent> got;
    player.pollFrame(1, h.director(), got);
    ASSERT_EQ(got.size(), 3u);
    eng::GLView* view = h.director().view();
    EXPECT_EQ(view->viewToScene(got[0].viewLocation), eng::Vec2(400, 240));
    // The key has no place to convert and keeps its turn between the two touches.
    EXPECT_EQ(got[1].type, Type::KeyRelease);
    EXPECT_EQ(view->viewToScene(got[2].viewLocation), eng::Vec2(0, 0));
}

}  // namespace
