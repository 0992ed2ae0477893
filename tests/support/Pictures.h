#pragma once
// What the tests measure in a picture.

#include <QImage>
#include <QString>

#include <cstddef>

// The number of different colours in the image; a smooth drawing has many more than an exact one.
std::size_t colourCount(const QImage& image);
// The same for a picture file.
std::size_t colourCount(const QString& file);
