// Test-only native entry points for the Java bridge test; never part of the game library.
// Declared without jni.h: the env and class pointers arrive opaque and jint is int.
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "game/platform/AdmobHelper.h"

namespace {

int g_engineLines = 0;

}  // namespace

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

// Runs one of the six bridge operations `times` times in a row, in one native frame.
PROBE_EXPORT void Java_org_skarnox_jnitest_BridgeProbe_call(void*, void*, int operation, int times) {
    void (*const operations[])() = {AdmobHelper::loadAd,      AdmobHelper::showAd,      AdmobHelper::showFacebook,
                                    AdmobHelper::showTwister, AdmobHelper::showRateApp, AdmobHelper::showMoreApps};
    if (operation < 0 || operation >= 6) return;
    for (int i = 0; i < times; ++i) operations[operation]();
}

// The same from a thread the VM has never seen: the engine attaches it, and detaches it as it ends.
PROBE_EXPORT void Java_org_skarnox_jnitest_BridgeProbe_callFromNativeThread(void* env, void* cls, int operation,
                                                                            int times) {
    std::thread worker([=] { Java_org_skarnox_jnitest_BridgeProbe_call(env, cls, operation, times); });
    worker.join();
}

// Counts the engine's log lines instead of echoing them, so a long run of failed lookups stays quiet.
PROBE_EXPORT void Java_org_skarnox_jnitest_BridgeProbe_captureEngineLog(void*, void*) {
    eng::Log::setEchoToStderr(false);
    eng::Log::addSink([](const std::string&) { ++g_engineLines; });
}

PROBE_EXPORT int Java_org_skarnox_jnitest_BridgeProbe_engineLogLines(void*, void*) { return g_engineLines; }
