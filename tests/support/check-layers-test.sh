#!/usr/bin/env bash
# The layer check refuses a widget header by any spelling and the engine header outside the database room, passes plain Qt Core and Gui headers,
# refuses an include of a higher floor and a window in a model or in the utility program (planted in a small tree), and passes the tree as it is;
# its room graph names rooms that include each other in a circle and finds none in the tree.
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
# A tree of one planted include each: refused ones must be named, allowed ones must pass.
plant() { # tree file include
    mkdir -p "$(dirname "$1/$2")"
    printf '#pragma once\n#include %s\n' "$3" >"$1/$2"
}
refusedIncludes=(
    'registry/Planted.cpp|"shell/Main.h"'
    'dictionary/Planted.cpp|"registry/MeiboVw.h"'
    'common/app/Planted.h|"telephony/QVComm.h"'
    'registry/model/Planted.h|<QWidget>'
    'registry/model/Planted.cpp|"registry/MeiboVw.h"'
    'registry/model/Planted2.h|"common/ui/AppSub.h"'
    'drawing/model/Planted.h|<QtWidgets/QLabel>'
    'drawing/model/Planted2.h|"designers/model/Paper.h"'
    'history/Planted.cpp|"listprint/ListPrint.h"'
    'designers/Planted.cpp|"shell/Main.h"'
    'utility/Planted.cpp|"registry/MeiboVw.h"'
    'shell/Planted.cpp|"utility/UtilMain.h"'
    'common/records/Planted.h|"common/controls/NumEdit.h"'
)
allowedIncludes=(
    'shell/Allowed.cpp|"designers/LayoutForm.h"'
    'history/Allowed.cpp|"registry/MeiboVw.h"'
    'telephony/Allowed.cpp|"dictionary/Dlhyp.h"'
    'exchange/Allowed.cpp|"listprint/model/Engine.h"'
    'drawing/model/Allowed.h|"registry/model/MeiboRecord.h"'
    'registry/model/Allowed.h|"common/records/RecvInfo.h"'
    'utility/Allowed.cpp|"registry/model/MeiboRecord.h"'
    'objectdialogs/Allowed.cpp|<QDialog>'
)
for entry in "${refusedIncludes[@]}"; do
    tree=$(mktemp -d -p "$dir")
    plant "$tree" "${entry%%|*}" "${entry#*|}"
    if "$check" --root "$tree" 2>"$dir/out"; then
        echo "not refused: ${entry%%|*} including ${entry#*|}"
        status=1
    elif ! grep -q "^${entry%%|*}:2:" "$dir/out"; then
        echo "refused without naming the file: ${entry%%|*} including ${entry#*|}"
        status=1
    fi
done
tree=$(mktemp -d -p "$dir")
for entry in "${allowedIncludes[@]}"; do
    plant "$tree" "${entry%%|*}" "${entry#*|}"
done
if ! "$check" --root "$tree"; then
    echo "refused an allowed include"
    status=1
fi

if ! "$check"; then
    echo "the tree has widget headers where none may be"
    status=1
fi

tree=$(mktemp -d -p "$dir")
plant "$tree" shell/Circle.cpp '"registry/Circle.h"'
plant "$tree" registry/Circle.h '"history/Circle.h"'
plant "$tree" history/Circle.h '"registry/Other.h"'
plant "$tree" history/Fine.h '"common/app/Folders.h"'
if "$check" --root "$tree" --graph >"$dir/graph" 2>"$dir/out"; then
    echo "the room graph passed a circle"
    status=1
elif ! grep -qx 'tsort: registry' "$dir/out" || ! grep -qx 'tsort: history' "$dir/out" || grep -q 'shell' "$dir/out"; then
    echo "the room graph did not name the circle's rooms only:"
    cat "$dir/out"
    status=1
fi
if ! grep -qE '^history +-> registry 1, common 1$' "$dir/graph"; then
    echo "the room graph did not list history's includes:"
    cat "$dir/graph"
    status=1
fi
if ! "$check" --graph >"$dir/graph"; then
    echo "the tree's rooms include each other in a circle"
    status=1
fi
exit $status
