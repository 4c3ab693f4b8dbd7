#pragma once

#include <QObject>
#include <QSet>

class QLabel;
class QLineEdit;
class qelButton;

namespace qel {
class NoteLabel;
class MessageBoxService;
class WebPane;
}

namespace translator {

// The controls of the reference pages: each page view with its find box and find button, and the buttons that
// load the pages.
struct ReferencePageControls
{
    // phrases, on the "Basic Translator" page
    qel::WebPane *webBrwPhrs = nullptr;
    QLineEdit *Text8 = nullptr;
    qelButton *vbButton3 = nullptr;
    // Indonesian definitions
    qel::WebPane *WebBrowser2 = nullptr;
    QLineEdit *Text9 = nullptr;
    qelButton *qelButton1 = nullptr;
    qelButton *qelButton4 = nullptr;
    // "Irregular Verb" and "Kata Baku"
    qel::WebPane *irregular = nullptr;
    QLineEdit *Text3 = nullptr;
    qelButton *qelButton10 = nullptr;
    qelButton *BrelVistaButton2 = nullptr;
    qel::WebPane *baku = nullptr;
    QLineEdit *Text1 = nullptr;
    qelButton *qelButton2 = nullptr;
    qelButton *BrelVistaButton1 = nullptr;
    // abbreviations and Singkatan
    qel::WebPane *advv = nullptr;
    QLineEdit *Text5 = nullptr;
    qelButton *qelButton12 = nullptr;
    qelButton *qelButton13 = nullptr;
    qel::WebPane *sing = nullptr;
    QLineEdit *Text4 = nullptr;
    qelButton *qelButton11 = nullptr;
    qelButton *qelButton14 = nullptr;
    // slang: qelButton18 loads both views
    qel::WebPane *slangconv = nullptr;
    QLineEdit *Text6 = nullptr;
    qelButton *qelButton16 = nullptr;
    qel::WebPane *slangadd = nullptr;
    QLineEdit *Text7 = nullptr;
    qelButton *qelButton17 = nullptr;
    qelButton *qelButton18 = nullptr;
    // the info panel's line, where the phrases and definitions pairs show their notes
    qel::NoteLabel *Label28 = nullptr;
};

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

    ReferencePages(const ReferencePageControls &controls, qel::MessageBoxService &messages, QObject *parent);

    // The load handler's steps: the irregular verbs are hidden until loaded; the pages start blank, and the
    // phrases show their page at once.
    void hideIrregularVerbs();
    void blankPages();
    void loadPhrases();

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

    const ReferencePageControls m_ui;
    qel::MessageBoxService &m_messages;
    QSet<qel::WebPane *> m_searching;
};

} // namespace translator
