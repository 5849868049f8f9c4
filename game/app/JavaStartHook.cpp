// The native start-up hook. The engine's Java side (class org.skarnox.engine.EngineLib) declares
// `static native void nativeInit();` and calls it once, right after loading this library; the VM
// finds this function by its JNI name. Declared without jni.h: the env and class arrive opaque.
#include "engine/platform/PlatformLog.h"
#include "game/app/GameApp.h"

extern "C" __attribute__((visibility("default"))) void Java_org_skarnox_engine_EngineLib_nativeInit(void* /*env*/,
                                                                                                 void* /*cls*/) {
    eng::PlatformLog::debug("main", "%s", __func__);
    // The engine's application base registers the object as the process's one application.
    new GameApp();
}
