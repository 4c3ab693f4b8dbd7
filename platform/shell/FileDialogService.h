#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace qel {

// What an open or save dialog is asked to do.
struct FileDialogRequest
{
    bool open = true;
    QWidget *owner = nullptr;
    QString title;
    QStringList nameFilters; // Qt form: "Description (*.a *.b)"
    QString defaultSuffix;
    QString directory; // the folder the dialog starts in; empty: the desktop's choice
    bool multiSelect = false;
    bool fileMustExist = false;
    bool confirmOverwrite = false;

    bool operator==(const FileDialogRequest &) const = default;
};

// The paths the user chose; empty when the dialog was cancelled.
class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    virtual QStringList run(const FileDialogRequest &request) = 0;
};

// The desktop's file dialog.
class QtFileDialogService final : public FileDialogService
{
public:
    QStringList run(const FileDialogRequest &request) override;
};

} // namespace qel
