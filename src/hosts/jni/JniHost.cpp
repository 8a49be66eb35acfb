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

// An int goes as jint and a 64-bit number as jlong, as the signatures say;
// text is converted to a Java string by call.
#define TEPO_CALL_REQUEST(function, parameters, method, arguments) \
    void JniHost::function parameters { call(hm::method, {TEPO_HOST_ARGUMENTS arguments}); }
TEPO_HOST_REQUESTS(TEPO_CALL_REQUEST)
#undef TEPO_CALL_REQUEST

}  // namespace jni_host
