/*
 * Wires the reference page views to their load buttons and to eight find pairs, and runs
 * find-in-page on them. The constructor connects each load button to its handler, and each pair's
 * button and Enter key to runPair, which skips a pane whose earlier search is still in
 * m_searching. find hands the box text to the pane's FindNext and handles the answer in a
 * callback: the pane leaves m_searching, the button is enabled again, and a not-found or no-more
 * answer is reported. A pair's Variant decides whether its notes go to Label28 or to a message
 * box.
 */
#include "translator/pages/ReferencePages.h"

#include "controls/qelButton/qelButton.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/NoteLabel.h"
#include "platform/web/WebPane.h"
#include "translator/services/ProgramPages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>

namespace translator {

namespace {

// The A texts go to Label28 and the B texts to message boxes; the trailing blanks are part of the
// shown text.
constexpr auto EmptyBoxA = "Please enter text to find !";
constexpr auto EmptyBoxB = "Please enter text to find.     ";
// A not-found note is NotFoundStart, the searched text, then the variant's ending: for "kata" in
// variant A it reads "Finished searching document - 'kata' was not found.".
constexpr auto NotFoundStart = "Finished searching document - '";
constexpr auto NotFoundEndA = "' was not found.";
constexpr auto NotFoundEndB = "' was not found.  ";
constexpr auto NoMoreA = "Finished searching phrases - no more matches found.   ";
constexpr auto NoMoreB = "Finished searching document - no more matches found.   ";
// two bare carriage returns: the message box breaks the line at each
constexpr auto ReturnQuestion = "\r\rDo you want to return to the start of the document?";

} // namespace

// m_messages is a reference, so the message service must outlive this object; the controls are
// copied into m_ui.
ReferencePages::ReferencePages(const ReferencePageControls &controls, qel::MessageBoxService &messages, QObject *parent)
    : QObject(parent)
    , m_ui(controls)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("ReferencePages"));
    // Each load button is paired with the member handler it runs, so one loop makes all six
    // connections.
    const std::pair<qelButton *, void (ReferencePages::*)()> loads[] = {
        {m_ui.qelButton4, &ReferencePages::qelButton4_Click},
        {m_ui.BrelVistaButton1, &ReferencePages::BrelVistaButton1_Click},
        {m_ui.BrelVistaButton2, &ReferencePages::BrelVistaButton2_Click},
        {m_ui.qelButton13, &ReferencePages::qelButton13_Click},
        {m_ui.qelButton14, &ReferencePages::qelButton14_Click},
        {m_ui.qelButton18, &ReferencePages::qelButton18_Click},
    };
    for (const auto &[button, handler] : loads)
        connect(button, &qelButton::Click, this, handler);

    // Each entry holds the find button, the find box, the view searched and where notes go; only
    // the phrases and definitions pairs note on Label28.
    const FindPair pairs[] = {
        {m_ui.vbButton3, m_ui.Text8, m_ui.webBrwPhrs, Variant::A_Label28},
        {m_ui.qelButton1, m_ui.Text9, m_ui.WebBrowser2, Variant::A_Label28},
        {m_ui.qelButton10, m_ui.Text3, m_ui.irregular, Variant::B_MessageBox},
        {m_ui.qelButton2, m_ui.Text1, m_ui.baku, Variant::B_MessageBox},
        {m_ui.qelButton12, m_ui.Text5, m_ui.advv, Variant::B_MessageBox},
        {m_ui.qelButton11, m_ui.Text4, m_ui.sing, Variant::B_MessageBox},
        {m_ui.qelButton16, m_ui.Text6, m_ui.slangconv, Variant::B_MessageBox},
        {m_ui.qelButton17, m_ui.Text7, m_ui.slangadd, Variant::B_MessageBox},
    };
    for (const FindPair &pair : pairs) {
        // The pair is captured by value because the pairs array is local and is gone once the
        // constructor returns.
        connect(pair.button, &qelButton::Click, this, [this, pair] { runPair(pair); });
        // Enter in the find box acts as the find button
        connect(pair.findBox, &QLineEdit::returnPressed, this, [this, pair] { runPair(pair); });
    }
}

void ReferencePages::hideIrregularVerbs()
{
    // The irregular verbs view stays hidden until BrelVistaButton2 loads it.
    m_ui.irregular->setVisible(false);
}

void ReferencePages::blankPages()
{
    // Only the six views with their own load buttons start blank; webBrwPhrs is loaded by
    // loadPhrases and WebBrowser2 by qelButton4.
    for (qel::WebPane *view : {m_ui.baku, m_ui.irregular, m_ui.advv, m_ui.sing, m_ui.slangconv, m_ui.slangadd})
        view->Navigate(QUrl(QStringLiteral("about:blank")));
}

void ReferencePages::loadPhrases()
{
    m_ui.webBrwPhrs->Navigate(programPage(QStringLiteral("\\phrase\\phprs.mht")));
}

void ReferencePages::runPair(const FindPair &pair)
{
    // A second click or Enter while this pane's answer is pending starts nothing, so one pane
    // never runs two searches.
    if (m_searching.contains(pair.view))
        return; // the previous search of this pane has not answered yet
    find(pair.findBox, pair.view, pair.variant, pair.button);
}

void ReferencePages::FindInPage(QLineEdit *findBox, qel::WebPane *webPane, Variant variant)
{
    // No button is passed, so none is disabled, and the m_searching check of runPair is not made
    // on this path.
    find(findBox, webPane, variant, nullptr);
}

void ReferencePages::find(QLineEdit *findBox, qel::WebPane *webPane, Variant variant, qelButton *button)
{
    // Only a truly empty box is refused; a box of blanks is searched as it stands.
    const QString text = findBox->text(); // not trimmed
    if (text.isEmpty()) {
        showResult(text, variant, Note::EmptyBox);
        return;
    }
    // The pane is marked busy and the button disabled before FindNext; the callback undoes both
    // whatever the result.
    m_searching.insert(webPane);
    QPointer<qelButton> pairButton(button);
    if (button)
        button->SetEnabled(false);
    // The guarded pointers let the callback see whether the pane, the button or this object was
    // deleted before the answer; webPane is also captured raw because it is the set key, which a
    // cleared guard could not give back.
    QPointer<qel::WebPane> pane(webPane);
    QPointer<ReferencePages> self(this);
    webPane->FindNext(text, [self, pane, pairButton, text, variant, webPane](qel::FindResult result) {
        if (!self)
            return;
        // The set entry and the button are restored before the pane check, so a pane deleted
        // during the search still frees both.
        self->m_searching.remove(webPane);
        if (pairButton)
            pairButton->SetEnabled(true);
        if (!pane)
            return;
        switch (result) {
        // These results show no note.
        case qel::FindResult::EmptyBody:
        case qel::FindResult::Found:
            return;
        case qel::FindResult::NotFound:
            self->showResult(text, variant, Note::NotFound);
            return;
        case qel::FindResult::NoMore:
            // The no-more wording depends on the variant (phrases or document), followed by the
            // return question; the pane is checked again after MsgBox returns, since it may have
            // been deleted while the box was open.
            const QString question = QString::fromLatin1(variant == Variant::A_Label28 ? NoMoreA : NoMoreB)
                + QString::fromLatin1(ReturnQuestion);
            const auto answer = self->m_messages.MsgBox(question, qel::MsgButtons::YesNo, qel::MsgIcon::Question);
            if (answer == qel::MsgResult::Yes && pane)
                pane->ReturnToStart();
            return;
        }
    });
}

void ReferencePages::showResult(const QString &text, Variant variant, Note note)
{
    // Variant A overwrites Label28's caption with the note; variant B shows it in an OK-only
    // exclamation box.
    const bool empty = note == Note::EmptyBox;
    if (variant == Variant::A_Label28) {
        m_ui.Label28->SetCaption(empty ? QString::fromLatin1(EmptyBoxA)
                                       : QString::fromLatin1(NotFoundStart) + text + QString::fromLatin1(NotFoundEndA));
        return;
    }
    m_messages.MsgBox(empty ? QString::fromLatin1(EmptyBoxB)
                            : QString::fromLatin1(NotFoundStart) + text + QString::fromLatin1(NotFoundEndB),
        qel::MsgButtons::OkOnly, qel::MsgIcon::Exclamation);
}

void ReferencePages::qelButton4_Click()
{
    m_ui.WebBrowser2->Navigate(programPage(QStringLiteral("\\phrase\\diction2.htm")));
}

void ReferencePages::BrelVistaButton1_Click()
{
    // The view is made visible before it navigates, so a view hidden at start-up appears with its
    // page.
    m_ui.baku->setVisible(true);
    m_ui.baku->Navigate(programPage(QStringLiteral("\\docv\\bakusys.htm")));
}

void ReferencePages::BrelVistaButton2_Click()
{
    m_ui.irregular->setVisible(true);
    // This undoes hideIrregularVerbs.
    m_ui.irregular->Navigate(programPage(QStringLiteral("\\docv\\irrVerb.htm")));
}

void ReferencePages::qelButton13_Click()
{
    // The option is switched on before the view is shown and loaded; qelButton14_Click does the
    // same for sing.
    m_ui.advv->SetOption(OptionBeforeLoad, true);
    m_ui.advv->setVisible(true);
    m_ui.advv->Navigate(programPage(QStringLiteral("\\adv-sink\\eng-abv.mht")));
}

void ReferencePages::qelButton14_Click()
{
    m_ui.sing->SetOption(OptionBeforeLoad, true);
    m_ui.sing->setVisible(true);
    m_ui.sing->Navigate(programPage(QStringLiteral("\\adv-sink\\ind-singkt.mht")));
}

void ReferencePages::qelButton18_Click()
{
    // One button shows and loads both slang views.
    m_ui.slangadd->setVisible(true);
    m_ui.slangconv->setVisible(true);
    m_ui.slangconv->Navigate(programPage(QStringLiteral("\\adv-sink\\conv-slang.mht")));
    m_ui.slangadd->Navigate(programPage(QStringLiteral("\\adv-sink\\adv-slang.mht")));
}

} // namespace translator
