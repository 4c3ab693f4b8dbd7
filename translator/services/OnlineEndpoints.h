#pragma once

#include <QString>
#include <array>

namespace translator {

// One site of the translator menu: its menu item name, caption, host and the fixed path of its address.
struct TranslatorSite
{
    const char *name;
    QString caption;
    QString host;
    QString path;
};

// The hosts of the online services, held as settings; the paths and query keys are fixed.
struct OnlineEndpoints
{
    QString scheme = QStringLiteral("https");
    QString dictionaryHost = QStringLiteral("kbbi.kemdikbud.go.id");
    QString englishEncyclopediaHost = QStringLiteral("en.m.wikipedia.org");
    QString indonesianEncyclopediaHost = QStringLiteral("id.m.wikipedia.org");
    // the menu order of `trns`; a separator stands after the fourth
    std::array<TranslatorSite, 7> translators {{
        {"google", QStringLiteral("Google Translate"), QStringLiteral("translate.google.com"), QStringLiteral("/m")},
        {"wapBr", QStringLiteral("WapBr Tradutor"), QStringLiteral("www.wapbr.com"), QStringLiteral("/tradutor")},
        {"imtr", QStringLiteral("ImTranslator"), QStringLiteral("www.imtranslator.net"),
            QStringLiteral("/translation/indonesian/to-english/translation/")},
        {"mem", QStringLiteral("MyMemory"), QStringLiteral("mymemory.translated.net"), QStringLiteral("/")},
        {"Indotr", QStringLiteral("IndoTranslate *"), QStringLiteral("www.indotranslate.com"), QStringLiteral("/")},
        {"inabahasa", QStringLiteral("InaBahasa *"), QStringLiteral("www.inabahasa.com"), QString()},
        {"ind", QStringLiteral("Kamus Indonesia *"), QStringLiteral("www.kamus.net"),
            QStringLiteral("/xhtml/indexmobile.html")},
    }};
};

} // namespace translator
