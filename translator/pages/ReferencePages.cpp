#include "translator/pages/ReferencePages.h"

#include "controls/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/web/WebPane.h"
#include "translator/services/Services.h"
#include "translator/main/frmQuorvendal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace translator {

namespace {

constexpr auto EmptyBoxA = "Please enter text to find !";
constexpr auto EmptyBoxB = "Please enter text to find.     ";
constexpr auto NotFoundStart = "Finished searching document - '";
constexpr auto NotFoundEndA = "' was not found.";
constexpr auto NotFoundEndB = "' was not found.  ";
constexpr auto NoMoreA = "Finished searching phrases - no more matches found.   ";
constexpr auto NoMoreB = "Finished searching document - no more matches found.   ";
// two bare carriage returns: the message box breaks the line at each
constexpr auto ReturnQuestion = "\r\rDo you want to return to the start of the document?";

} // namespace

QUrl programPage(const QString &text)
{
    return QUrl::fromLocalFile(qel::AppPaths::programPath(text));
}

ReferencePages::ReferencePages(frmQuorvendal &window, Services &services)
    : QObject(&window)
    , m_window(window)
    , m_services(services)
{
    const std::pair<qelButton *, void (ReferencePages::*)()> loads[] = {
        {m_window.qelButton4, &ReferencePages::qelButton4_Click},
        {m_window.BrelVistaButton1, &ReferencePages::BrelVistaButton1_Click},
        {m_window.BrelVistaButton2, &ReferencePages::BrelVistaButton2_Click},
        {m_window.qelButton13, &ReferencePages::qelButton13_Click},
        {m_window.qelButton14, &ReferencePages::qelButton14_Click},
        {m_window.qelButton18, &ReferencePages::qelButton18_Click},
    };
    for (const auto &[button, handler] : loads)
        connect(button, &qelButton::Click, this, handler);

    const FindPair pairs[] = {
        {m_window.vbButton3, m_window.Text8, m_window.webBrwPhrs, Variant::A_Label28},
        {m_window.qelButton1, m_window.Text9, m_window.WebBrowser2, Variant::A_Label28},
        {m_window.qelButton10, m_window.Text3, m_window.irregular, Variant::B_MessageBox},
        {m_window.qelButton2, m_window.Text1, m_window.baku, Variant::B_MessageBox},
        {m_window.qelButton12, m_window.Text5, m_window.advv, Variant::B_MessageBox},
        {m_window.qelButton11, m_window.Text4, m_window.sing, Variant::B_MessageBox},
        {m_window.qelButton16, m_window.Text6, m_window.slangconv, Variant::B_MessageBox},
        {m_window.qelButton17, m_window.Text7, m_window.slangadd, Variant::B_MessageBox},
    };
    for (const FindPair &pair : pairs) {
        connect(pair.button, &qelButton::Click, this, [this, pair] { runPair(pair); });
        // Enter in the find box acts as the find button
        connect(pair.findBox, &QLineEdit::returnPressed, this, [this, pair] { runPair(pair); });
    }
}

void ReferencePages::runPair(const FindPair &pair)
{
    if (m_searching.contains(pair.view))
        return; // the previous search of this pane has not answered yet
    find(pair.findBox, pair.view, pair.variant, pair.button);
}

void ReferencePages::FindInPage(QLineEdit *findBox, qel::WebPane *webPane, Variant variant)
{
    find(findBox, webPane, variant, nullptr);
}

void ReferencePages::find(QLineEdit *findBox, qel::WebPane *webPane, Variant variant, qelButton *button)
{
    const QString text = findBox->text(); // not trimmed
    if (text.isEmpty()) {
        showResult(text, variant, Note::EmptyBox);
        return;
    }
    m_searching.insert(webPane);
    QPointer<qelButton> pairButton(button);
    if (button)
        button->SetEnabled(false);
    QPointer<qel::WebPane> pane(webPane);
    QPointer<ReferencePages> self(this);
    webPane->FindNext(text, [self, pane, pairButton, text, variant, webPane](qel::FindResult result) {
        if (!self)
            return;
        self->m_searching.remove(webPane);
        if (pairButton)
            pairButton->SetEnabled(true);
        if (!pane)
            return;
        switch (result) {
        case qel::FindResult::EmptyBody:
        case qel::FindResult::Found:
            return;
        case qel::FindResult::NotFound:
            self->showResult(text, variant, Note::NotFound);
            return;
        case qel::FindResult::NoMore:
            const QString question = QString::fromLatin1(variant == Variant::A_Label28 ? NoMoreA : NoMoreB)
                + QString::fromLatin1(ReturnQuestion);
            const auto answer
                = self->m_services.messageBox->MsgBox(question, qel::MsgButtons::YesNo, qel::MsgIcon::Question);
            if (answer == qel::MsgResult::Yes && pane)
                pane->ReturnToStart();
            return;
        }
    });
}

void ReferencePages::showResult(const QString &text, Variant variant, Note note)
{
    const bool empty = note == Note::EmptyBox;
    if (variant == Variant::A_Label28) {
        m_window.Label28->setText(empty
                ? QString::fromLatin1(EmptyBoxA)
                : QString::fromLatin1(NotFoundStart) + text + QString::fromLatin1(NotFoundEndA));
        return;
    }
    m_services.messageBox->MsgBox(empty ? QString::fromLatin1(EmptyBoxB)
                                        : QString::fromLatin1(NotFoundStart) + text + QString::fromLatin1(NotFoundEndB),
        qel::MsgButtons::OkOnly, qel::MsgIcon::Exclamation);
}

void ReferencePages::qelButton4_Click()
{
    m_window.WebBrowser2->Navigate(programPage(QStringLiteral("\\phrase\\diction2.htm")));
}

void ReferencePages::BrelVistaButton1_Click()
{
    m_window.baku->setVisible(true);
    m_window.baku->Navigate(programPage(QStringLiteral("\\docv\\bakusys.htm")));
}

void ReferencePages::BrelVistaButton2_Click()
{
    m_window.irregular->setVisible(true);
    m_window.irregular->Navigate(programPage(QStringLiteral("\\docv\\irrVerb.htm")));
}

void ReferencePages::qelButton13_Click()
{
    m_window.advv->SetOption(OptionBeforeLoad, true);
    m_window.advv->setVisible(true);
    m_window.advv->Navigate(programPage(QStringLiteral("\\adv-sink\\eng-abv.mht")));
}

void ReferencePages::qelButton14_Click()
{
    m_window.sing->SetOption(OptionBeforeLoad, true);
    m_window.sing->setVisible(true);
    m_window.sing->Navigate(programPage(QStringLiteral("\\adv-sink\\ind-singkt.mht")));
}

void ReferencePages::qelButton18_Click()
{
    m_window.slangadd->setVisible(true);
    m_window.slangconv->setVisible(true);
    m_window.slangconv->Navigate(programPage(QStringLiteral("\\adv-sink\\conv-slang.mht")));
    m_window.slangadd->Navigate(programPage(QStringLiteral("\\adv-sink\\adv-slang.mht")));
}

} // namespace translator
