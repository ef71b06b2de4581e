// Opening a document or web address with the desktop's own handler, as the Windows shell's
// default verb does, with the shell's result convention.
#pragma once

#include <QString>

#include <functional>

// Shell results: above 32 the target was handed to a handler.
constexpr int ShellOpenSucceeded = 42;
constexpr int ShellOpenNoAssociation = 31;

// Hands the target (a URL such as "https://..." or "mailto:...", as text) to the desktop.
// Gives ShellOpenSucceeded, or ShellOpenNoAssociation when the desktop could not open it.
int ShellOpen(const QString &target);

// Tests: while a handler is installed, ShellOpen gives it every target instead of the desktop.
using ShellOpenHandler = std::function<int(const QString &target)>;
void SetShellOpenHandler(ShellOpenHandler handler);
