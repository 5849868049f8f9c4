package org.skarnox.jnitest;

import java.util.ArrayList;
import java.util.List;

/**
 * Loads the game library into this JVM and drives its six calls into the activity class.
 * Arguments: game library, probe library, and how the activity class on the class path differs:
 * "all" (nothing odd), "missing:METHOD" (left out) or "throws:METHOD" (counts itself, then throws).
 */
public final class BridgeTest {
    private static final String[] METHODS = {
        "loadInterstital", "showInterstital", "showFacebook", "showTwister", "showRateApp", "showMoreApps",
    };
    private static final int MANY = 100000;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        String variant = args[2];
        String missing = variant.startsWith("missing:") ? variant.substring(8) : "";
        String throwing = variant.startsWith("throws:") ? variant.substring(7) : "";
        BridgeProbe.captureEngineLog();

        int[] expected = new int[METHODS.length];
        for (int op = 0; op < METHODS.length; ++op) {
            int linesBefore = BridgeProbe.engineLogLines();
            BridgeProbe.call(op, 1);
            boolean present = !METHODS[op].equals(missing);
            boolean odd = !present || METHODS[op].equals(throwing);
            if (present) ++expected[op];
            checkCounts(expected, "after one call of " + METHODS[op]);
            check(BridgeProbe.engineLogLines() - linesBefore == (odd ? 1 : 0),
                  "a missing or throwing method logs one line, a good one none: " + METHODS[op]);
        }

        for (int op = 0; op < METHODS.length; ++op) {
            BridgeProbe.call(op, MANY);
            if (!METHODS[op].equals(missing)) expected[op] += MANY;
        }
        checkCounts(expected, "after " + MANY + " calls of each");

        // Another Java thread gets its own environment.
        Thread other = new Thread(() -> BridgeProbe.call(2, 3));
        other.start();
        other.join();
        if (!METHODS[2].equals(missing)) expected[2] += 3;
        checkCounts(expected, "after calls from another thread");

        for (int op = 0; op < METHODS.length; ++op) {
            BridgeProbe.callFromNativeThread(op, 2);
            if (!METHODS[op].equals(missing)) expected[op] += 2;
        }
        checkCounts(expected, "after calls from native threads");

        if (!failures.isEmpty()) {
            for (String f : failures) System.err.println("FAILED: " + f);
            System.exit(1);
        }
        System.out.println("bridge calls as expected with activity variant " + variant);
    }

    private static void checkCounts(int[] expected, String when) {
        for (int op = 0; op < METHODS.length; ++op) {
            int got = CallLog.of(METHODS[op]);
            check(got == expected[op], METHODS[op] + " called " + got + " times, expected " + expected[op] + " " + when);
        }
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }
}
