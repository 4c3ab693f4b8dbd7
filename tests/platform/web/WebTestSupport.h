#pragma once

#include "platform/web/WebView.h"

#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace qel::test {

// How long the engine may take for one load or script; a slow machine starts the engine in a few seconds.
constexpr int EngineTimeout = 60000;

// Runs the event loop until the callback given to start answers, or the time runs out.
template <typename T, typename Start> std::optional<T> await(Start start)
{
    std::optional<T> result;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    start([&](T value) {
        result = std::move(value);
        loop.quit();
    });
    if (!result) {
        timeout.start(EngineTimeout);
        loop.exec();
    }
    return result;
}

inline std::optional<FindResult> findNext(WebView &view, const QString &text)
{
    return await<FindResult>([&](auto done) { view.FindNext(text, done); });
}

inline QString script(WebView &view, const QString &source)
{
    const auto value = await<QVariant>([&](auto done) { view.RunScript(source, done); });
    return value ? value->toString() : QStringLiteral("<no answer>");
}

inline QString bodyText(WebView &view)
{
    return await<QString>([&](auto done) { view.BodyText(done); }).value_or(QStringLiteral("<no answer>"));
}

// Navigates and waits until the page has loaded; false when it did not load in time.
inline bool navigateAndWait(WebPane &view, const QUrl &url)
{
    QSignalSpy done(&view, &WebPane::NavigateComplete);
    view.Navigate(url);
    return done.wait(EngineTimeout);
}

// An MHTML archive of one HTML page with the given line ends.
inline QByteArray mhtml(const QByteArray &html, const QByteArray &lineEnd)
{
    QByteArray text = "From: <Saved by qelDictionary>\n"
                      "Subject: test\n"
                      "MIME-Version: 1.0\n"
                      "Content-Type: multipart/related;\n"
                      "\ttype=\"text/html\";\n"
                      "\tboundary=\"----=_NextPart_test\"\n"
                      "\n"
                      "------=_NextPart_test\n"
                      "Content-Type: text/html; charset=\"utf-8\"\n"
                      "Content-Transfer-Encoding: 8bit\n"
                      "Content-Location: file:///test/page.htm\n"
                      "\n"
        + html + "\n------=_NextPart_test--\n";
    text.replace("\n", lineEnd);
    return text;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace qel::test
