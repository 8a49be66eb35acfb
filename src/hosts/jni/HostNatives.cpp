// The native methods of the host activity: the host's reports. Each hands its
// report to deliverHostReport, which runs the handler on the main thread; the
// environment and the activity class they receive are not needed.
#include <jni.h>

#include "app/bridge/HostReports.h"
#include "hosts/jni/HostActivityClass.h"

#define TEPO_REPORT_NATIVE(report)                                                         \
    extern "C" JNIEXPORT void JNICALL TEPO_HOST_ACTIVITY_NATIVE(report)(JNIEnv*, jclass) { \
        deliverHostReport(HostReport::report);                                             \
    }

TEPO_REPORT_NATIVE(payCallback)
TEPO_REPORT_NATIVE(payCancelCallback)
TEPO_REPORT_NATIVE(hideDialogCallback)
TEPO_REPORT_NATIVE(remindDialogCallback)
TEPO_REPORT_NATIVE(reviewDialogCallback)
TEPO_REPORT_NATIVE(rewardBaseVies)
TEPO_REPORT_NATIVE(rewardDidReceive)
TEPO_REPORT_NATIVE(rewardOpen)
TEPO_REPORT_NATIVE(rewardStart)
TEPO_REPORT_NATIVE(rewardClose)
TEPO_REPORT_NATIVE(rewardWithError)
TEPO_REPORT_NATIVE(notRewardVideo)

// The store item the purchase was for (1 to 4).
extern "C" JNIEXPORT void JNICALL TEPO_HOST_ACTIVITY_NATIVE(addPaymentItem)(JNIEnv*, jclass, jint item) {
    deliverHostReport(HostReport::addPaymentItem, item);
}
