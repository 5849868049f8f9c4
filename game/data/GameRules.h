#pragma once
// The rules of level play that more than one place needs to know: the play layer applies them, the
// actors keep their own timers by them, and the autoplay bot plans by them. Distances are in map
// pixels, times in seconds; a radius is measured from the marine's position to the bounding box of
// what it reaches.
#include <cstddef>

namespace GameRules {

// The play layer's two timers: the marine step and the frame update.
constexpr double kMarineStepSeconds = 0.01;
constexpr double kFrameUpdateSeconds = 0.02;

// The marine moves by the move stick's velocity times this, every marine step.
constexpr float kMarineSpeed = 1.2f;
// Its health at the start of every level, with no health upgrade bought.
constexpr int kMarineHealth = 250;
// Health upgrades from the shop: the profile's rate runs from 1 (none bought) to kMaxHealthRate,
// and each step above 1 gives the marine kHealthPerRate more health at the start of a level.
constexpr int kMaxHealthRate = 16;
constexpr int kHealthPerRate = 20;
// The marine's health at a stored rate; one out of range counts as the nearest one in range.
constexpr int marineHealthAt(int rate) {
    const int steps = (rate < 1 ? 1 : rate > kMaxHealthRate ? kMaxHealthRate : rate) - 1;
    return kMarineHealth + steps * kHealthPerRate;
}
// Its bullets hurt by the marine's power (the marine table) times kMarineDamageTimes over
// kMarineDamageOver, in whole points rounded down.
constexpr int kMarineDamageTimes = 3;
constexpr int kMarineDamageOver = 2;

// An alien within this radius of the marine creeps toward it, a step of kAlienCreep a frame update.
constexpr float kAlienWakeRadius = 230;
constexpr float kAlienCreep = 2;
// Within this one it shoots, or, if it does not shoot, lunges kAlienLunge creeps further.
constexpr float kAlienActRadius = 160;
constexpr float kAlienLunge = 5;

// An alien hole within this radius of the marine spawns its waves, one every kHoleSpawnSeconds.
constexpr float kHoleWakeRadius = 250;
constexpr double kHoleSpawnSeconds = 8.0;
// Most aliens alive at once, from the map and the holes together: fifty times a level's worth,
// and few enough that a heap of them all in one place still leaves the physics a frame's time.
constexpr size_t kMaxLiveAliens = 256;
// What a hole's map properties may ask for; the content's holes stay far inside. A value outside is
// taken as the nearest end, with a log line: no health that overflows when hit, no wave larger than
// a level may hold, no spawn point so far out that its pixels leave the int range.
constexpr int kMaxHoleHeath = 100000;
constexpr int kMaxHoleWaves = 1000;
constexpr int kMaxWaveAliens = static_cast<int>(kMaxLiveAliens);
constexpr int kMinHoleRadius = 10;
constexpr int kMaxHoleRadius = 4000;
// Alien kinds are 0 to kAlienKinds - 1.
constexpr int kAlienKinds = 10;

// A marine bullet starts this far ahead of the marine and flies kBulletFlight in kBulletSeconds.
constexpr float kBulletAhead = 30;
constexpr float kBulletFlight = 300;
constexpr double kBulletSeconds = 0.2;

// A gift is picked up when its bounding box meets this radius around the marine.
constexpr float kGiftPickUpRadius = 20;
// What the gifts give: gold, coins, health, and bullets (an unowned gun comes with as many).
constexpr int kGoldGift = 50;
constexpr int kCoinGift = 10;
constexpr int kHealthGift = 100;
constexpr int kAmmoGift = 100;
// What a box of the map's own coins may be worth (its "gold" property); a value outside is taken
// as the nearest end, with a log line, as the holes' numbers are.
constexpr int kMinBoxGold = 1;
constexpr int kMaxBoxGold = 10000;
// Which gift comes. A killed alien leaves one when a draw from 0 to kAlienGiftDrawTop comes up 1
// (one in eleven). A broken VIP box gives health, while the marine is hurt, when a draw from 1 to
// kVipDrawTop is at most kVipHealthDraws, and otherwise bullets for one of the kAmmoGiftGuns guns
// that take them. Any other gift is gold one time in kGoldGiftOneIn, coins the others.
constexpr int kAlienGiftDrawTop = 10;
constexpr int kVipDrawTop = 10;
constexpr int kVipHealthDraws = 6;
constexpr int kAmmoGiftGuns = 4;
constexpr int kGoldGiftOneIn = 10;

// A level completed within these many seconds rates higher; each rating point pays this much gold.
constexpr int kFastLevelSeconds = 119;
constexpr int kSlowLevelSeconds = 179;
constexpr int kGoldPerRatingPoint = 50;
// The rating by time (within kFastLevelSeconds, within kSlowLevelSeconds, later), for a marine
// that ends with more than half of its health and for one that does not.
struct LevelRating {
    int healthy, hurt;
};
constexpr LevelRating kFastRating{5, 4};
constexpr LevelRating kSlowRating{3, 2};
constexpr LevelRating kLateRating{3, 1};

}  // namespace GameRules
