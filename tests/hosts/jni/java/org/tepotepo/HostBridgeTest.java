package org.tepotepo;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Drives the game's bridge to the host activity from a real virtual machine:
 * requests through the library's JNI host into HostActivity, and reports from
 * HostActivity's native methods back to the game's handlers.
 *
 * Arguments: the library's name (found in java.library.path) and a writable
 * folder. Run with -Xcheck:jni, so that a pending exception or a leaked local
 * reference is reported by the virtual machine as well.
 */
public final class HostBridgeTest {
    private static int passed;
    private static int failed;

    private interface Check {
        void run() throws Exception;
    }

    private static void check(String name, Check check) {
        try {
            check.run();
            passed++;
            System.out.println("ok   " + name);
        } catch (Throwable t) {
            failed++;
            System.out.println("FAIL " + name + ": " + t);
        }
    }

    private static void expect(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    private static void expectEqual(Object want, Object got, String what) {
        if (!want.equals(got)) throw new AssertionError(what + "\n  want " + want + "\n  got  " + got);
    }

    private static List<String> texts(List<HostActivity.Call> calls) {
        List<String> out = new ArrayList<>();
        for (HostActivity.Call c : calls) out.add(c.text);
        return out;
    }

    private static String quoted(String s) {
        return "\"" + s + "\"";
    }

    public static void main(String[] args) throws Exception {
        String folder = System.getProperty("java.library.path").split(File.pathSeparator)[0];
        System.load(new File(folder, System.mapLibraryName(args[0])).getAbsolutePath());
        String writable = new File(args[1]).getAbsolutePath();
        Thread main = Thread.currentThread();

        check("every request reaches its host method with its arguments, on the calling thread", () -> {
            HostActivity.takeCalls();
            HostProbe.makeEveryCall(5_000_000_000L, writable);
            String shot = quoted(writable + "/screenshot.png");
            List<String> want = Arrays.asList("LoginPlatformServices()", "Initialize()", "ShowLeaderBoard()",
                    "SendScore(5000000000)", "PreloadReward(\"admob\")", "ShowReward(\"admob\")",
                    "SaveScreenShot(" + shot + ")", "InitDialogue()", "ShowDialogue()", "payment(0)", "payment(1)",
                    "payment(2)", "payment(3)", "ToTheStore()",
                    // UnlockAchievement and ShowBannerAd(String) are missing: skipped.
                    "HideBannerAd(\"banner\")", "ShowRectangleAd(\"rectangle\")", "HideRectangleAd(\"rectangle\")",
                    "ShowInterstitialAd(\"interstitial\")", "PreloadInterstitialAd(\"interstitial\", \"network\")",
                    "SendShare(\"share\")", "SendTwitterWithCapture(\"tweet\", " + shot + ")",
                    "SendLineWithCapture(" + shot + ")", "SendFacebookWithCapture(" + shot + ")",
                    "SendShareWithCapture(" + shot + ")",
                    // ScreenShot captures only; SaveCachedShot hands over the last capture.
                    "SaveScreenShot(" + shot + ")");
            List<HostActivity.Call> calls = HostActivity.takeCalls();
            expectEqual(want, texts(calls), "calls");
            for (HostActivity.Call c : calls) expect(c.thread == main, c.text + " ran on " + c.thread);
        });

        // A local reference left behind by a request shows as -Xcheck:jni's
        // warning that the native call exceeded its local capacity.
        check("requests release their local references", () -> {
            HostActivity.takeCalls();
            HostProbe.makeManyRequests(40);
            expectEqual(120, HostActivity.takeCalls().size(), "calls");
        });

        check("a score passes whole as a Java long", () -> {
            long[] scores = {0L, 1L, 2_147_483_647L, 2_147_483_648L, 4_294_967_296L, 999_999_999_999_999_999L,
                    Long.MAX_VALUE, -1L, Long.MIN_VALUE};
            HostActivity.takeCalls();
            List<String> want = new ArrayList<>();
            for (long s : scores) {
                HostProbe.sendScore(s);
                want.add("SendScore(" + s + ")");
            }
            expectEqual(want, texts(HostActivity.takeCalls()), "scores");
        });

        check("strings are made from UTF-8, malformed bytes as U+FFFD", () -> {
            Object[][] cases = {
                {"plain".getBytes(StandardCharsets.UTF_8), "plain"},
                {new byte[0], ""},
                {"ひつじの毛".getBytes(StandardCharsets.UTF_8), "ひつじの毛"},
                {"\uD83D\uDC11 sheep".getBytes(StandardCharsets.UTF_8), "\uD83D\uDC11 sheep"},
                {new byte[] {'a', 0, 'b'}, "a\u0000b"},
                {new byte[] {'a', (byte) 0xFF, 'b'}, "a\uFFFDb"},
                {new byte[] {(byte) 0xE3, (byte) 0x81}, "\uFFFD\uFFFD"},  // cut short
                {new byte[] {(byte) 0xC0, (byte) 0xAF}, "\uFFFD\uFFFD"},  // overlong '/'
                {new byte[] {(byte) 0xED, (byte) 0xA0, (byte) 0x80}, "\uFFFD\uFFFD\uFFFD"},  // a lone surrogate
                {new byte[] {(byte) 0xF4, (byte) 0x90, (byte) 0x80, (byte) 0x80}, "\uFFFD\uFFFD\uFFFD\uFFFD"},
            };
            HostActivity.takeCalls();
            List<String> want = new ArrayList<>();
            for (Object[] c : cases) {
                HostProbe.sendShare((byte[]) c[0]);
                want.add("SendShare(" + quoted((String) c[1]) + ")");
            }
            expectEqual(want, texts(HostActivity.takeCalls()), "shared texts");
        });

        check("a missing method or signature is skipped with no exception pending", () -> {
            HostActivity.takeCalls();
            expect(HostProbe.callMissingMethods(), "an exception was left pending");
            expectEqual(new ArrayList<String>(), texts(HostActivity.takeCalls()), "calls");
            HostProbe.sendScore(9);
            expectEqual(Arrays.asList("SendScore(9)"), texts(HostActivity.takeCalls()), "the next request");
        });

        check("a native thread is attached for its request and detached when it ends", () -> {
            HostActivity.takeCalls();
            HostProbe.sendScoreFromNativeThread(77);
            List<HostActivity.Call> calls = HostActivity.takeCalls();
            expectEqual(Arrays.asList("SendScore(77)"), texts(calls), "calls");
            Thread t = calls.get(0).thread;
            expect(t != main, "ran on the main thread");
            expect(!t.isAlive(), "the native thread is still attached after it ended");
        });

        check("reports from another thread run in order on the main thread", () -> {
            HostProbe.recordCallbacks();
            HostProbe.queueReports();
            Thread host = new Thread(() -> {
                HostActivity.rewardClose();
                HostActivity.rewardBaseVies();
                HostActivity.rewardClose();
                HostActivity.payCallback();
                HostActivity.addPaymentItem(3);
                HostActivity.rewardDidReceive();
                HostActivity.rewardWithError();
                HostActivity.rewardOpen();
                HostActivity.rewardStart();
                HostActivity.notRewardVideo();
                HostActivity.remindDialogCallback();
                HostActivity.reviewDialogCallback();
                HostActivity.hideDialogCallback();
                HostActivity.payCancelCallback();
            }, "host");
            host.start();
            host.join();
            expectEqual(new ArrayList<String>(), Arrays.asList(HostProbe.takeCallbackLog()),
                    "handlers that ran on the reporting thread");
            expect(!HostProbe.dialogFlag(), "the review answer was stored before the main thread ran it");
            expectEqual(14, HostProbe.pendingReports(), "queued reports");
            expectEqual(14, HostProbe.drainReports(), "reports run on the main thread");
            expectEqual(Arrays.asList("closedEarly", "earned", "paid", "loaded", "loadFailed", "started", "noVideo",
                                "payFinished"),
                    Arrays.asList(HostProbe.takeCallbackLog()), "callbacks");
            expect(HostProbe.dialogFlag(), "the review answer \"not now\" was not stored");
        });

        check("without a main-thread queue a report is handled at once", () -> {
            HostProbe.recordCallbacks();
            HostProbe.handleReportsAtOnce();
            HostActivity.payCallback();
            expectEqual(Arrays.asList("paid"), Arrays.asList(HostProbe.takeCallbackLog()), "callbacks");
        });

        check("the native start hook logs its name once under \"main\"", () -> {
            expectEqual(Arrays.asList("debug main tepo_native_start"), Arrays.asList(HostProbe.runStartHook()),
                    "log lines");
        });

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
