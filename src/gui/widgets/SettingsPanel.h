#pragma once

#include "base/builders/EncoderAvailability.h"
#include "base/state/Profiles.h"
#include "gui/widgets/ListColors.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QProcess;
class QScrollArea;
class QThread;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TCollapsiblePanel;
class TProfileComboBox;
class TSettingsBinder;
class TSettingsState;
class TAppStrings;
struct TAppParams;

// The settings column of the main window: a navigation strip and the eleven collapsible panels
// holding every conversion setting. The controls are built from the control schema and kept in
// step with the settings state by a TSettingsBinder; the enabling rules, the choice of the
// encoder panel, the audio pages and the panel summaries follow the state.
//
// The widgets follow every change of the state; after a change of many values (a profile read
// elsewhere, the main settings file, the command line) the enabling follows 250 ms later, or at
// once with refreshFromState().
class TSettingsPanel : public QWidget {
    Q_OBJECT
public:
    TSettingsPanel(TSettingsState& state, const TAppStrings& strings, TAppParams& ap,
                   QWidget* parent = nullptr);
    ~TSettingsPanel() override;

    static constexpr int ExpandedWidth = 382;
    static constexpr int CollapsedWidth = 26;
    static constexpr int InitControlsDelayMs = 250;

    TSettingsState& state() const { return FState; }
    TSettingsBinder& binder() const { return *FBinder; }

    // The panel by name ("fpOutput" ... "fpAdditional"), nullptr for an unknown name.
    TCollapsiblePanel* panel(const QString& name) const { return FPanels.value(name); }
    QStringList panelNames() const { return FPanelOrder; }
    // The panel's widget by control name (also labels and buttons by object name).
    QWidget* control(const QString& name) const;
    // Commands: actShowHideSettingsPanel, actPanels_ShowOutput ... actPanels_ShowAdditional,
    // actPanelsExpand, actPanelsCollapse, actLoadProfile, actSaveProfile, actLoadSelectedProfile,
    // actSetDefaultEncoderSettings, actSetDefaultParams_* (ten), actBrowseOutDir, actExploreOutDir,
    // actEditOutputDirList.
    QAction* action(const QString& name) const { return FActions.value(name); }
    QList<QAction*> actions() const { return FActions.values(); }

    // State -> every widget, then the enabling rules.
    void refreshFromState();
    // Every caption, label, title and command text read again from the string table (after a
    // switch of the language; the state's list items follow TSettingsState::applyStrings).
    void retranslate();
    // Applies the enabling rules, shows the encoder panel and the audio pages, refreshes the
    // summaries (InitControls). Does nothing while the panel is updating itself.
    void initControls();
    // Starts the one-shot 250 ms timer that calls initControls (a running countdown is kept).
    void requestInitControls();
    bool initControlsPending() const;

    // The encoder panel that is shown ("" for copy and none) / shows only the given one.
    QString videoEncoderPanel() const;
    void setVideoEncoderPanel(const QString& name);

    bool isCollapsed() const { return FCollapsed; }
    void setCollapsed(bool collapsed);
    // Shows one panel alone: 0 Output, 1 Profile, 2 Video, 3 Video encoder, 4 Video filters,
    // 5 Audio, 6 Additional (Ctrl+Shift+1 ... 7).
    void showOnePanel(int which);
    void setAllExpanded(bool expanded);

    // Profiles.
    void rebuildProfileList();
    TProfileComboBox* profileBox() const { return FProfileBox; }
    const QList<TProfileInfo>& profiles() const { return FProfiles; }
    bool loadProfileFile(const QString& fileName);
    void loadSelectedProfile();
    // Saves as a user profile with the sort index (listed profiles − 1000); when fileName lies in
    // the profiles directory the list is rebuilt and the entry selected.
    bool saveProfileAs(const QString& fileName);
    // The last-session profile (at close).
    bool saveLastSession() const;
    void setDefaultEncoderSettings();

    // Output directory list editor (OK: the list and the drop-down are updated; true).
    bool editOutputDirList();

    void setFileListHasRows(bool hasRows);
    void setListColors(const TListColorSet& colors);
    const TListColorSet& listColors() const { return FColors; }
    // Marks what the located FFmpeg cannot use (greyed, with a hint).
    void setEncoderAvailability(const TEncoderAvailability& availability);
    // Runs CheckEncoderAvailability for the FFmpeg of the parameters off the GUI thread and
    // applies the answer when it arrives (encoderAvailabilityChecked).
    void checkEncoderAvailabilityInBackground();

    // Width the splitter should give the panel (382, or 26 collapsed).
    int preferredWidth() const { return FCollapsed ? CollapsedWidth : ExpandedWidth; }
    QSize sizeHint() const override;

signals:
    // A control changed through its widget (the state holds the new value).
    void settingsChanged(const QString& name);
    void collapsedChanged(bool collapsed);
    // initControls ran (enabling, panels and summaries are current).
    void controlsRefreshed();
    void encoderAvailabilityChecked();

private:
    // The table's text of key, escapes expanded.
    QString text(const char* key) const;
    // Remembers the key of the object's text, so retranslate() can set it again.
    static void setTextKey(QObject* object, const QString& key);
    void buildNavigation(QVBoxLayout* outer);
    void buildPanels();
    void buildControls(TCollapsiblePanel* panel);
    void buildProfilePanel(TCollapsiblePanel* panel);
    void createActions();
    void controlChanged(const QString& name);
    void updateSummaries();
    void updateValueLabels();
    void updateEncoderHints();
    void applyPages(const QString& audioPage, const QString& aacPage);
    void addDefaultButton(TCollapsiblePanel* panel, const QString& actionName, const QString& page);
    // "INFO" beside the extra arguments: FFmpeg's long help in the default viewer.
    void openFFmpegHelp();

    TSettingsState& FState;
    const TAppStrings& FStrings;
    TAppParams& FAppParams;
    TSettingsBinder* FBinder;
    QTimer* FInitTimer;
    QScrollArea* FScroll = nullptr;
    QWidget* FColumn = nullptr;
    QWidget* FNavigation = nullptr;
    QToolButton* FCollapseButton = nullptr;
    TProfileComboBox* FProfileBox = nullptr;
    QHash<QString, TCollapsiblePanel*> FPanels;
    QStringList FPanelOrder;
    QHash<QString, QAction*> FActions;
    QHash<QString, QLabel*> FValueLabels;         // track bar -> the label showing its value
    QHash<QWidget*, QString> FLabelOwner;         // label or unit -> control it belongs to
    QHash<QString, QList<QWidget*>> FPageWidgets; // audio page -> its widgets
    QList<TProfileInfo> FProfiles;
    TListColorSet FColors = TListColorSet::light();
    TEncoderAvailability FAvailability;
    QThread* FCheckThread = nullptr;
    QProcess* FHelpProcess = nullptr; // writing FFmpeg's long help

    bool FUpdating = false;
    bool FCollapsed = false;
    bool FFileListHasRows = false;
};
