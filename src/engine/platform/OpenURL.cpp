/*
 * Checks that an address is a web address, then passes it to the installed opener or, when there
 * is none, to SDL. The opener is one process-wide value that setUrlOpener swaps.
 */
#include "engine/platform/OpenURL.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

UrlOpener& installed() {
    static UrlOpener opener;
    return opener;
}

// The casts matter: tolower() is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool isWebAddress(const std::string& url) {
    size_t hostStart = 0;
    if (startsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (startsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // Spaces and control characters have no place in an address; a browser
    // handed one could read it as something else.
    if (std::any_of(url.begin(), url.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        })) {
        return false;
    }
    // The host ends at the first '/', '?' or '#'. A scheme followed directly by one of these
    // leaves an empty host and is refused, as is a host part that begins with '@' or ':'.
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        log(LogLevel::warning, "url", "refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // The opener's answer is the result, and SDL is not tried after it declines.
    if (const UrlOpener& opener = installed()) return opener(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        log(LogLevel::warning, "url", std::string("the browser could not be started: ") + SDL_GetError());
        return false;
    }
    return true;
}

UrlOpener setUrlOpener(UrlOpener opener) { return std::exchange(installed(), std::move(opener)); }

}  // namespace eng
