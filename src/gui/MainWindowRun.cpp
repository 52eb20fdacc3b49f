#include "gui/MainWindowRun.h"

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/core/ToolLocators.h"
#include "base/core/Version.h"
#include "base/filelist/FileListModel.h"
#include "base/filelist/RunParamsParser.h"
#include "base/state/Profiles.h"
#include "base/state/SettingsState.h"
#include "base/state/ValueLists.h"
#include "gui/models/ListAdder.h"
#include "gui/style/DesktopScheme.h"
#include "gui/windows/FormMain.h"

#include <QApplication>
#include <QFileInfo>

int runMainWindow(int& argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(appName());
    QApplication::setApplicationDisplayName(appName());

    TAppParams ap;
    InitAppParams(ap, QApplication::applicationDirPath());
    PrepareAppDirs(ap);
    GetFFmpegExe(ap);
    GetFFplayExe(ap);
    GetFFprobeExe(ap);
    GetMediaInfoDll(ap);

    TAppStrings strings;
    TSettingsState state(strings);
    LoadValueLists(state, ap, strings);
    LoadProfile(state, ap.LastProfileFile, &strings);
    TFileListModel list;

    const bool firstStart = !QFileInfo::exists(ap.IniName);
    TFormMain window(ap, strings, state, list);
    window.LoadSettingsFromIni();
    window.initStyles(firstStart, firstStart && DesktopPrefersDark());
    ParseRunParams(QApplication::arguments().mid(1), ap, state, list,
                   [&](const QString& profile) { LoadProfile(state, profile, &strings); });
    window.show();
    window.adder().startAnalysis();
    window.startUpConversion();
    window.InitControls();
    return QApplication::exec();
}
