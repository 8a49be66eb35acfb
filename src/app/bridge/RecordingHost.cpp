/*
 * Records each host request as a HostCall under a mutex. The request functions are generated from
 * the shared list and all end in record.
 */
#include "app/bridge/RecordingHost.h"

#include <utility>

namespace hm = host_methods;

std::string HostCall::toString() const {
    std::string out = method + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        if (const auto* n = std::get_if<std::int64_t>(&args[i])) {
            out += std::to_string(*n);
        } else {
            // Text is quoted but not escaped, so the result is for reading, not parsing.
            out += "\"" + std::get<std::string>(args[i]) + "\"";
        }
    }
    return out + ")";
}

void RecordingHost::record(hm::Method method, std::vector<HostCall::Arg> args) {
    std::lock_guard lock(mutex_);
    calls_.push_back({method.name, method.signature, std::move(args)});
}

std::vector<HostCall> RecordingHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<HostCall> RecordingHost::takeCalls() {
    std::lock_guard lock(mutex_);
    // Copying out and emptying happen under one lock, so a request arriving meanwhile lands in the
    // next take.
    return std::exchange(calls_, {});
}

void RecordingHost::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// Numbers are recorded as 64-bit whatever their width, text as it is.
#define TEPO_RECORD_REQUEST(function, parameters, method, arguments) \
    void RecordingHost::function parameters { record(hm::method, {TEPO_HOST_ARGUMENTS arguments}); }
// For sendScore this expands to a body calling record(hm::kSendScore, {score}).
TEPO_HOST_REQUESTS(TEPO_RECORD_REQUEST)
#undef TEPO_RECORD_REQUEST
