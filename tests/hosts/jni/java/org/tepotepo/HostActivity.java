package org.tepotepo;

import java.util.ArrayList;
import java.util.List;

/**
 * A stand-in for the game's host activity. Each host method records its call,
 * written as name(arguments), with the thread it ran on. It lacks
 * UnlockAchievement, declares ShowBannerAd with an int where the game passes a
 * string, and its ToTheStore throws: the library must survive all three.
 */
public final class HostActivity {
    public static final class Call {
        public final String text;
        public final Thread thread;

        Call(String text, Thread thread) {
            this.text = text;
            this.thread = thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    private static synchronized void record(String text) {
        calls.add(new Call(text, Thread.currentThread()));
    }

    /** The calls since the last take, which are forgotten. */
    public static synchronized List<Call> takeCalls() {
        List<Call> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    private static String quoted(String s) {
        return "\"" + s + "\"";
    }

    public static void LoginPlatformServices() { record("LoginPlatformServices()"); }
    public static void Initialize() { record("Initialize()"); }
    public static void ShowLeaderBoard() { record("ShowLeaderBoard()"); }
    public static void SendScore(long score) { record("SendScore(" + score + ")"); }
    public static void PreloadReward(String network) { record("PreloadReward(" + quoted(network) + ")"); }
    public static void ShowReward(String network) { record("ShowReward(" + quoted(network) + ")"); }
    public static void SaveScreenShot(String path) { record("SaveScreenShot(" + quoted(path) + ")"); }
    public static void InitDialogue() { record("InitDialogue()"); }
    public static void ShowDialogue() { record("ShowDialogue()"); }
    public static void payment(int kind) { record("payment(" + kind + ")"); }

    public static void ToTheStore() {
        record("ToTheStore()");
        throw new IllegalStateException("the store page cannot be opened");
    }

    public static void ShowBannerAd(int unit) { record("ShowBannerAd(" + unit + ")"); }
    public static void HideBannerAd(String unit) { record("HideBannerAd(" + quoted(unit) + ")"); }
    public static void ShowRectangleAd(String unit) { record("ShowRectangleAd(" + quoted(unit) + ")"); }
    public static void HideRectangleAd(String unit) { record("HideRectangleAd(" + quoted(unit) + ")"); }
    public static void ShowInterstitialAd(String unit) { record("ShowInterstitialAd(" + quoted(unit) + ")"); }

    public static void PreloadInterstitialAd(String unit, String network) {
        record("PreloadInterstitialAd(" + quoted(unit) + ", " + quoted(network) + ")");
    }

    public static void SendShare(String message) { record("SendShare(" + quoted(message) + ")"); }

    public static void SendTwitterWithCapture(String message, String path) {
        record("SendTwitterWithCapture(" + quoted(message) + ", " + quoted(path) + ")");
    }

    public static void SendLineWithCapture(String path) { record("SendLineWithCapture(" + quoted(path) + ")"); }
    public static void SendFacebookWithCapture(String path) { record("SendFacebookWithCapture(" + quoted(path) + ")"); }
    public static void SendShareWithCapture(String path) { record("SendShareWithCapture(" + quoted(path) + ")"); }

    // The game's answers to the host, implemented by the library.
    public static native void payCallback();
    public static native void payCancelCallback();
    public static native void addPaymentItem(int item);
    public static native void hideDialogCallback();
    public static native void remindDialogCallback();
    public static native void reviewDialogCallback();
    public static native void rewardBaseVies();
    public static native void rewardDidReceive();
    public static native void rewardOpen();
    public static native void rewardStart();
    public static native void rewardClose();
    public static native void rewardWithError();
    public static native void notRewardVideo();
}
