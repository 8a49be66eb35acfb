// Where the Java side of the game lives: the class path of the host activity,
// whose static methods the requests call, and the prefix of the exported names
// under which the activity finds its native methods. The two are written once
// each and checked against each other at compile time.
#pragma once

#include <cstddef>
#include <string_view>

namespace jni_host {

inline constexpr const char* kHostActivityClass = "org/tepotepo/HostActivity";

}  // namespace jni_host

// The exported name of the host activity's native method `method`.
#define TEPO_HOST_ACTIVITY_NATIVE(method) TEPO_JNI_PASTE(Java_org_tepotepo_HostActivity_, method)
#define TEPO_JNI_PASTE(a, b) TEPO_JNI_PASTE_(a, b)
#define TEPO_JNI_PASTE_(a, b) a##b
#define TEPO_JNI_STRING(x) TEPO_JNI_STRING_(x)
#define TEPO_JNI_STRING_(x) #x

namespace jni_host {

// The JNI rule for the exported name of a native method: "Java_", then the
// class path with '/' as '_' and '_' as "_1". Only the characters our class
// path uses are handled; anything else fails the check below.
constexpr bool matchesExportPrefix(std::string_view classPath, std::string_view prefix) {
    std::string_view head = "Java_";
    if (prefix.substr(0, head.size()) != head) return false;
    prefix.remove_prefix(head.size());
    for (char c : classPath) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        std::string_view want = c == '/' ? "_" : c == '_' ? "_1" : std::string_view(&c, 1);
        if (!plain && c != '/' && c != '_') return false;
        if (prefix.substr(0, want.size()) != want) return false;
        prefix.remove_prefix(want.size());
    }
    return prefix == "_";
}

static_assert(matchesExportPrefix(kHostActivityClass, TEPO_JNI_STRING(TEPO_HOST_ACTIVITY_NATIVE())),
              "the exported native names must follow the host activity's class path");

}  // namespace jni_host
