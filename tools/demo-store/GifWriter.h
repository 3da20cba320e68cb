#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace demo {

// Writes an animated GIF (looping forever) from frames of equal size. Colours are reduced to a
// fixed 256-colour palette and the pixels are stored without LZW compression, which every decoder
// reads; the pictures are small, so size does not matter here.
QByteArray writeAnimatedGif(const QList<QImage>& frames, int delayCentiseconds);

} // namespace demo
