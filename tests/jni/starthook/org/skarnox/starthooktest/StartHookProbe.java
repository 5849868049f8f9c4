package org.skarnox.starthooktest;

/** Native entry points of the test-only probe library: what the start-up hook left behind. */
final class StartHookProbe {
    private StartHookProbe() {}

    /** From now on, platform log lines are kept instead of written to stderr. */
    static native void capturePlatformLog();

    /** The platform log lines kept so far, each as "tag: text". */
    static native String[] platformLogLines();

    static native boolean applicationExists();
}
