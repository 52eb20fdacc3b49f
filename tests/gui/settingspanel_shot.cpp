// Shows the settings panel with its lists filled and saves a picture of it:
//   settingspanel_shot <out.png> [dark] [collapsed | refolded] [popup=<list name>] [lang=<file>]
//                      [audio=<codec index>] [encoder index]
// "refolded" folds the panel and unfolds it again before the picture; lang= names a file of
// share/vidarro/lang (the built-in English without it).
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/state/SettingsState.h"
#include "base/state/ValueLists.h"
#include "gui/widgets/CollapsiblePanel.h"
#include "gui/widgets/ListColors.h"
#include "gui/widgets/SettingsPanel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QScrollArea>
#include <QTimer>

// Fills a settings state from the command line, builds the panel on it and saves pictures of the
// whole, the top strip, the pieces and, if asked, a popup. Texts and value lists go into the state
// before the panel exists, while the encoder and audio choices come after and need a refresh. Two
// nested timers then open the popup and take the pictures from inside the event loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    TAppStrings strings;
    TAppParams ap;
    TSettingsState state(strings);
    int audio = -1;
    for (const QString& arg : args) {
        if (arg.startsWith(QStringLiteral("lang=")))
            strings.LoadFromFile(QDir(QStringLiteral(VIDARRO_LANG_DIR)).filePath(arg.mid(5)));
        // Text that is not a number gives 0 and so picks the first codec; -1 stays only when the
        // argument is absent.
        if (arg.startsWith(QStringLiteral("audio=")))
            audio = arg.mid(6).toInt();
    }
    state.applyStrings(strings);
    LoadValueLists(state, ap, strings);
    TSettingsPanel panel(state, strings, ap);
    if (args.contains(QStringLiteral("dark")))
        panel.setListColors(TListColorSet::dark());
    bool ok = false;
    // Only the last argument can be the encoder index: "out.png dark 3" picks 3, but "out.png 3
    // dark" leaves ok false and the encoder untouched.
    const int encoder = args.size() > 2 ? args.last().toInt(&ok) : 0;
    if (ok)
        state.setItemIndex(QStringLiteral("cbVideoEncoder"), encoder);
    if (audio >= 0)
        state.setItemIndex(QStringLiteral("cbAudioCodec"), audio);
    if (ok || audio >= 0)
        panel.refreshFromState();
    QString popupName;
    for (const QString& arg : args)
        if (arg.startsWith(QStringLiteral("popup=")))
            popupName = arg.mid(6);
    panel.setAllExpanded(true);
    panel.resize(TSettingsPanel::ExpandedWidth, 2600);
    if (args.contains(QStringLiteral("collapsed")))
        panel.setCollapsed(true);
    panel.show();
    if (args.contains(QStringLiteral("refolded"))) {
        panel.setCollapsed(true);
        // Handles the events of the folding before the panel unfolds again.
        QApplication::processEvents();
        panel.setCollapsed(false);
    }
    // The popup opens in the first step and gets another 300 ms to appear before the pictures are
    // taken.
    QTimer::singleShot(300, [&] {
        if (!popupName.isEmpty())
            if (auto* box = panel.findChild<QComboBox*>(popupName))
                box->showPopup();
        QTimer::singleShot(300, [&] {
            panel.grab(QRect(0, 0, panel.width(), 300)).save(args.at(1) + QStringLiteral(".top.png"));
            auto* scroll = panel.findChild<QScrollArea*>();
            // Grabbing the scrolled widget itself also takes in the part outside the viewport;
            // without a visible scroll area the panel is taken as it stands.
            QPixmap shot = scroll && scroll->isVisible() ? scroll->widget()->grab() : panel.grab();
            shot.save(args.at(1));
            // Also in pieces small enough to look at.
            for (int y = 0, part = 0; y < shot.height(); y += 900, ++part)
                shot.copy(0, y, shot.width(), std::min(900, int(shot.height() - y)))
                    .save(args.at(1) + QStringLiteral(".%1.png").arg(part));
            // A popup is a top-level window of its own, so the panel's picture lacks it and it is
            // grabbed through its view's window.
            if (!popupName.isEmpty())
                if (auto* box = panel.findChild<QComboBox*>(popupName))
                    box->view()->window()->grab().save(args.at(1) + QStringLiteral(".popup.png"));
            app.quit();
        });
    });
    return app.exec();
}
