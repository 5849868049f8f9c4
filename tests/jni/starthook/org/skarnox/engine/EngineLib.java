package org.skarnox.engine;

/** The engine's Java side: after loading the game library it calls the library's start-up hook. */
public final class EngineLib {
    private EngineLib() {}

    public static native void nativeInit();
}
