#pragma once
// Preconditions that speak. A call that breaks its function's contract (a null child, a body added
// while its world steps, a second step inside a step) is refused: the function returns without its
// effect, the engine log gets one line saying what was refused and where, and a debug build stops
// there so the mistake is found where it was made:
//     void Node::addChild(Node* child, int z) {
//         ENG_REQUIRE(child, "adding a null child");
//     ...
//     static Follow* create(Node* followed) {
//         ENG_REQUIRE_OR(followed, nullptr, "following a null node");
// The line reads "REFUSED adding a null child in addChild (engine/nodes/Node.cpp:89)".
//
// The one rule for what a call does with an argument that is missing or not there:
// - Refused: a null node, scene, body or listener where the call needs one (a child to add, a node
//   to follow or run on, a scene to show), changing what is not there (reordering a node that is not
//   a child, popping an empty stack), and calls made at the wrong time (a body added during a step,
//   an action or listener already running or registered). These only come from code.
// - An empty result, silently: whatever is made from content that did not load. A missing frame,
//   texture, font or animation is null, and so is what a factory makes of it (Animate, Repeat and
//   RepeatForever of null, a Label without its font, a Button without its picture); running a null
//   action does nothing; a Sequence or Spawn plays the members it has. The loader has already logged
//   the missing file or name once, and bad content never stops a debug build.
// - Passes through, silently: taking away what is already gone. Removing a node that is not a child
//   (or by a name or tag nobody has), stopping an action nothing runs: clean-up need not look first.
// Lookups by name or tag answer null when nothing matches; that is an answer, not a refusal.
// Test programs make refusals fatal in every build type, so an unexpected one fails its test.

namespace eng {

class Precondition {
public:
    // Logs the refusal and, when refusals are fatal, aborts.
    static void refuse(const char* what, const char* function, const char* file, int line);
    // Fatal from the start in builds without NDEBUG; never in the others.
    static bool isFatal();
    static void setFatal(bool fatal);
};

// While one lives, refusals are logged but not fatal: for code that provokes them on purpose, such
// as a test of what a refusal leaves behind. Scoped, so the earlier setting comes back.
class RefusalsExpected {
public:
    RefusalsExpected() : wasFatal_(Precondition::isFatal()) { Precondition::setFatal(false); }
    ~RefusalsExpected() { Precondition::setFatal(wasFatal_); }
    RefusalsExpected(const RefusalsExpected&) = delete;
    RefusalsExpected& operator=(const RefusalsExpected&) = delete;

private:
    bool wasFatal_;
};

}  // namespace eng

#define ENG_REQUIRE(condition, what)                                           \
    do {                                                                       \
        if (!(condition)) {                                                    \
            ::eng::Precondition::refuse((what), __func__, __FILE__, __LINE__); \
            return;                                                            \
        }                                                                      \
    } while (0)

#define ENG_REQUIRE_OR(condition, result, what)                                \
    do {                                                                       \
        if (!(condition)) {                                                    \
            ::eng::Precondition::refuse((what), __func__, __FILE__, __LINE__); \
            return (result);                                                   \
        }                                                                      \
    } while (0)
