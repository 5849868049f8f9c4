/*
 * Plays the level one poll at a time: a snapshot of the play scene goes to the planner, its orders
 * pass through the handicap if there is one, and the driver turns them into input events. A
 * result, the frame bound or timeOut() ends this, after which polls return at once. The exit code
 * and the report both look for a result first, then for giving up.
 */
#include "runner/autoplay/AutoplayBot.h"

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/app/ScreenMapping.h"
#include "game/app/PlaySticks.h"
#include "game/play/PlayScene.h"

AutoplayBot::AutoplayBot(std::optional<uint64_t> handicapSeed)
    : planner_(handicapSeed ? BotPlanner::Style::Human : BotPlanner::Style::Plain) {
    if (handicapSeed) handicap_.emplace(*handicapSeed);
}

void AutoplayBot::pollFrame(uint64_t frame, eng::Director& director, std::vector<eng::InputEvent>& events) {
    if (finished() || timedOutAfter_ || !director.view()) return;
    eng::ScreenMapping screen = eng::ScreenMapping::fromView(*director.view());
    PlaySticks::locate(director, screen);
    // The bound is 30 * 60 * 60 = 108000, so frame 108000 is still played and 108001 gives up.
    if (frame > kBoundFrames) {
        gaveUp_ = true;
        driver_.release(screen, events);
        return;
    }
    PlayScene* play = LevelSnapshot::playLayer(director);
    if (!play) {
        // Not an ending: the sticks are let go and the next poll looks for a scene again.
        driver_.release(screen, events);
        return;
    }
    LevelSnapshot level = LevelSnapshot::read(*play, memory_);
    level_ = level.level;
    if (level.result) {
        outcome_ = level.result;
        driver_.release(screen, events);
        return;
    }
    BotOrders orders = planner_.plan(level);
    if (handicap_) {
        // The reset must come before apply(), so that a new map's first orders meet a fresh
        // handicap.
        if (level.map != handicapMap_) handicap_->reset();
        handicapMap_ = level.map;
        orders = handicap_->apply(orders);
    }
    driver_.drive(orders.move, orders.aim, screen, events);
}

void AutoplayBot::timeOut(uint64_t frames) {
    // An outcome already reached stands.
    if (!finished()) timedOutAfter_ = frames;
}

int AutoplayBot::exitCode() const {
    if (outcome_) return outcome_->completed ? kCompleted : kLost;
    return gaveUp_ ? kGaveUp : kTimedOut;
}

std::string AutoplayBot::formatReport(int level, const LevelSnapshot::Result& r) {
    return "AUTOPLAY level " + std::to_string(level) + ": " + (r.completed ? "COMPLETED" : "LOST") + " rating " +
           std::to_string(r.rating) + " seconds " + std::to_string(r.seconds) + " kills " + std::to_string(r.kills) +
           " health " + std::to_string(r.health);
}

std::string AutoplayBot::report() const {
    if (outcome_) return formatReport(level_, *outcome_);
    if (gaveUp_)
        return "AUTOPLAY level " + std::to_string(level_) + ": TIMEOUT after " + std::to_string(kGameMinutes) +
               " game minutes";
    return "AUTOPLAY level " + std::to_string(level_) + ": TIMEOUT after " +
           std::to_string(timedOutAfter_.value_or(0)) + " frames";
}
