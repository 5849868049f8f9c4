#pragma once
// Calls into the Java side through JNI. The JNI types stay inside the engine: callers hold the
// opaque handles below and hand them back, so nothing outside the engine needs jni.h.
// Without a Java VM (the desktop) every lookup fails, logged, and nothing is called.

namespace eng {

// The result of a static method lookup: the current thread's environment, a local reference to
// the class (deleted by the caller with Jni::deleteClassRef) and the method id.
struct JavaStaticMethod {
    void* env = nullptr;
    void* classRef = nullptr;
    void* methodId = nullptr;
};

class Jni {
public:
    // Saves the VM the library was loaded into; called from the library's JNI_OnLoad with its
    // first argument. Returns the JNI version to hand back to the VM.
    static int onLibraryLoaded(void* javaVM);
    static void* javaVM();

    // The calling thread's JNIEnv*, attaching the thread to the VM if needed; null without a VM.
    static void* env();

    // Finds a static method by slash-separated class path, name and signature. On failure any
    // pending Java exception is cleared, a line is logged and `out` is left empty.
    static bool findStaticMethod(JavaStaticMethod& out, const char* classPath, const char* name, const char* signature);
    // Calls a static method of signature "()V" found above. An exception it throws is cleared
    // and logged, so the caller's thread can go on using JNI.
    static void callStaticVoidMethod(const JavaStaticMethod& method);
    static void deleteClassRef(JavaStaticMethod& method);
};

}  // namespace eng
