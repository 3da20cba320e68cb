#pragma once

class QWidget;

namespace korvana::toolkit {

// Screen readers learn what our own drawn views show: a Label reads its text, a Button its title
// (or, for a picture alone, its accessible name or tool tip) and can be pressed, an ImageView its
// accessible name or tool tip. An accessible name set on the view wins over what it shows.
namespace accessibility {

// Installs the interfaces once; the views call it when they are made.
void ensureInstalled();
// Tells assistive tools that view's name changed (a label's new text).
void nameChanged(QWidget* view);

} // namespace accessibility

} // namespace korvana::toolkit
