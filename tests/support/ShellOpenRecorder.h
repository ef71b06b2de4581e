// Records every target a test hands to the desktop and answers with a chosen shell result, so no
// browser or mail program starts during tests.
#pragma once

#include "platform/ShellOpen.h"

#include <QStringList>

class ShellOpenRecorder
{
public:
    // Installs itself as the shell-open handler until destroyed.
    explicit ShellOpenRecorder(int result = ShellOpenSucceeded) : result(result)
    {
        SetShellOpenHandler([this](const QString &target) {
            opened << target;
            return this->result;
        });
    }
    ~ShellOpenRecorder() { SetShellOpenHandler({}); }
    ShellOpenRecorder(const ShellOpenRecorder &) = delete;
    ShellOpenRecorder &operator=(const ShellOpenRecorder &) = delete;

    QStringList opened;
    int result;
};
