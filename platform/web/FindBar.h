#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QWebEngineView;

namespace qel {

// The find prompt of a page view: Ctrl+F opens it over the view's top right corner, Enter finds the next match,
// Shift+Enter the one before, Escape closes it and clears the marks. Searches ignore case and wrap.
class FindBar final : public QWidget
{
    Q_OBJECT

public:
    // host: the widget that holds the engine; the bar floats over it
    FindBar(QWidget *host, QWebEngineView *engine);

    void open();
    void dismiss();
    void findMatch(bool backward);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeOverHost();

    QWidget *m_host;
    QWebEngineView *m_engine;
    QLineEdit *m_text = nullptr;
    QLabel *m_matches = nullptr;
};

} // namespace qel
