// Opening a web page outside the game, in the system browser. Only http and
// https addresses are handed on; anything else is refused with a log line.
// Tests and the driver install an opener that records instead of opening.
#pragma once

#include <functional>
#include <string>

namespace eng {

// Whether the address is an http or https address with a host.
bool isWebAddress(const std::string& url);

// Returns whether the address was handed to the browser (or to the opener).
bool openURL(const std::string& url);

// The opener gets only addresses that passed isWebAddress and returns whether
// it took them. An empty opener restores the system browser. Returns the
// previous opener (empty for the system browser).
using UrlOpener = std::function<bool(const std::string& url)>;
UrlOpener setUrlOpener(UrlOpener opener);

}  // namespace eng
