#include "platform/ui/Fonts.h"

#include <QFont>
#include <QStringList>

namespace qel {

void mapSystemFonts()
{
    const QStringList sans {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    const QStringList serif {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    const QStringList mono {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    for (const char *name : {"Tahoma", "Verdana", "Segoe UI", "Segoe UI Light", "MS Sans Serif", "Microsoft Sans Serif"})
        QFont::insertSubstitutions(QString::fromLatin1(name), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), serif);
    QFont::insertSubstitutions(QStringLiteral("Courier New"), mono);
}

} // namespace qel
