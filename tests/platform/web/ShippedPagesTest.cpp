/*
 * Checks the pages shipped in the source tree's data/pages folder. One test reads every archive's
 * raw bytes for its line endings. The other loads each listed page into one shared WebView in
 * turn, reads its body text and runs the page find on a phrase the page must contain.
 */
#include "tests/platform/web/WebTestSupport.h"

#include <QDir>
#include <QDirIterator>

using namespace qel;
using namespace qel::test;

namespace {

QString pagesFolder()
{
    return QStringLiteral(QEL_SOURCE_DIR) + QStringLiteral("/data/pages");
}

// Each page the program loads, with a text it must show.
const std::pair<const char *, const char *> ShippedPages[] = {
    {"phrase/phprs.mht", "Selamat pagi."},
    {"phrase/diction2.htm", "musyawarah"},
    {"docv/bakusys.htm", "silakan"},
    {"docv/irrVerb.htm", "understood"},
    {"adv-sink/eng-abv.mht", "as soon as possible"},
    {"adv-sink/ind-singkt.mht", "kartu tanda penduduk"},
    {"adv-sink/conv-slang.mht", "hit the books"},
    {"adv-sink/adv-slang.mht", "talk to you later"},
    {"res/wikipedia.mht", "Wikipedia"},
    {"res/onlinetrans.mht", "Translator"},
};

} // namespace

TEST(ShippedPages, EveryArchiveHasCarriageReturnLineEnds)
{
    QDirIterator pages(pagesFolder(), {QStringLiteral("*.mht")}, QDir::Files, QDirIterator::Subdirectories);
    int archives = 0;
    while (pages.hasNext()) {
        const QString path = pages.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Equal counts of "\n" and "\r\n" mean that every line feed is preceded by a carriage
        // return. An archive with bare line feeds shows nothing, as WebViewTest checks.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        // More than ten lines rules out an empty or truncated archive.
        EXPECT_GT(bytes.count("\r\n"), 10);
        ++archives;
    }
    EXPECT_GE(archives, 7);
}

TEST(ShippedPages, EachPageLoadsAndHoldsItsText)
{
    WebView view;
    view.resize(800, 600);
    view.show();
    for (const auto &[page, text] : ShippedPages) {
        SCOPED_TRACE(page);
        const QString path = pagesFolder() + u'/' + QString::fromLatin1(page);
        ASSERT_TRUE(QFile::exists(path));
        ASSERT_TRUE(navigateAndWait(view, QUrl::fromLocalFile(path)));
        const QString body = bodyText(view);
        // More than 400 characters means the page's real content loaded, not just a title.
        EXPECT_GT(body.size(), 400);
        EXPECT_TRUE(body.contains(QString::fromUtf8(text), Qt::CaseInsensitive)) << body.left(200).toStdString();
        // the find of the pages works on each of them
        EXPECT_EQ(findNext(view, QString::fromUtf8(text)), FindResult::Found);
    }
}
