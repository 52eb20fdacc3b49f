// Loading a profile into the settings panel (every widget updated, the rules applied) and
// switching the video encoder, each against the headless profile load in the same run.
// Run with QT_QPA_PLATFORM=offscreen. Goal: within 5x of the headless load.
#include "base/core/AppParams.h"
#include "base/core/AppStrings.h"
#include "base/state/Profiles.h"
#include "base/state/SettingsState.h"
#include "base/state/ValueLists.h"
#include "gui/widgets/SettingsPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The result is the mean over all rounds, so one slow round raises it, and rounds must be above
// zero. For example, 200 rounds taking 50,000,000 ns in total give 50,000 us / 200 = 250 us. f
// receives the round index, which lets callers vary their input from round to round.
template <typename F> double perCallMicroseconds(int rounds, F&& f) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        f(i);
    return double(timer.nsecsElapsed()) / 1000.0 / rounds;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    TAppStrings strings;
    TAppParams ap;
    ap.ProfilesDir = dir.filePath(QStringLiteral("profiles"));
    ap.LastProfileFile = ap.ProfilesDir + QStringLiteral("/__Last.ini");

    // Two full profiles that differ in most settings, so each load changes the widgets.
    TSettingsState a(strings);
    LoadValueLists(a, ap, strings);
    TSettingsState b = a;
    for (const QString& name : b.names()) {
        const TControlDef* d = b.def(name);
        // A list with no more than one item has no other entry to pick, so it falls through to the
        // check and numeric tests below.
        if (d->isList() && b.itemCount(name) > 1)
            b.setItemIndex(name, b.itemCount(name) - 1);
        else if (d->kind == TControlKind::ckCheck)
            b.setChecked(name, true);
        else if (d->isNumeric())
            b.setNumber(name, int(d->maximum));
    }
    const QString fileA = dir.filePath(QStringLiteral("a.ini"));
    const QString fileB = dir.filePath(QStringLiteral("b.ini"));
    if (!SaveProfile(a, fileA, QStringLiteral("user")) || !SaveProfile(b, fileB, QStringLiteral("user"))) {
        std::fprintf(stderr, "cannot write the profiles\n");
        return 1;
    }
    const QString files[] = {fileA, fileB};

    const int rounds = 200;
    TSettingsState headless(strings);
    LoadValueLists(headless, ap, strings);
    // Even rounds load a.ini and odd rounds b.ini, so no round reloads the profile that the one
    // before it loaded.
    const double baseline =
        perCallMicroseconds(rounds, [&](int i) { LoadProfile(headless, files[i % 2], &strings); });

    // A fresh state filled the same way as the headless one, so both measurements start from the
    // same values.
    TSettingsState state(strings);
    LoadValueLists(state, ap, strings);
    TSettingsPanel panel(state, strings, ap);
    panel.resize(TSettingsPanel::ExpandedWidth, 900);
    panel.show();
    // Handles the events of the first showing now, so that they are not charged to the first timed
    // round.
    app.processEvents();
    const double window = perCallMicroseconds(rounds, [&](int i) {
        panel.loadProfileFile(files[i % 2]);
        // Inside the timed call, so that work the load leaves in the event queue, such as
        // repaints, counts too.
        app.processEvents();
    });
    auto* encoder = qobject_cast<QComboBox*>(panel.control(QStringLiteral("cbVideoEncoder")));
    const double switching = perCallMicroseconds(rounds, [&](int i) {
        // Steps through indexes 0 to 6 and back to 0, because setting a combo box to the index it
        // already has emits no change signal.
        encoder->setCurrentIndex(i % 7);
        app.processEvents();
    });

    std::printf("headless profile load:        %8.1f us\n", baseline);
    std::printf("profile load into the window: %8.1f us  ratio %.2f (goal <= 5)\n", window,
                window / baseline);
    std::printf("video encoder switch:         %8.1f us  ratio %.2f (goal <= 5)\n", switching,
                switching / baseline);
    return 0;
}
