// The native start-up hook. The engine's Java side (class org.skarnox.engine.EngineLib) declares
// `static native void nativeInit();` and calls it once, right after loading this library; the VM
// finds this function by its JNI name. Declared without jni.h: the env and class arrive opaque.
//
// Android makes the activity again within the same process (after it finished, or when the system
// recreates it), and its onCreate calls this once more; the library stays loaded, and so does the
// application made the first time. A second one would replace it under a running game, so the
// later calls log and make nothing.
#include "engine/app/Application.h"
#include "engine/platform/PlatformLog.h"
#include "game/app/GameApp.h"

extern "C" __attribute__((visibility("default"))) void Java_org_skarnox_engine_EngineLib_nativeInit(void* /*env*/,
                                                                                                    void* /*cls*/) {
    eng::PlatformLog::debug("main", "%s", __func__);
    if (eng::Application::instance()) return;
    // The engine's application base registers the object as the process's one application.
    new GameApp();
}
