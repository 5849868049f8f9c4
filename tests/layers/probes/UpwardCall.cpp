// Compiled as part of engine/base, then linked with the base alone: a call up to the director,
// declared by hand so that no include gives it away.
namespace eng {
class Director {
public:
    static Director& instance();
};
}  // namespace eng

void probeUpwardCall() { static_cast<void>(&eng::Director::instance()); }
