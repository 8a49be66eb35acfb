// The native start hook: the platform calls it once, with the loading
// thread's JNI environment, after the library is loaded. It writes one debug
// line under the tag "main" and creates the application delegate.
#pragma once

#include <jni.h>

extern "C" JNIEXPORT void JNICALL tepo_native_start(JNIEnv* env);
