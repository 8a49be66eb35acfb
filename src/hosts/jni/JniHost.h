// The host when the game runs inside a Java activity: every request calls the
// activity class's static method of the same name and signature through JNI.
// The method is looked up at each call, so a request that the activity does
// not offer is skipped, and nothing is left pending in Java when it is.
#pragma once

#include <jni.h>

#include <initializer_list>
#include <string_view>
#include <variant>

#include "app/bridge/Host.h"
#include "app/bridge/HostMethods.h"

namespace jni_host {

class JniHost : public Host {
public:
    // Finds the activity class with env. Only a thread that came from Java
    // (the library's loading thread) sees the application's classes, so this
    // runs in JNI_OnLoad; later calls from native threads use the global
    // reference kept here. Without the class every request is skipped.
    JniHost(JavaVM* vm, JNIEnv* env, const char* classPath);
    // The global reference is deliberately kept: the host lives as long as
    // the process, and the virtual machine may be gone by the time it ends.
    ~JniHost() override = default;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    bool hasActivityClass() const { return activity_ != nullptr; }

    TEPO_HOST_REQUESTS(TEPO_HOST_OVERRIDE)

private:
    // One argument, in the Java type that the method's signature names.
    using Arg = std::variant<jint, jlong, std::string_view>;

    void call(host_methods::Method method, std::initializer_list<Arg> args = {});
    // The calling thread's environment, attaching the thread when it is not
    // yet known to the virtual machine; null when that fails.
    JNIEnv* threadEnv();

    JavaVM* vm_;
    jclass activity_ = nullptr;
};

}  // namespace jni_host
