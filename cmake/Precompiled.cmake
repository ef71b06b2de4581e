# Precompiled headers (QVD_PCH): the Qt and test-framework headers most files include, parsed once per
# target instead of once per file. Meant for builds without a compiler cache (CI): a precompiled header
# is a per-tree binary, so the shared cache would miss on every file that uses one.

set(QVD_PCH_CORE
    <QString> <QStringList> <QByteArray> <QList> <QVariant> <QObject> <QFile> <QDir> <QFileInfo> <QDateTime>
    <QHash> <QMap> <algorithm> <functional> <memory> <optional> <vector>)
set(QVD_PCH_WIDGETS ${QVD_PCH_CORE}
    <QApplication> <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QToolButton> <QComboBox> <QCheckBox>
    <QRadioButton> <QTabWidget> <QHeaderView> <QKeyEvent> <QPainter> <QTimer>)
set(QVD_PCH_TESTS ${QVD_PCH_WIDGETS} <QTest> <gtest/gtest.h>)

# qvd_precompile(target CORE|WIDGETS|TESTS): the header set the target's Qt modules allow (CORE for
# Qt Core and Gui only, WIDGETS with Qt Widgets, TESTS with Qt Test and GoogleTest as well).
function(qvd_precompile target set)
    if(QVD_PCH)
        list(TRANSFORM QVD_PCH_${set} PREPEND "$<$<COMPILE_LANGUAGE:CXX>:" OUTPUT_VARIABLE headers)
        list(TRANSFORM headers APPEND ">")
        target_precompile_headers(${target} PRIVATE ${headers})
    endif()
endfunction()
