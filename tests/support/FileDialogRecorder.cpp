/*
 * Answers file dialogs in tests: the constructor installs respond as the responder and the
 * destructor removes it, and each request is logged before the next queued answer is taken.
 */
#include "support/FileDialogRecorder.h"

#include <QDir>
#include <QFileInfo>

FileDialogRecorder::FileDialogRecorder()
{
    SetFileDialogResponder([this](const FileDialogRequest &r) { return respond(r); });
}

FileDialogRecorder::~FileDialogRecorder()
{
    SetFileDialogResponder({});
}

void FileDialogRecorder::choose(const QString &fileName, int filterIndex)
{
    answers.push_back({true, QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()), filterIndex});
}

void FileDialogRecorder::cancel()
{
    answers.push_back({});
}

FileDialogAnswer FileDialogRecorder::respond(const FileDialogRequest &request)
{
    requests.append(request);
    FileDialogAnswer answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // A cancel, queued or from an empty queue, returns no file name and the request's own filter
    // index; an accepted answer with filter 0 takes the request's index too.
    if (!answer.accepted) {
        answer.fileName.clear();
        answer.filterIndex = request.filterIndex;
    } else if (answer.filterIndex == 0) {
        answer.filterIndex = request.filterIndex;
    }
    return answer;
}
