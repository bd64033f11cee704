#pragma once
// Looks up the system's default web browser: the program to start and its
// parameter template, in which "%s" stands for the address to open. The
// template's arguments are written as QProcess::splitCommand reads them.
// An empty path means that no browser was found.

#include <QString>

namespace dialogs {

struct DefaultBrowser {
    QString path;
    QString parameterTemplate;
};

DefaultBrowser lookUpDefaultBrowser();

} // namespace dialogs
