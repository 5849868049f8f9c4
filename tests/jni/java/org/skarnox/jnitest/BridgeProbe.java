package org.skarnox.jnitest;

/** Native entry points of the test-only probe library. */
final class BridgeProbe {
    private BridgeProbe() {}

    /** Runs bridge operation {@code operation} (0..5) {@code times} times in one native call. */
    static native void call(int operation, int times);

    /** The same, from a native thread unknown to the VM until the call. */
    static native void callFromNativeThread(int operation, int times);

    static native void captureEngineLog();

    static native int engineLogLines();
}
