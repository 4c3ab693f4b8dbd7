#pragma once

#include "platform/core/Colors.h"

#include <QImage>
#include <map>
#include <string>
#include <vector>

namespace bordertest {

// The image as rows of letters, one per pixel, from a legend of colours; '?' for a colour not in the legend.
inline std::vector<std::string> pixelMap(
    const QImage &image, const std::map<qel::OleColor, char> &legend, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    std::vector<std::string> rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::string row;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const auto found = legend.find(qel::rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
            row += found == legend.end() ? '?' : found->second;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace bordertest
