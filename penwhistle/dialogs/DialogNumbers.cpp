/*
 * Reads the numbers typed into dialog boxes and formats numbers for display in them.
 */
#include "penwhistle/dialogs/DialogNumbers.h"

#include <QLocale>
#include <cmath>

namespace penwhistle {

namespace {

constexpr int SignificantDigits = 15;

} // namespace

std::optional<double> numberIn(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The system locale comes first, then the C locale, so "1,5" works where a comma is the point
    // and "1.5" works anywhere.
    double value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    // Infinity and NaN count as no number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString generalNumber(double value)
{
    // -0.0 equals 0.0, so this assignment drops the sign.
    if (value == 0.0)
        value = 0.0; // no "-0"
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // 'g' with 15 digits drops trailing zeros: 2.50 shows as "2.5", and 1e20 as "1e+20".
    return locale.toString(value, 'g', SignificantDigits);
}

} // namespace penwhistle
