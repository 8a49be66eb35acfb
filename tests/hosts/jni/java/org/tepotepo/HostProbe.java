package org.tepotepo;

/** The test build's native entry into the game's side of the bridge. */
final class HostProbe {
    private HostProbe() {}

    /** Every request the game can make, in the order HostBridgeTest expects. */
    static native void makeEveryCall(long score, String writableDir);

    /** Three requests a round, all within one native call. */
    static native void makeManyRequests(int rounds);

    static native void sendScore(long score);

    static native void sendShare(byte[] utf8);

    /** Requests the activity lacks; true when no exception is left pending. */
    static native boolean callMissingMethods();

    static native void sendScoreFromNativeThread(long score);

    /** Queue reports from now on; the calling thread is the main thread. */
    static native void queueReports();

    /** Handle reports at once on the reporting thread again. */
    static native void handleReportsAtOnce();

    static native int pendingReports();

    /** Runs the queued reports; -1 when called off the main thread. */
    static native int drainReports();

    /** Registers a callback for every answer; each notes its name in the log. */
    static native void recordCallbacks();

    static native String[] takeCallbackLog();

    static native boolean dialogFlag();

    /** Runs the native start hook and returns its log lines. */
    static native String[] runStartHook();
}
