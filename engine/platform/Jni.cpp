/*
 * Keeps the Java VM pointer from library load and derives from it the calling thread's JNIEnv,
 * through which static Java methods are looked up and called. Until onLibraryLoaded has run,
 * currentEnv gives null and lookups fail. A successful findStaticMethod fills the handle that
 * callStaticVoidMethod uses and deleteClassRef releases; all three belong on one thread, because a
 * JNIEnv and a local reference are valid only on theirs.
 */
#include "engine/platform/Jni.h"

#include <jni.h>
#include <pthread.h>

#include "engine/base/Log.h"

namespace eng {
namespace {

JavaVM* g_vm = nullptr;
pthread_key_t g_detachKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

// Threads we attached are detached again when they end, as the VM requires.
void detachThread(void*) {
    if (g_vm) g_vm->DetachCurrentThread();
}

void makeDetachKey() { pthread_key_create(&g_detachKey, detachThread); }

JNIEnv* currentEnv() {
    if (!g_vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // A thread that is already attached leaves here without the detach key being set, so threads
    // Java itself started are not detached by detachThread.
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        ENG_LOG("JNI: cannot get the environment of this thread (error %d)", static_cast<int>(rc));
        return nullptr;
    }
    void* attached = nullptr;
    if (g_vm->AttachCurrentThread(&attached, nullptr) != JNI_OK) {
        ENG_LOG("JNI: cannot attach this thread to the Java VM");
        return nullptr;
    }
    // One key serves all threads, even when two attach at the same moment.
    pthread_once(&g_keyOnce, makeDetachKey);
    // The destructor runs at thread exit only for a non-null value, so the environment pointer is
    // stored to arm detachThread.
    pthread_setspecific(g_detachKey, attached);
    return static_cast<JNIEnv*>(attached);
}

}  // namespace

int Jni::onLibraryLoaded(void* javaVM) {
    g_vm = static_cast<JavaVM*>(javaVM);
    return JNI_VERSION_1_6;
}

void* Jni::javaVM() { return g_vm; }

void* Jni::env() { return currentEnv(); }

bool Jni::findStaticMethod(JavaStaticMethod& out, const char* classPath, const char* name, const char* signature) {
    out = JavaStaticMethod{};
    JNIEnv* env = currentEnv();
    if (!env) {
        ENG_LOG("JNI: no Java VM; cannot call %s.%s%s", classPath, name, signature);
        return false;
    }
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        ENG_LOG("JNI: class %s not found", classPath);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (!method) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        // The caller gets an empty handle on failure, so the class reference must be released
        // here.
        env->DeleteLocalRef(cls);
        ENG_LOG("JNI: static method %s.%s%s not found", classPath, name, signature);
        return false;
    }
    out.env = env;
    out.classRef = cls;
    out.methodId = method;
    return true;
}

void Jni::callStaticVoidMethod(const JavaStaticMethod& method) {
    if (!method.env || !method.classRef || !method.methodId) return;
    auto* env = static_cast<JNIEnv*>(method.env);
    env->CallStaticVoidMethod(static_cast<jclass>(method.classRef), static_cast<jmethodID>(method.methodId));
    // An exception left pending would break the next JNI call on this thread.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        ENG_LOG("JNI: a called Java method threw; the exception was cleared");
    }
}

void Jni::deleteClassRef(JavaStaticMethod& method) {
    if (method.env && method.classRef) {
        static_cast<JNIEnv*>(method.env)->DeleteLocalRef(static_cast<jclass>(method.classRef));
    }
    // With the class null, a second delete does nothing and callStaticVoidMethod returns early.
    method.classRef = nullptr;
}

}  // namespace eng
