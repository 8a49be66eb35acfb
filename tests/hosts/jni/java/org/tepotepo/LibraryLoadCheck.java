package org.tepotepo;

import java.io.File;

/**
 * Loads the game's own library, as the host activity does, and calls each of
 * the activity's native methods once: the library must load into a virtual
 * machine (its JNI_OnLoad accepted) and provide every native method.
 *
 * Argument: the library's name, found in java.library.path.
 */
public final class LibraryLoadCheck {
    public static void main(String[] args) {
        String folder = System.getProperty("java.library.path").split(File.pathSeparator)[0];
        int passed = 0;
        int failed = 0;
        try {
            System.load(new File(folder, System.mapLibraryName(args[0])).getAbsolutePath());
            HostActivity.payCallback();
            HostActivity.payCancelCallback();
            HostActivity.addPaymentItem(1);
            HostActivity.hideDialogCallback();
            HostActivity.remindDialogCallback();
            HostActivity.reviewDialogCallback();
            HostActivity.rewardBaseVies();
            HostActivity.rewardDidReceive();
            HostActivity.rewardOpen();
            HostActivity.rewardStart();
            HostActivity.rewardClose();
            HostActivity.rewardWithError();
            HostActivity.notRewardVideo();
            passed++;
            System.out.println("ok   the library loads and provides every native method");
        } catch (Throwable t) {
            failed++;
            System.out.println("FAIL the library loads and provides every native method: " + t);
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
