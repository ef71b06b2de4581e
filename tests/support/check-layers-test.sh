#!/usr/bin/env bash
# The layer check refuses a widget header by any spelling and the engine header outside the database room, passes plain Qt Core and Gui headers,
# and passes the tree as it is.
set -euo pipefail
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0

refused=('#include <QWidget>' '#include <QtWidgets/QWidget>' '#  include "QtWidgets/qwidget.h"' '#include <qdialog.h>'
         '#include<QtWidgets>' '  #include <QPrintDialog>' '#include <QtPrintSupport/QPrinter>' '#include <QLineEdit> // edit')
refused+=('#include <ibase.h>' '# include "firebird/ibase.h"')
for spelling in "${refused[@]}"; do
    printf '#pragma once\n%s\n' "$spelling" >"$dir/case.h"
    if "$check" "$dir/case.h" 2>/dev/null; then
        echo "not refused: $spelling"
        status=1
    fi
done

printf '#include <QString>\n#include <QtGui/QFont>\n#include <QFontDatabase>\n#include "common/app/Folders.h"\n// #include widgets later\n' >"$dir/clean.cpp"
if ! "$check" "$dir/clean.cpp"; then
    echo "refused a file without widget headers"
    status=1
fi
if ! "$check"; then
    echo "the tree has widget headers where none may be"
    status=1
fi
exit $status
