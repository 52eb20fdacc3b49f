#pragma once

#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/filelist/FileListModel.h"
#include "base/state/SettingsState.h"
#include "gui/windows/FormMain.h"

#include <QTemporaryDir>

#include <memory>

// The program's objects behind one main window, with its settings file in a folder of its own.
// Each test's fixture adds its own parameters in its constructor and makes the window itself.
struct TMainWindowObjects {
    QTemporaryDir dir;
    TAppParams ap;
    TAppStrings strings;
    TSettingsState state{strings};
    TFileListModel list;
    std::unique_ptr<TFormMain> window;

    TMainWindowObjects() {
        InitAppParams(ap, dir.path());
        ap.IniName = dir.filePath(QStringLiteral("vidmill.ini"));
    }
};
