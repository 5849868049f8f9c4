package org.skarnox.starthooktest;

import java.util.Arrays;
import org.skarnox.engine.EngineLib;

/**
 * Loads the game library as the app does and calls its start-up hook through the engine's Java
 * side. Arguments: game library, probe library.
 */
public final class StartHookTest {
    private static final String HOOK = "Java_org_skarnox_engine_EngineLib_nativeInit";

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        StartHookProbe.capturePlatformLog();
        boolean ok = true;
        if (StartHookProbe.applicationExists()) {
            System.err.println("FAILED: an application exists before the hook ran");
            ok = false;
        }
        EngineLib.nativeInit();
        if (!StartHookProbe.applicationExists()) {
            System.err.println("FAILED: the hook made no application");
            ok = false;
        }
        String[] lines = StartHookProbe.platformLogLines();
        if (!Arrays.equals(lines, new String[] {"main: " + HOOK})) {
            System.err.println("FAILED: platform log after the hook: " + Arrays.toString(lines));
            ok = false;
        }
        if (!ok) System.exit(1);
        System.out.println("start-up hook made the application and logged its name");
    }
}
