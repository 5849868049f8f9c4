#pragma once
// Asks the app's Java side for advertisements, sharing, rating and more apps. Each call runs one
// static method of the app's main activity; a missing method makes its call do nothing.
class AdmobHelper {
public:
    AdmobHelper() = delete;

    static void loadAd();
    static void showAd();
    static void showFacebook();
    static void showTwister();
    static void showRateApp();
    static void showMoreApps();

private:
    static void callActivity(const char* method);
};
