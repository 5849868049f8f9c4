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
// Refusals are for callers' mistakes only; bad files and missing content are reported by the code
// that reads them and never stop a debug build.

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

#define ENG_REQUIRE(condition, what)                                               \
    do {                                                                           \
        if (!(condition)) {                                                        \
            ::eng::Precondition::refuse((what), __func__, __FILE__, __LINE__);     \
            return;                                                                \
        }                                                                          \
    } while (0)

#define ENG_REQUIRE_OR(condition, result, what)                                    \
    do {                                                                           \
        if (!(condition)) {                                                        \
            ::eng::Precondition::refuse((what), __func__, __FILE__, __LINE__);     \
            return (result);                                                       \
        }                                                                          \
    } while (0)
