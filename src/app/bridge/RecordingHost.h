// A host that answers nothing and keeps every request it was given, with the
// host method's name, call signature and arguments. The tests and the driver
// install it to see what the game asked of the host and in which order.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "app/bridge/Host.h"
#include "app/bridge/HostMethods.h"

struct HostCall {
    using Arg = std::variant<std::int64_t, std::string>;
    std::string method;
    std::string signature;
    std::vector<Arg> args;

    bool operator==(const HostCall&) const = default;
    // "SendScore(5000000000)", "ShowReward(\"admob\")": for logs and test messages.
    std::string toString() const;
};

class RecordingHost : public Host {
public:
    TEPO_HOST_REQUESTS(TEPO_HOST_OVERRIDE)

    std::vector<HostCall> calls() const;
    // The requests since the last take, which are forgotten.
    std::vector<HostCall> takeCalls();
    void clear();

private:
    void record(host_methods::Method method, std::vector<HostCall::Arg> args = {});

    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
};
