#include "hosts/jni/JniHost.h"

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "hosts/jni/Utf16.h"

namespace hm = host_methods;

namespace jni_host {
namespace {
constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr std::size_t kMostArgs = 2;

static_assert(sizeof(jchar) == sizeof(char16_t));

// Detaches a thread that threadEnv attached, when the thread ends, so that
// its Java thread object ends with it.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm) vm->DetachCurrentThread();
    }
};

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string text = utf16FromUtf8(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}
}  // namespace

JniHost::JniHost(JavaVM* vm, JNIEnv* env, const char* classPath) : vm_(vm) {
    jclass local = env->FindClass(classPath);
    if (!local) {
        env->ExceptionClear();
        eng::logError(std::string("host activity class not found: ") + classPath + "; host requests are skipped");
        return;
    }
    activity_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
}

JNIEnv* JniHost::threadEnv() {
    JNIEnv* env = nullptr;
    jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;
    // As a daemon, so that a game thread still attached at the end does not
    // hold the virtual machine open.
    if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    thread_local ThreadDetacher detacher;
    detacher.vm = vm_;
    return env;
}

void JniHost::call(hm::Method method, std::initializer_list<Arg> args) {
    if (!activity_ || args.size() > kMostArgs) return;
    JNIEnv* env = threadEnv();
    if (!env) return;

    auto activity = static_cast<jclass>(env->NewLocalRef(activity_));
    jmethodID id = env->GetStaticMethodID(activity, method.name, method.signature);
    if (!id) {
        // NoSuchMethodError: this activity does not offer the request.
        env->ExceptionClear();
        env->DeleteLocalRef(activity);
        return;
    }

    std::array<jvalue, kMostArgs> values{};
    std::array<jstring, kMostArgs> strings{};
    std::size_t made = 0;
    bool complete = true;
    std::size_t i = 0;
    for (const Arg& arg : args) {
        if (const auto* n = std::get_if<jint>(&arg)) {
            values[i].i = *n;
        } else if (const auto* l = std::get_if<jlong>(&arg)) {
            values[i].j = *l;
        } else {
            jstring s = newJavaString(env, std::get<std::string_view>(arg));
            if (!s) {
                complete = false;
                break;
            }
            strings[made++] = s;
            values[i].l = s;
        }
        ++i;
    }

    if (complete) {
        env->CallStaticVoidMethodA(activity, id, values.data());
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();  // prints and clears
            eng::logError(std::string("host method ") + method.name + " threw; the request is dropped");
        }
    } else {
        env->ExceptionClear();  // out of memory for a string
        eng::logError(std::string("no memory for the arguments of host method ") + method.name);
    }

    for (std::size_t k = 0; k < made; ++k) env->DeleteLocalRef(strings[k]);
    env->DeleteLocalRef(activity);
}

void JniHost::loginPlatformServices() { call(hm::kLoginPlatformServices); }
void JniHost::initialize() { call(hm::kInitialize); }
void JniHost::showLeaderBoard() { call(hm::kShowLeaderBoard); }
void JniHost::sendScore(std::int64_t score) { call(hm::kSendScore, {static_cast<jlong>(score)}); }
void JniHost::preloadReward(const std::string& network) { call(hm::kPreloadReward, {network}); }
void JniHost::showReward(const std::string& network) { call(hm::kShowReward, {network}); }
void JniHost::saveScreenShot(const std::string& path) { call(hm::kSaveScreenShot, {path}); }
void JniHost::initDialogue() { call(hm::kInitDialogue); }
void JniHost::showDialogue() { call(hm::kShowDialogue); }
void JniHost::payment(int kind) { call(hm::kPayment, {static_cast<jint>(kind)}); }
void JniHost::toTheStore() { call(hm::kToTheStore); }
void JniHost::unlockAchievement(int id) { call(hm::kUnlockAchievement, {static_cast<jint>(id)}); }
void JniHost::showBannerAd(const std::string& unit) { call(hm::kShowBannerAd, {unit}); }
void JniHost::hideBannerAd(const std::string& unit) { call(hm::kHideBannerAd, {unit}); }
void JniHost::showRectangleAd(const std::string& unit) { call(hm::kShowRectangleAd, {unit}); }
void JniHost::hideRectangleAd(const std::string& unit) { call(hm::kHideRectangleAd, {unit}); }
void JniHost::showInterstitialAd(const std::string& unit) { call(hm::kShowInterstitialAd, {unit}); }
void JniHost::preloadInterstitialAd(const std::string& unit, const std::string& network) {
    call(hm::kPreloadInterstitialAd, {unit, network});
}
void JniHost::sendShare(const std::string& message) { call(hm::kSendShare, {message}); }
void JniHost::sendTwitterWithCapture(const std::string& message, const std::string& path) {
    call(hm::kSendTwitterWithCapture, {message, path});
}
void JniHost::sendLineWithCapture(const std::string& path) { call(hm::kSendLineWithCapture, {path}); }
void JniHost::sendFacebookWithCapture(const std::string& path) { call(hm::kSendFacebookWithCapture, {path}); }
void JniHost::sendShareWithCapture(const std::string& path) { call(hm::kSendShareWithCapture, {path}); }

}  // namespace jni_host
