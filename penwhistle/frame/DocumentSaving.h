#pragma once

#include "penwhistle/document/DocumentHost.h"
#include "penwhistle/frame/FrameContext.h"
#include "platform/richtext/RichTextFile.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace qel {
struct SaveOutcome;
} // namespace qel

namespace penwhistle {

class DocumentWindow;
class RecentFiles;

// Save and Save As of documents, whoever asks (File > Save and Save As, Save All, AutoSave, the save offered on
// closing): the one road by which a document goes to its file. A short document is written at once; a long one in
// steps (RichTextBox::startSaveFile), the window answering and the status line showing how far the save has come
// (Esc ends it); a document still coming in is saved once it is whole, the status line saying that the save waits.
// The title keeps its "*" until the file holds the document, and whoever asked is told how the save ended only then.
// A save asked for while one of the same document goes on follows it, all asked for meanwhile as one save.
class DocumentSaving final
{
public:
    DocumentSaving(const FrameContext &frame, RecentFiles &recent);
    ~DocumentSaving();

    // Saves a document, active or not, to its file (a document never saved asks for a name first) or, with Save As,
    // to a file the user names; `ended` is told once how it ended (at once when the document was written at once).
    void save(DocumentWindow &document, SaveAs saveAs, SaveEnded ended);
    // File > Save All: each document once, one after the other in the order the windows were made, each made the
    // active one as its turn comes; a save ended early ends the rest.
    void saveAll();
    // A save of the document waits for it to be whole, or goes on.
    bool isSaving(const DocumentWindow &document) const;

private:
    enum class Naming { Kept, New };
    struct Target
    {
        QString path;
        qel::RichFileType type = qel::RichFileType::Rtf;
        Naming naming = Naming::Kept;
    };
    struct Run;

    void saveToNewFile(DocumentWindow &document, SaveEnded ended);
    // Tells about a file that could not be saved because it is read-only, and saves under a new name when asked to.
    void offerSaveAsForReadOnly(DocumentWindow &document, SaveEnded ended);
    // The document goes to the target with the save of it waiting or under way, or with one of its own.
    void join(DocumentWindow &document, const Target &target, std::vector<SaveEnded> told);
    void startWhenWhole(Run &run);
    void begin(Run &run);
    // The save ended: the status line and the title say how, its askers are told, and the saves asked for meanwhile
    // follow.
    void finished(const QObject *key, const qel::SaveOutcome &outcome);
    void follow(
        const QPointer<DocumentWindow> &document, const std::vector<std::pair<Target, SaveEnded>> &next, SaveEnd end);
    // The document closed before its save ended: its askers are told it was not saved.
    void forget(const QObject *key);
    Run *runOf(const QObject *key) const;
    std::unique_ptr<Run> take(const QObject *key);
    void saveEach(const std::shared_ptr<std::vector<QPointer<DocumentWindow>>> &rest);
    void finishSave(DocumentWindow &document);
    void setStatus(int stringId);

    FrameContext m_frame;
    RecentFiles &m_recent;
    std::vector<std::unique_ptr<Run>> m_runs;
};

} // namespace penwhistle
