#pragma once

#include <QColor>
#include <QString>

namespace korvana {

// The application's eight colours, all opaque.
QColor appBackgroundColor(); // screen and header backgrounds
QColor appGreenColor();      // prices, main buttons, links
QColor appRedColor();        // struck old price, not-available texts, selection markers
QColor appMidGrayColor();    // background of the product-box section
QColor appLightGrayColor();  // drop shadow of card views
QColor appDarkColor();       // the about-us and profile tabs
QColor appGrayColor();       // text fields, secondary labels, the list footer's spinner
QColor appBlueColor();       // code verification and registration screens

// The platform's system gray (the overlays, the refresh control and the slider's page dots use it
// rather than the app colours) and its system red (error colour of text fields, the selected page
// dot). Both are the toolkit's own (toolkit/SystemColors), so there is one definition of each.
QColor systemGrayColor();
QColor systemRedColor();

// A colour from a store-sent hex text such as "#0A8000" or "0a8000" (surrounding white space
// ignored). Anything that is not six characters after the "#" gives a mid gray rather than an
// error; six characters that stop being hex digits part-way keep the digits read so far.
QColor colorFromHex(const QString& hex);

} // namespace korvana
