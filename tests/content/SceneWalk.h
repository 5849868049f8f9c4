#pragma once
// The game run headless from its start through every screen, as a player would tap through them:
// splash, main menu with its settings, the shop through each of its states, the level selection,
// every level, the pause dialog and both endings. Every log line is kept, and every text a label
// showed on the way with the font file it was shown in.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sktest {

class Harness;

struct SceneWalk {
    std::vector<std::string> log;
    std::map<std::string, std::set<std::string>> textsByFont;
    // Labels whose font is none of the game's font files.
    int unknownFontLabels = 0;
    int levelsPlayed = 0;
    // Every node the walk looked at, in order: its kind, name and size in design units (for a
    // label its text instead of its size). What a screen lays out and where a finger can hit it.
    std::vector<std::string> layout;

    // A label as the first level shows it, in scene units (y up): the top of its line box and the
    // scale it is drawn at, beside the top bar it sits on and the screen's top edge.
    struct Placed {
        std::string text;
        float lineTop = 0, scale = 0;
        float barTop = 0, barBottom = 0, screenTop = 0;
    };
    Placed ammo;

    // Walked once per test process at 800 x 480; the result is shared.
    static const SceneWalk& result();

    // Called at each screen the walk reaches, with a short name for it and the harness, which can
    // take the screenshot.
    using Shot = std::function<void(const std::string& screen, Harness& harness)>;
    // One walk on a screen of this size in pixels. Only the levels in `levels` are played after the
    // first (all of them when it is empty).
    // finePack false keeps the engine on the 1x pictures whatever the screen.
    static SceneWalk walk(int width, int height, const Shot& shot, const std::set<int>& levels = {},
                          bool finePack = true);
};

}  // namespace sktest
