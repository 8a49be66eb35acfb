// The library's entry points: JNI_OnLoad, which the virtual machine calls when
// the activity loads the library, and the native start hook, which the
// platform calls once afterwards to bring the game up.
#include <jni.h>

#include "app/bridge/Host.h"
#include "app/launch/AppDelegate.h"
#include "engine/core/Log.h"
#include "hosts/jni/HostActivityClass.h"
#include "hosts/jni/JniHost.h"
#include "hosts/jni/NativeStart.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Never deleted: requests may come until the process ends.
    static auto* host = new jni_host::JniHost(vm, env, jni_host::kHostActivityClass);
    Host::setCurrent(host);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL tepo_native_start(JNIEnv* /*env*/) {
    eng::log(eng::LogLevel::debug, "main", __func__);
    // The process's one application object: constructing it registers it with
    // the engine as the application; it is never deleted. Its requests go to
    // the host that JNI_OnLoad installed.
    createApplication(Host::current());
}
