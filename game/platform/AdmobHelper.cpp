#include "game/platform/AdmobHelper.h"

#include "engine/platform/Jni.h"

void AdmobHelper::callActivity(const char* method) {
    eng::JavaStaticMethod found;
    // A failed lookup has already been logged by the engine.
    if (!eng::Jni::findStaticMethod(found, SKARNOX_ACTIVITY_CLASS, method, "()V")) return;
    eng::Jni::callStaticVoidMethod(found);
    // Each call drops its own class reference, so repeated presses leave nothing behind.
    eng::Jni::deleteClassRef(found);
}

void AdmobHelper::loadAd() { callActivity("loadInterstital"); }
void AdmobHelper::showAd() { callActivity("showInterstital"); }
void AdmobHelper::showFacebook() { callActivity("showFacebook"); }
void AdmobHelper::showTwister() { callActivity("showTwister"); }
void AdmobHelper::showRateApp() { callActivity("showRateApp"); }
void AdmobHelper::showMoreApps() { callActivity("showMoreApps"); }
