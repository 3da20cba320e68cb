#pragma once

#include "client/IndexItem.h"

#include <optional>

namespace korvana {

namespace toolkit {
class ViewController;
}

// Acts on a link record of the store from the screen `from`: opens a web page, a messaging app
// (or its web page when the app is missing) or the dialer outside the program, or pushes a
// category or product screen, animated, on `from`'s navigation stack. Anything that cannot be
// acted on, a screen outside any stack included, is ignored without a word.
void openLink(toolkit::ViewController* from, const std::optional<LinkItem>& link);

} // namespace korvana
