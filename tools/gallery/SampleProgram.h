// The program's folders and a small sample database in a temporary folder, for the gallery and for
// trying windows by hand.
#pragma once

#include <QString>

// Points the program, settings and registry folders at `root` (the program folder at the build's)
// and opens the data module on a new database there holding two customers and two calls; false
// when the database could not be opened.
bool OpenSampleProgram(const QString &root);
