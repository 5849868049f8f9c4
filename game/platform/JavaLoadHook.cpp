// The Java VM calls this when the app loads the library; the engine keeps the VM for later calls
// into the Java side. Declared without jni.h: a JavaVM* arrives and a jint goes back.
#include "engine/platform/Jni.h"

extern "C" __attribute__((visibility("default"))) int JNI_OnLoad(void* vm, void* /*reserved*/) {
    return eng::Jni::onLibraryLoaded(vm);
}
