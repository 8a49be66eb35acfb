// Native methods of the test's HostProbe class. They live in a test build of
// the library, beside the host's own objects, and let the Java test drive the
// game's side of the bridge: make requests, watch the reports' handlers run,
// and hold the reports in a queue until the Java main thread drains it.
#include <jni.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/bridge/AppCallBack.h"
#include "app/bridge/AppPlatform.h"
#include "app/bridge/HostReports.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "hosts/jni/NativeStart.h"

#define PROBE(method) Java_org_tepotepo_HostProbe_##method

namespace {
std::mutex probeMutex;
std::deque<std::function<void()>> queued;
std::thread::id mainThread;
std::vector<std::string> callbackLog;

void note(const std::string& name) {
    std::lock_guard lock(probeMutex);
    callbackLog.push_back(std::this_thread::get_id() == mainThread ? name : name + "@other-thread");
}

jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& lines) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        jstring s = env->NewStringUTF(lines[i].c_str());
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(stringClass);
    return out;
}

std::string fromJava(JNIEnv* env, jstring s) {
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}
}  // namespace

extern "C" {

// Every request the game can make, in a fixed order that the Java test
// expects. The screen capture is a stand-in that succeeds at once.
JNIEXPORT void JNICALL PROBE(makeEveryCall)(JNIEnv* env, jclass, jlong score, jstring writableDir) {
    eng::FileUtils::instance().setWritablePath(fromJava(env, writableDir));
    AppPlatform::setScreenCapture([](const std::string& file, AppPlatform::CaptureDone done) {
        done(true, eng::FileUtils::instance().getWritablePath() + file);
    });
    AppPlatform::LoginPlatformServices();
    AppPlatform::InitAds();
    AppPlatform::ShowLeaderBoard();
    AppPlatform::SendScore(score);
    AppPlatform::PreloadReward();
    AppPlatform::ShowReward();
    AppPlatform::SaveScreenShot();
    AppPlatform::InitDialogue();
    AppPlatform::ShowDialogue();
    for (auto kind :
         {AppPlatform::PAYMENT_STR, AppPlatform::PAYMENT_PHY, AppPlatform::PAYMENT_FIG, AppPlatform::PAYMENT_ALL}) {
        AppPlatform::pay(kind);
    }
    AppPlatform::ToTheStor();
    AppPlatform::UnlockAchievement(7);
    AppPlatform::ShowBanner("banner");
    AppPlatform::HideBanner("banner");
    AppPlatform::ShowRectangle("rectangle");
    AppPlatform::HideRectangle("rectangle");
    AppPlatform::ShowInterstitial("interstitial");
    AppPlatform::PreloadInterstitial("interstitial", "network");
    AppPlatform::SendShare("share");
    AppPlatform::SendTwitterWithCapture("tweet");
    AppPlatform::SendLineWithCapture();
    AppPlatform::SendFacebookWithCapture();
    AppPlatform::SendShareWithCapture();
    AppPlatform::ScreenShot();
    AppPlatform::SaveCachedShot();
}

// Many requests within one native call: a local reference kept by any of
// them soon passes the virtual machine's local capacity, which -Xcheck:jni
// reports.
JNIEXPORT void JNICALL PROBE(makeManyRequests)(JNIEnv*, jclass, jint rounds) {
    for (jint i = 0; i < rounds; ++i) {
        AppPlatform::ShowLeaderBoard();
        AppPlatform::SendShare("share");
        AppPlatform::PreloadInterstitial("interstitial", "network");
    }
}

JNIEXPORT void JNICALL PROBE(sendScore)(JNIEnv*, jclass, jlong score) { AppPlatform::SendScore(score); }

JNIEXPORT void JNICALL PROBE(sendShare)(JNIEnv* env, jclass, jbyteArray utf8) {
    std::string text(static_cast<size_t>(env->GetArrayLength(utf8)), '\0');
    env->GetByteArrayRegion(utf8, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
    AppPlatform::SendShare(text);
}

// Requests whose methods the test activity lacks or declares with another
// signature; true when no Java exception is left pending afterwards.
JNIEXPORT jboolean JNICALL PROBE(callMissingMethods)(JNIEnv* env, jclass) {
    AppPlatform::UnlockAchievement(3);
    AppPlatform::ShowBanner("banner");
    return env->ExceptionCheck() ? JNI_FALSE : JNI_TRUE;
}

// A request from a thread that the virtual machine has never seen.
JNIEXPORT void JNICALL PROBE(sendScoreFromNativeThread)(JNIEnv*, jclass, jlong score) {
    std::thread([score] { AppPlatform::SendScore(score); }).join();
}

// Reports are queued from now on, as the engine's main-thread queue would
// hold them; the calling thread plays the main thread.
JNIEXPORT void JNICALL PROBE(queueReports)(JNIEnv*, jclass) {
    {
        std::lock_guard lock(probeMutex);
        mainThread = std::this_thread::get_id();
        queued.clear();
    }
    setMainThreadPoster([](std::function<void()> task) {
        std::lock_guard lock(probeMutex);
        queued.push_back(std::move(task));
    });
}

JNIEXPORT void JNICALL PROBE(handleReportsAtOnce)(JNIEnv*, jclass) {
    setMainThreadPoster({});
    std::lock_guard lock(probeMutex);
    mainThread = std::this_thread::get_id();
}

JNIEXPORT jint JNICALL PROBE(pendingReports)(JNIEnv*, jclass) {
    std::lock_guard lock(probeMutex);
    return static_cast<jint>(queued.size());
}

// Runs the queued reports in order; -1, running none, when called from a
// thread other than the one that started the queue.
JNIEXPORT jint JNICALL PROBE(drainReports)(JNIEnv*, jclass) {
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(probeMutex);
        if (std::this_thread::get_id() != mainThread) return -1;
        tasks.swap(queued);
    }
    for (auto& task : tasks) task();
    return static_cast<jint>(tasks.size());
}

// Registers a callback for every answer, each noting its name (and whether it
// ran off the main thread) in the log.
JNIEXPORT void JNICALL PROBE(recordCallbacks)(JNIEnv*, jclass) {
    AppCallBack::removeAllCallBack();
    AppCallBack::setLoadSuccessCallBack([] { note("loaded"); });
    AppCallBack::setLoadErrorCallBack([] { note("loadFailed"); });
    AppCallBack::setStartRewardCallBack([] { note("started"); });
    AppCallBack::setInRewardCallback([] { note("noVideo"); });
    AppCallBack::setRewardCloseCallback([] { note("closedEarly"); });
    AppCallBack::setRewardCallBack([] { note("earned"); });
    AppCallBack::setPaySuccess([] { note("paid"); });
    AppCallBack::setPayDidFinish([] { note("payFinished"); });
    eng::KeyValueStore::shared().setBool(AppCallBack::kDialogFlagKey, false);
    std::lock_guard lock(probeMutex);
    callbackLog.clear();
}

JNIEXPORT jobjectArray JNICALL PROBE(takeCallbackLog)(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(probeMutex);
        lines.swap(callbackLog);
    }
    return toJava(env, lines);
}

JNIEXPORT jboolean JNICALL PROBE(dialogFlag)(JNIEnv*, jclass) {
    return eng::KeyValueStore::shared().getBool(AppCallBack::kDialogFlagKey, false) ? JNI_TRUE : JNI_FALSE;
}

// Runs the native start hook and returns what it logged, one "level tag
// message" line per log line.
JNIEXPORT jobjectArray JNICALL PROBE(runStartHook)(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    eng::LogSink previous =
        eng::setLogSink([&lines](eng::LogLevel level, const std::string& tag, const std::string& m) {
            const char* names[] = {"debug", "info", "warning", "error"};
            lines.push_back(std::string(names[static_cast<int>(level)]) + " " + tag + " " + m);
        });
    tepo_native_start(env);
    eng::setLogSink(std::move(previous));
    return toJava(env, lines);
}

}  // extern "C"
