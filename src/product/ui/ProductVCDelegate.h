#pragma once

namespace korvana {

// How a strip tells the page which card was tapped: the strip's tag (0 related, 1 most sold) and
// the card's position in the strip.
class ProductVCDelegate {
public:
    virtual ~ProductVCDelegate() = default;
    virtual void productTapped(int tag, int index) = 0;
};

} // namespace korvana
