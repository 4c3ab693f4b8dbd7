/*
 * Declares a quotes window with an author combo box, a text browser, three labels and a horizontal
 * scroll bar, plus a txtDataB that reads the quotes file named at construction.
 */
#pragma once

#include "translator/learning/txtDataB.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollBar;
class QTextBrowser;

namespace translator {

// The quotes browser: pick an author, slide through the author's quotes.
class frmQuotes final : public QWidget
{
    Q_OBJECT

public:
    explicit frmQuotes(QWidget *owner = nullptr, const QString &quotesFile = QStringLiteral("quotes.dat"));

    QComboBox *Combo1 = nullptr;
    QLabel *Label1 = nullptr;
    QTextBrowser *d1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label2 = nullptr;
    QScrollBar *HScroll1 = nullptr;

private:
    void createControls();
    void connectHandlers();
    void Form_Load();
    void Combo1_Click(const QString &author);
    void HScroll1_Change();
    void showCounter(int position);

    // Its arrQuotes keeps slot 0 empty, so quote positions start at 1.
    txtDataB m_quotes;
};

} // namespace translator
