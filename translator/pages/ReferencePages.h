#pragma once

#include <QObject>
#include <QSet>
#include <QUrl>

class QLineEdit;
class qelButton;

namespace qel {
class WebPane;
}

namespace translator {

class frmQuorvendal;
struct Services;

// A page file under the program folder, as a web address ("\phrase\phprs.mht" and the like).
QUrl programPage(const QString &text);

// The reference pages (phrases, Indonesian definitions, Kata Baku, irregular verbs, abbreviations,
// Singkatan, slang): their "Load Databases" buttons and the find-in-page of their eight find pairs.
class ReferencePages final : public QObject
{
    Q_OBJECT

public:
    // Where a pair shows its notes: the info panel's Label28, or message boxes.
    enum class Variant { A_Label28, B_MessageBox };

    // The Codejock browser option that the loads of advv and sing switch on first.
    static constexpr int OptionBeforeLoad = 5;

    ReferencePages(frmQuorvendal &window, Services &services);

    // Finds the find box's text in the page after the current selection. The answer arrives later; the pair's
    // button stays disabled until then, so that one pane never runs two searches at once.
    void FindInPage(QLineEdit *findBox, qel::WebPane *webPane, Variant variant);

    void qelButton4_Click();
    void BrelVistaButton1_Click();
    void BrelVistaButton2_Click();
    void qelButton13_Click();
    void qelButton14_Click();
    void qelButton18_Click();

private:
    struct FindPair
    {
        qelButton *button;
        QLineEdit *findBox;
        qel::WebPane *view;
        Variant variant;
    };
    enum class Note { EmptyBox, NotFound };
    void runPair(const FindPair &pair);
    void find(QLineEdit *findBox, qel::WebPane *webPane, Variant variant, qelButton *button);
    void showResult(const QString &text, Variant variant, Note note);

    frmQuorvendal &m_window;
    Services &m_services;
    QSet<qel::WebPane *> m_searching;
};

} // namespace translator
