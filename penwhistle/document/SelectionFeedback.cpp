#include "penwhistle/document/SelectionFeedback.h"

#include "platform/core/Twips.h"

namespace penwhistle {

QString positionStatus(int line, int selStart, int selLength)
{
    QString text = QStringLiteral("Ln %1    Pos %2").arg(line).arg(selStart);
    if (selLength != 0)
        text += QStringLiteral("    Sel %1").arg(selLength);
    return text + u' ';
}

QString fontSizeText(std::optional<double> points)
{
    if (!points)
        return QStringLiteral("0");
    return QString::number(*points, 'g', 7);
}

QString elasticWidthText(int twips)
{
    return QString::number(double(twips) / qel::TwipsPerInch, 'g', 7) + QStringLiteral(" inches");
}

} // namespace penwhistle
