// Test-only native entry points for the start-up hook test; never part of the game library.
#include <jni.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/platform/PlatformLog.h"

namespace {

// Filled by the sink that capturePlatformLog installs and copied out by platformLogLines; nothing
// here empties it, so a second read returns the earlier lines again.
std::vector<std::string> g_lines;

}  // namespace

#define PROBE_EXPORT extern "C" JNIEXPORT

PROBE_EXPORT void JNICALL Java_org_skarnox_starthooktest_StartHookProbe_capturePlatformLog(JNIEnv*, jclass) {
    // Tag and text become one string, so tag "A" with text "b" is kept as "A: b".
    eng::PlatformLog::setSink(
        [](const std::string& tag, const std::string& text) { g_lines.push_back(tag + ": " + text); });
}

PROBE_EXPORT jobjectArray JNICALL Java_org_skarnox_starthooktest_StartHookProbe_platformLogLines(JNIEnv* env, jclass) {
    jclass stringClass = env->FindClass("java/lang/String");
    // With nothing captured this is an array of length zero, not null.
    jobjectArray lines = env->NewObjectArray(static_cast<jsize>(g_lines.size()), stringClass, nullptr);
    for (size_t i = 0; i < g_lines.size(); ++i) {
        jstring line = env->NewStringUTF(g_lines[i].c_str());
        env->SetObjectArrayElement(lines, static_cast<jsize>(i), line);
        // The array keeps the string reachable, so dropping the local reference on each pass stops
        // a long log from filling the VM's local reference table.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(stringClass);
    return lines;
}

PROBE_EXPORT jboolean JNICALL Java_org_skarnox_starthooktest_StartHookProbe_applicationExists(JNIEnv*, jclass) {
    return eng::Application::instance() != nullptr ? JNI_TRUE : JNI_FALSE;
}
