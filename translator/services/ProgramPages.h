#pragma once

#include "platform/core/AppPaths.h"

#include <QString>
#include <QUrl>

namespace translator {

// A page file under the program folder, as a web address ("\phrase\phprs.mht" and the like).
inline QUrl programPage(const QString &text)
{
    return QUrl::fromLocalFile(qel::AppPaths::programPath(text));
}

} // namespace translator
