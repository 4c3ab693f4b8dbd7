#include "penwhistle/frame/DocumentSaving.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameDialogs.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/FrameModes.h"
#include "penwhistle/frame/FrameRules.h"
#include "penwhistle/frame/RecentFiles.h"
#include "penwhistle/frame/StatusLine.h"
#include "platform/richtext/DocumentSave.h"
#include "platform/richtext/RichTextBox.h"

#include <QFileInfo>
#include <QTimer>
#include <algorithm>

namespace penwhistle {

namespace {

constexpr int SavedTitleLength = 40;

} // namespace

// A document's save, waiting for the document to be whole or under way: those it answers, and the saves asked for
// once it was under way, which follow it as one.
struct DocumentSaving::Run
{
    const QObject *key = nullptr;
    QPointer<DocumentWindow> document;
    Target target;
    std::vector<SaveEnded> told;
    std::vector<std::pair<Target, SaveEnded>> next;
    bool underWay = false;
    bool inSteps = false;
    QMetaObject::Connection gone;
};

DocumentSaving::DocumentSaving(const FrameContext &frame, RecentFiles &recent)
    : m_frame(frame)
    , m_recent(recent)
{
}

DocumentSaving::~DocumentSaving()
{
    for (const std::unique_ptr<Run> &run : m_runs)
        QObject::disconnect(run->gone);
}

void DocumentSaving::setStatus(int stringId)
{
    m_frame.status.setLblStatus(0, m_frame.core.str(stringId));
}

bool DocumentSaving::isSaving(const DocumentWindow &document) const
{
    return runOf(&document) != nullptr;
}

void DocumentSaving::save(DocumentWindow &document, SaveAs saveAs, SaveEnded ended)
{
    if (!ended)
        ended = [](SaveEnd) {};
    if (saveAs == SaveAs::Yes || document.FileName().isEmpty()) {
        saveToNewFile(document, std::move(ended));
        return;
    }
    const QString path = document.FileName();
    setStatus(StringId::Saving);
    qel::RichFileType type = qel::RichFileType::Rtf;
    if (!isRichTextSaveName(path)) {
        type = qel::RichFileType::Text;
        if (m_frame.core.prefs().get(QStringLiteral("WarnTextFormat"), QStringLiteral("1")) == QLatin1String("1")) {
            const int answer = m_frame.core.ShowMsgBox(m_frame.core.str(StringId::WarnTextSaveChanges)
                    + ShortenText(document.strFileName(), SavedTitleLength) + u'?'
                    + m_frame.core.str(StringId::WarnTextLost),
                QString::number(StringId::WarnTextInfo), MsgStyle::Exclamation, QString::number(StringId::DontWarn),
                QString::number(StringId::DontSave), QString::number(StringId::Save), ResultFirst);
            if (answer == ResultThird) {
                m_frame.core.prefs().set(QStringLiteral("WarnTextFormat"), QStringLiteral("0"));
            } else if (answer != ResultFirst) {
                setStatus(StringId::Ready);
                ended(SaveEnd::NotSaved);
                return;
            }
        }
    }
    // a read-only file is not replaced, whoever runs the program
    if (IsReadOnlyFile(path)) {
        offerSaveAsForReadOnly(document, std::move(ended));
        return;
    }
    join(document, {path, type, Naming::Kept}, {std::move(ended)});
}

void DocumentSaving::saveToNewFile(DocumentWindow &document, SaveEnded ended)
{
    const QString result
        = frameFileDialog(m_frame, false, QString(), saveDialogFilter(m_frame.core.str(StringId::AllFiles)),
            m_frame.core.str(StringId::SaveAsTitle), OpenFileFlag::OverwritePrompt);
    if (result.isEmpty()) {
        ended(SaveEnd::NotSaved);
        return;
    }
    QString path = firstPath(result);
    qel::RichFileType type = qel::RichFileType::Rtf;
    if (!isRichTextSaveName(path)) {
        type = qel::RichFileType::Text;
        if (m_frame.core.prefs().get(QStringLiteral("WarnTextFormat"), QStringLiteral("1")) == QLatin1String("1")) {
            const int answer = m_frame.core.ShowMsgBox(
                QStringLiteral("Saving to this format will cause all existing formatting to be lost."),
                QStringLiteral("This format doesn\u2019t support formatting that you may have put in your document."),
                MsgStyle::Exclamation, QString::number(StringId::SaveAsText), QString::number(StringId::SaveRtf),
                QString::number(StringId::DontSave), ResultFirst);
            if (answer == ResultSecond) {
                type = qel::RichFileType::Rtf;
                path += QStringLiteral(".rtf");
                // the dialog asked about the name it showed, not about this one
                if (QFileInfo::exists(path)) {
                    const int replace = m_frame.core.ShowMsgBox(
                        GetFileTitle(path, m_frame.core.g.btUntitledCount) + QStringLiteral(" already exists."),
                        QStringLiteral("Do you want to replace it?"), MsgStyle::Exclamation, QString(),
                        QString::number(StringId::Cancel), QStringLiteral("&Replace"), ResultSecond);
                    if (replace != ResultFirst) {
                        ended(SaveEnd::NotSaved);
                        return;
                    }
                }
            } else if (answer != ResultThird) {
                ended(SaveEnd::NotSaved);
                return;
            }
        }
    }
    if (IsReadOnlyFile(path)) {
        offerSaveAsForReadOnly(document, std::move(ended));
        return;
    }
    m_frame.status.setLblSimple(QString());
    m_frame.status.setLblSimple(m_frame.core.str(StringId::Saving));
    join(document, {path, type, Naming::New}, {std::move(ended)});
}

void DocumentSaving::offerSaveAsForReadOnly(DocumentWindow &document, SaveEnded ended)
{
    const int answer = m_frame.core.ShowMsgBox(QString::number(StringId::SaveReadOnly),
        QString::number(StringId::SaveReadOnlyInfo), MsgStyle::Exclamation, QString(),
        QString::number(StringId::Cancel), QString::number(StringId::SaveAs), ResultFirst);
    if (answer == ResultFirst)
        saveToNewFile(document, std::move(ended));
    else
        ended(SaveEnd::NotSaved);
}

DocumentSaving::Run *DocumentSaving::runOf(const QObject *key) const
{
    const auto found = std::find_if(
        m_runs.begin(), m_runs.end(), [key](const std::unique_ptr<Run> &run) { return run->key == key; });
    return found == m_runs.end() ? nullptr : found->get();
}

std::unique_ptr<DocumentSaving::Run> DocumentSaving::take(const QObject *key)
{
    const auto found = std::find_if(
        m_runs.begin(), m_runs.end(), [key](const std::unique_ptr<Run> &run) { return run->key == key; });
    if (found == m_runs.end())
        return nullptr;
    std::unique_ptr<Run> run = std::move(*found);
    m_runs.erase(found);
    QObject::disconnect(run->gone);
    return run;
}

void DocumentSaving::join(DocumentWindow &document, const Target &target, std::vector<SaveEnded> told)
{
    if (Run *run = runOf(&document)) {
        // under way, it has read the document already: what was asked for since follows it
        if (run->underWay) {
            for (SaveEnded &ended : told)
                run->next.emplace_back(target, std::move(ended));
        } else {
            run->target = target;
            std::move(told.begin(), told.end(), std::back_inserter(run->told));
        }
        return;
    }
    auto run = std::make_unique<Run>();
    run->key = &document;
    run->document = &document;
    run->target = target;
    run->told = std::move(told);
    const QObject *key = &document;
    run->gone
        = QObject::connect(&document, &QObject::destroyed, m_frame.frame.frameWidget(), [this, key] { forget(key); });
    m_runs.push_back(std::move(run));
    startWhenWhole(*m_runs.back());
}

void DocumentSaving::startWhenWhole(Run &run)
{
    DocumentWindow &document = *run.document;
    if (document.rtfText->isSettled()) {
        begin(run);
        return;
    }
    // a document still coming in (or taking a long paste) is saved as soon as it is whole, with the keys typed
    // meanwhile; the status line says that the save waits
    const QObject *key = run.key;
    document.whenWhole(m_frame.core.str(StringId::Saving), [this, key] {
        if (Run *waiting = runOf(key))
            begin(*waiting);
    });
}

void DocumentSaving::begin(Run &run)
{
    run.underWay = true;
    DocumentWindow &document = *run.document;
    const Target target = run.target;
    const QObject *key = run.key;
    if (document.rtfText->textLength(false) < qel::SaveInStepsChars) {
        qel::SaveOutcome outcome;
        outcome.failure = document.rtfText->SaveFile(target.path, target.type);
        finished(key, outcome);
        return;
    }
    // the status line shows how far the save has come
    run.inSteps = true;
    m_frame.status.setLblSimple(QString());
    QObject::connect(
        document.rtfText, &qel::RichTextBox::saveEnded, &document,
        [this, key](const qel::SaveOutcome &outcome) { finished(key, outcome); }, Qt::SingleShotConnection);
    document.rtfText->startSaveFile(target.path, target.type);
}

void DocumentSaving::finished(const QObject *key, const qel::SaveOutcome &outcome)
{
    const std::unique_ptr<Run> run = take(key);
    if (!run || !run->document)
        return;
    DocumentWindow &document = *run->document;
    const Target &target = run->target;
    const SaveEnded tell = [this, told = run->told, next = run->next, document = run->document](SaveEnd end) {
        for (const SaveEnded &ended : told)
            ended(end);
        follow(document, next, end);
    };
    if (target.naming == Naming::New)
        m_frame.status.setLblSimple(QString());
    // the document says that a save ended early
    if (outcome.stopped) {
        tell(SaveEnd::Stopped);
        return;
    }
    if (outcome.failure) {
        if (run->inSteps)
            setStatus(StringId::Ready);
        // only a file or folder that may not be written is read-only; a full disc and the rest are reported as
        // they are, naming the file; either way the file keeps its old content and the document its changes
        if (outcome.failure->number == qel::ErrorNumber::PathFileAccess) {
            offerSaveAsForReadOnly(document, tell);
            return;
        }
        if (target.naming == Naming::New)
            m_frame.frame.reportError(m_frame.core.str(StringId::SavingPrefix)
                    + GetFileTitle(target.path, m_frame.core.g.btUntitledCount) + m_frame.core.str(StringId::AsNewFile),
                target.path, *outcome.failure);
        else
            m_frame.frame.reportError(
                QStringLiteral("attempting to save ") + target.path, target.path, *outcome.failure);
        tell(SaveEnd::NotSaved);
        return;
    }
    if ((target.naming == Naming::Kept || run->inSteps) && !m_frame.modes.liveWordCount())
        setStatus(StringId::Ready);
    // the file holds the document as it was read: a change made since keeps the change mark, and Save
    if (outcome.changedSince)
        document.SetStrFileName(GetFileTitle(document.FileName(), m_frame.core.g.btUntitledCount));
    else
        finishSave(document);
    if (target.naming == Naming::New) {
        qel::Status listed = m_recent.AddRecentFile(target.path);
        if (!listed)
            listed = m_recent.BuildRecentMenu();
        // the document is saved; a recent list that cannot be read is reported as this command's error
        if (listed)
            m_frame.frame.reportError(m_frame.core.str(StringId::SavingPrefix)
                    + GetFileTitle(target.path, m_frame.core.g.btUntitledCount) + m_frame.core.str(StringId::AsNewFile),
                target.path, *listed);
    } else if (m_frame.documents.ActiveForm() == &document) {
        // a document saved in the background (AutoSave) stays where it is, behind the one the user works in
        document.rtfText->setFocus();
    }
    m_frame.status.countWordsIfLive();
    tell(SaveEnd::Saved);
}

void DocumentSaving::follow(
    const QPointer<DocumentWindow> &document, const std::vector<std::pair<Target, SaveEnded>> &next, SaveEnd end)
{
    if (next.empty())
        return;
    std::vector<SaveEnded> told;
    for (const auto &asked : next)
        told.push_back(asked.second);
    // asked for once the save had read the document: saved again when it changed since or goes to another file
    const Target &target = next.back().first;
    if (document && end == SaveEnd::Saved && (document->bChanged() || target.path != document->FileName())) {
        join(*document, target, std::move(told));
        return;
    }
    for (const SaveEnded &ended : told)
        ended(document ? end : SaveEnd::NotSaved);
}

void DocumentSaving::forget(const QObject *key)
{
    const std::unique_ptr<Run> run = take(key);
    if (!run)
        return;
    std::vector<SaveEnded> told = run->told;
    for (const auto &asked : run->next)
        told.push_back(asked.second);
    // told once the window has gone, not from inside its destruction
    QTimer::singleShot(0, m_frame.frame.frameWidget(), [told] {
        for (const SaveEnded &ended : told)
            ended(SaveEnd::NotSaved);
    });
}

void DocumentSaving::finishSave(DocumentWindow &document)
{
    // the AutoSave count starts again after every save
    document.markUnchanged();
    // the Save item speaks of the active document
    if (m_frame.documents.ActiveForm() == &document)
        m_frame.menus.setItemEnabled(QStringLiteral("mnuFileSave"), false);
    document.SetStrFileName(GetFileTitle(document.FileName(), m_frame.core.g.btUntitledCount));
}

void DocumentSaving::saveAll()
{
    auto rest = std::make_shared<std::vector<QPointer<DocumentWindow>>>();
    for (DocumentWindow *document : m_frame.documents.documentWindows())
        rest->emplace_back(document);
    std::reverse(rest->begin(), rest->end());
    saveEach(rest);
}

void DocumentSaving::saveEach(const std::shared_ptr<std::vector<QPointer<DocumentWindow>>> &rest)
{
    while (!rest->empty()) {
        const QPointer<DocumentWindow> document = rest->back();
        rest->pop_back();
        if (!document)
            continue;
        m_frame.documents.activate(document);
        if (m_frame.documents.ActiveForm() != document)
            continue;
        save(*document, SaveAs::No, [this, rest](SaveEnd end) {
            if (end != SaveEnd::Stopped)
                saveEach(rest);
        });
        return;
    }
    setStatus(StringId::Ready);
}

} // namespace penwhistle
