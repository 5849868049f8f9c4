package org.skarnox.jnitest;

import java.util.HashMap;
import java.util.Map;

/** Counts the calls the native side makes into the activity's static methods. */
public final class CallLog {
    private static final Map<String, Integer> COUNTS = new HashMap<>();

    private CallLog() {}

    public static synchronized void count(String method) {
        COUNTS.merge(method, 1, Integer::sum);
    }

    static synchronized int of(String method) {
        return COUNTS.getOrDefault(method, 0);
    }
}
