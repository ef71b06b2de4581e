// Records every file dialog a test causes and answers it, so flows with file choices run unattended.
#pragma once

#include "platform/FileDialog.h"

#include <QList>

#include <deque>

class FileDialogRecorder
{
public:
    // Installs itself as the responder until destroyed.
    FileDialogRecorder();
    ~FileDialogRecorder();
    FileDialogRecorder(const FileDialogRecorder &) = delete;
    FileDialogRecorder &operator=(const FileDialogRecorder &) = delete;

    // Answers given in order; once they run out, each dialog is cancelled.
    // choose: the dialog returns fileName (made absolute) with the given 1-based filter, or with
    // the request's own filter index when filterIndex is 0.
    void choose(const QString &fileName, int filterIndex = 0);
    void cancel();

    const QList<FileDialogRequest> &shown() const { return requests; }
    int count() const { return static_cast<int>(requests.size()); }
    const FileDialogRequest &last() const { return requests.back(); }

private:
    FileDialogAnswer respond(const FileDialogRequest &request);

    std::deque<FileDialogAnswer> answers;
    QList<FileDialogRequest> requests;
};
